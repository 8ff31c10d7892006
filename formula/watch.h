// The time limit of one formula call, as the search sees it: asked before each family and
// inside the long loops, and once passed it stays passed, so every level of the search can
// give up on its own and the call returns GaveUp without an answer.
#ifndef FORMULA_WATCH_H
#define FORMULA_WATCH_H

#include <cstdint>

#include "common/deadline.h"

namespace formula {

class Watch {
 public:
  // The deadline must outlive the watch.
  explicit Watch(const engine::Deadline& deadline) : deadline_(deadline), ticker_(deadline, 64) {}
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // Reads the clock: once per family and per candidate rule.
  bool Passed() {
    passed_ = passed_ || deadline_.Passed();
    return passed_;
  }
  // Reads the clock every 64th time only: for loops of microsecond steps.
  bool Tick() {
    passed_ = passed_ || ticker_.Passed();
    return passed_;
  }
  // Whether the search stopped: no rule it returned may be trusted then.
  bool Stopped() const { return passed_; }

  // The families tried to the end, for the words of a stop.
  void FamilyDone() { ++families_; }
  int Families() const { return families_; }

 private:
  const engine::Deadline& deadline_;
  engine::Ticker ticker_;
  bool passed_ = false;
  int families_ = 0;
};

}  // namespace formula

#endif  // FORMULA_WATCH_H
