// Asking every engine at once, within a time limit: each engine runs on a thread of its own,
// what each found by the limit is ranked as usual, and an engine still working then is shown as
// having given up (and never as best). Engines that answer quickly are asked on the caller's
// thread, so a typical puzzle starts no thread at all. For the console and the judge; the web
// page asks the engines one after another (solve.h).
#ifndef NEXTTERM_TIMED_H
#define NEXTTERM_TIMED_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "solve.h"

namespace nextterm {

// The time limit of a puzzle on the console, and of each task in judge, unless given.
constexpr double kDefaultTimeLimit = 2;

// How long the engines may take together on the caller's thread before the rest go to threads.
constexpr int kInlineMilliseconds = 50;
// What ranking and writing a wanted term takes at most, as JSON, on a loaded machine: the
// engines stop this much earlier a wanted term (and three quarters of the limit at most).
constexpr double kWriteSecondsPerTerm = 12e-6;
// How long past the limit an engine may take to stop and report what it knows.
constexpr int kGraceMilliseconds = 100;

struct TimedOptions {
  double seconds = 0;  // the time limit; 0 for none
  // Called about every tenth of a second once progressAfter seconds have passed, with the time
  // spent and the engines still working.
  std::function<void(double elapsed, const std::vector<std::string>& working)> progress;
  double progressAfter = 0.5;
};

Report SolvePuzzleTimed(const std::vector<std::string>& terms, int32_t count,
                        const std::vector<Engine>& engines, const TimedOptions& options);

// True when an engine left behind at a time limit is still running. Its thread owns what it
// uses, but the program's own statics may not outlive it: a program that ends while this holds
// should leave with std::_Exit once its output is flushed.
bool EnginesLeftRunning();

}  // namespace nextterm

#endif  // NEXTTERM_TIMED_H
