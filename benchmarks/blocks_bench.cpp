// Times one BlocksSolve call per task: the puzzle table of the tests, generated 60-term tasks of
// several kinds, the slowest 60-term task among many generated ones (the bound the engine
// promises: 50 ms of CPU), and the largest task it accepts. Also reports the share of random
// short tasks given a rule (rule_share; blocks should leave at least 99 % without one).
// Build in Release.
#include <benchmark/benchmark.h>

#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "blocks/blocks_api.h"
#include "blocks_test_util.h"
#include "deadline_overshoot.h"

namespace {

struct Task {
  std::vector<std::string> terms;
  int32_t count = 4;
};

enum Kind { kDigits, kHundreds, kLetters, kThreeValues, kWalk, kKinds };

std::vector<Task> RandomTasks(Kind kind, int taskCount, int termCount, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Task> tasks(static_cast<size_t>(taskCount));
  for (Task& task : tasks) {
    int walk = 0;
    for (int t = 0; t < termCount; ++t) {
      switch (kind) {
        case kDigits:
          task.terms.push_back(std::to_string(rng() % 10));
          break;
        case kHundreds:
          task.terms.push_back(std::to_string(rng() % 100));
          break;
        case kLetters:
          task.terms.push_back(std::string(1, static_cast<char>('A' + rng() % 26)));
          break;
        case kThreeValues:
          task.terms.push_back(std::to_string(rng() % 3));
          break;
        default:
          walk += rng() % 2 ? 1 : -1;
          task.terms.push_back(std::to_string(walk));
          break;
      }
    }
  }
  return tasks;
}

// Counting groups, one longer each time: every group of the search reads it whole.
Task Ruled(int termCount, int32_t count) {
  Task task;
  task.count = count;
  for (int g = 1; static_cast<int>(task.terms.size()) < termCount; ++g) {
    for (int i = 1; i <= g && static_cast<int>(task.terms.size()) < termCount; ++i) {
      task.terms.push_back(std::to_string(i));
    }
  }
  return task;
}

void Run(benchmark::State& state, const std::vector<Task>& tasks) {
  int rules = 0;
  for (auto _ : state) {
    rules = 0;
    for (const Task& task : tasks) {
      const engine::Result r = BlocksSolve(task.terms, task.count);
      rules += r.status == engine::Status::Rule ? 1 : 0;
      benchmark::DoNotOptimize(r);
    }
  }
  // items_per_second inverted is the time per task.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tasks.size()));
  state.counters["rule_share"] = static_cast<double>(rules) / static_cast<double>(tasks.size());
}

void BM_Puzzles(benchmark::State& state) {
  std::vector<Task> tasks;
  for (const blockstest::Puzzle& p : blockstest::Puzzles()) {
    tasks.push_back({p.given, static_cast<int32_t>(p.next.size())});
  }
  Run(state, tasks);
}

void BM_Random60(benchmark::State& state) {
  Run(state, RandomTasks(static_cast<Kind>(state.range(0)), 20, 60, 60u + state.range(0)));
}

// Random short tasks of 6 to 30 terms of one kind: the share that gets a rule. Random walks
// by steps of one are the hardest to tell from groups that count.
void BM_RandomShort(benchmark::State& state) {
  std::vector<Task> tasks;
  const Kind kind = static_cast<Kind>(state.range(0));
  for (int n = 6; n <= 30; ++n) {
    for (const Task& t : RandomTasks(kind, 40, n, 1000u * kind + n)) tasks.push_back(t);
  }
  Run(state, tasks);
}

// The slowest of 500 generated 60-term tasks, found by timing each once.
void BM_Worst60(benchmark::State& state) {
  static const Task worst = [] {
    Task slowest;
    double most = -1;
    for (int k = 0; k < kKinds; ++k) {
      for (const Task& t : RandomTasks(static_cast<Kind>(k), 100, 60, 7000u + k)) {
        const std::clock_t start = std::clock();
        benchmark::DoNotOptimize(BlocksSolve(t.terms, t.count));
        const double cpu = static_cast<double>(std::clock() - start);
        if (cpu > most) {
          most = cpu;
          slowest = t;
        }
      }
    }
    return slowest;
  }();
  Run(state, {worst});
}

void BM_Largest(benchmark::State& state) {
  std::vector<Task> tasks = {Ruled(200, 1000)};
  for (Task t : RandomTasks(kDigits, 2, 200, 9)) {
    t.count = 1000;
    tasks.push_back(t);
  }
  Run(state, tasks);
}

// How long a call runs on once its deadline has passed, on the largest tasks.
void BM_DeadlineOvershoot(benchmark::State& state) {
  std::vector<Task> tasks = {Ruled(200, 1000)};
  for (Task t : RandomTasks(kDigits, 2, 200, 9)) {
    t.count = 1000;
    tasks.push_back(t);
  }
  for (const Task& t : RandomTasks(kWalk, 3, 60, 64)) tasks.push_back(t);
  MeasureOvershoot(state, tasks, BlocksSolve);
}

BENCHMARK(BM_Puzzles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Random60)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomShort)->DenseRange(0, kKinds - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Worst60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Largest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeadlineOvershoot)->Unit(benchmark::kMillisecond);

}  // namespace
