// How long an engine call runs on once its deadline has passed: each task is timed whole, then
// called again with deadlines at each tenth of that time. The counter overshoot_ms is the worst
// time from a deadline to the call's return, so a front end answers within its limit plus it.
#ifndef BENCHMARKS_DEADLINE_OVERSHOOT_H
#define BENCHMARKS_DEADLINE_OVERSHOOT_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/engine_result.h"

using DatedSolve = engine::Result (*)(const std::vector<std::string>&, int32_t,
                                      const engine::Deadline&);

// Task: any type with terms and count.
template <class Task>
void MeasureOvershoot(benchmark::State& state, const std::vector<Task>& tasks, DatedSolve solve) {
  using Clock = std::chrono::steady_clock;
  double worst = 0;
  for (auto _ : state) {
    for (const Task& task : tasks) {
      const Clock::time_point begin = Clock::now();
      benchmark::DoNotOptimize(solve(task.terms, task.count, engine::Deadline()));
      const Clock::duration whole = Clock::now() - begin;
      for (int tenth = 1; tenth < 10; ++tenth) {
        const Clock::time_point when = Clock::now() + whole * tenth / 10;
        const engine::Result r = solve(task.terms, task.count, engine::Deadline::At(when));
        const Clock::time_point end = Clock::now();
        if (r.status == engine::Status::GaveUp) {
          worst = std::max(worst, std::chrono::duration<double, std::milli>(end - when).count());
        }
      }
    }
  }
  state.counters["overshoot_ms"] = worst;
}

#endif  // BENCHMARKS_DEADLINE_OVERSHOOT_H
