// When an engine call must stop: a point on the steady clock, a flag another thread may raise,
// or both. Engines look at it at their natural loop points and return Status::GaveUp with what
// they know when it has passed. The consoles of the programs never set one; the front end does.
// Header-only, so every engine and the web build can take it.
#ifndef COMMON_DEADLINE_H
#define COMMON_DEADLINE_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

class Deadline {
 public:
  using Clock = std::chrono::steady_clock;

  // Never passes unless cancelled.
  Deadline() : cancelled_(std::make_shared<std::atomic<bool>>(false)) {}

  static Deadline At(Clock::time_point when) {
    Deadline d;
    d.when_ = when;
    return d;
  }
  // Seconds from now; zero or less means no time limit (only cancelling stops it).
  static Deadline After(double seconds) {
    if (seconds <= 0) return Deadline();
    return At(Clock::now() +
              std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  }

  // True once the time has come or someone cancelled. Reads the clock: a few tens of
  // nanoseconds, so a tight loop asks through a Ticker instead.
  bool Passed() const {
    if (cancelled_->load(std::memory_order_relaxed)) return true;
    return when_ != Clock::time_point::max() && Clock::now() >= when_;
  }

  // Stops every call holding this deadline or a copy of it; safe from any thread.
  void Cancel() const { cancelled_->store(true, std::memory_order_relaxed); }

  bool Limited() const { return when_ != Clock::time_point::max(); }
  Clock::time_point When() const { return when_; }

 private:
  Clock::time_point when_ = Clock::time_point::max();
  std::shared_ptr<std::atomic<bool>> cancelled_;  // shared by copies
};

// A deadline asked every `every`-th time only (a power of two), for loops whose steps cost
// less than reading the clock. Once passed it stays passed.
class Ticker {
 public:
  explicit Ticker(const Deadline& deadline, uint32_t every = 256)
      : deadline_(deadline), mask_(every - 1) {}

  bool Passed() {
    if (passed_) return true;
    if ((++ticks_ & mask_) != 0) return false;
    passed_ = deadline_.Passed();
    return passed_;
  }

 private:
  const Deadline& deadline_;
  uint32_t mask_;
  uint32_t ticks_ = 0;
  bool passed_ = false;
};

}  // namespace engine

#endif  // COMMON_DEADLINE_H
