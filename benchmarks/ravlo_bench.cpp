// Times ravlo's pattern search, plain and with its memory of finished searches (SearchCache),
// per task. Run: ravlo_bench [--benchmark_filter=...]. Compare the plain and the fast row of the
// same task set and level cap for the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "PatternSolver.h"
#include "searchcache.h"

namespace {

struct Task {
  std::vector<std::string> terms;
  int32_t count = 0;
};

// The bundled example puzzles: N and M, then the N terms (expected answers are ignored).
std::vector<Task> ExampleTasks() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(RAVLO_EXAMPLES_DIR)) {
    if (entry.path().extension() == ".luk") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  std::vector<Task> tasks;
  for (const std::string& file : files) {
    std::ifstream in(file);
    int32_t n = 0;
    Task task;
    in >> n >> task.count;
    std::string term;
    for (int32_t i = 0; i < n && in >> term; ++i) task.terms.push_back(term);
    tasks.push_back(task);
  }
  return tasks;
}

// Terms of random letters and digits from a fixed seed: 6 to 10 terms of 8 to 20 characters.
std::vector<Task> RandomTasks(const std::string& alphabet, int taskCount, unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int low, int high) {
    return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
  };
  std::vector<Task> tasks;
  for (int t = 0; t < taskCount; ++t) {
    Task task;
    task.count = 2;
    const int n = pick(6, 10);
    for (int i = 0; i < n; ++i) {
      std::string term;
      const int length = pick(8, 20);
      for (int j = 0; j < length; ++j) term += alphabet[rng() % alphabet.size()];
      task.terms.push_back(term);
    }
    tasks.push_back(task);
  }
  return tasks;
}

const std::vector<Task>& Examples() {
  static const std::vector<Task> tasks = ExampleTasks();
  return tasks;
}

// Letters and digits: no rule solves these.
const std::vector<Task>& HardTasks() {
  static const std::vector<Task> tasks =
      RandomTasks("abcdefghijklmnopqrstuvwxyz0123456789", 10, 20261216);
  return tasks;
}

// Two capital letters: the nested searches find many rules, which keeps the search busy
// through deep levels (some are solved, deep down).
const std::vector<Task>& TwoLetterTasks() {
  static const std::vector<Task> tasks = RandomTasks("AB", 10, 7);
  return tasks;
}

// Runs every task of the set through the top-level search; arguments: remember (0 plain,
// 1 with the memory) and the level cap (the search budget, 40 for all 31 levels).
void RunTasks(benchmark::State& state, const std::vector<Task>& tasks) {
  const bool remember = state.range(0) != 0;
  const int32_t budget = static_cast<int32_t>(state.range(1));
  SearchCache::SetEnabled(remember);
  int solved = 0;
  for (auto _ : state) {
    solved = 0;
    for (const Task& task : tasks) {
      PatternSolver solver;
      solver.SetMaxIteration(budget);
      solver.SetPattern(task.terms, task.count);
      solved += solver.IterativeSolve() ? 1 : 0;
    }
  }
  SearchCache::SetEnabled(true);
  state.counters["tasks"] = static_cast<double>(tasks.size());
  state.counters["solved"] = solved;
  // Time per task, averaged over the set.
  state.counters["per_task"] = benchmark::Counter(
      static_cast<double>(tasks.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Examples(benchmark::State& state) { RunTasks(state, Examples()); }
void BM_HardTasks(benchmark::State& state) { RunTasks(state, HardTasks()); }
void BM_TwoLetterTasks(benchmark::State& state) { RunTasks(state, TwoLetterTasks()); }

}  // namespace

// Examples: all levels, plain and fast.
BENCHMARK(BM_Examples)
    ->ArgNames({"remember", "budget"})
    ->Args({0, 40})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
// Hard tasks: the plain search would take minutes a task through all levels, so plain and fast
// are compared at a reduced level cap (levels 2 to 12); the fast search also runs all levels.
BENCHMARK(BM_HardTasks)
    ->ArgNames({"remember", "budget"})
    ->Args({0, 12})
    ->Args({1, 12})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoLetterTasks)
    ->ArgNames({"remember", "budget"})
    ->Args({0, 12})
    ->Args({1, 12})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
