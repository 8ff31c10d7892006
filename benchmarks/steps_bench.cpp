// Times one StepsSolve call per puzzle: the exam-style puzzle set of the tests, typical random
// short series (which steps declines), exam series of decimals and fractions, and the largest
// inputs steps accepts (40 terms of 40 characters, 100 wanted terms; also as exact decimals),
// which bound its cost on any input. Build in Release.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "deadline_overshoot.h"
#include "steps/steps_api.h"

namespace {

struct Task {
  std::vector<std::string> terms;
  int32_t count = 0;
};

const char* const kPuzzles =
#include "puzzles.inc"
    ;

std::vector<Task> PuzzleTasks() {
  std::vector<Task> tasks;
  std::istringstream in(kPuzzles);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '?') line.erase(0, 1);
    const std::size_t bar = line.find('|');
    std::istringstream given(line.substr(0, bar));
    std::istringstream wanted(line.substr(bar + 1));
    Task task;
    for (std::string w; given >> w;) task.terms.push_back(w);
    for (std::string w; wanted >> w;) ++task.count;
    tasks.push_back(task);
  }
  return tasks;
}

// taskCount tasks of termCount terms, each term `length` characters drawn from alphabet.
std::vector<Task> RandomTasks(const std::string& alphabet, int taskCount, int termCount, int length,
                              int32_t count, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Task> tasks(taskCount);
  for (Task& task : tasks) {
    task.count = count;
    for (int t = 0; t < termCount; ++t) {
      std::string term;
      for (int c = 0; c < length; ++c) term += alphabet[rng() % alphabet.size()];
      if (term[0] == '0' && alphabet == "0123456789") term[0] = '1';
      task.terms.push_back(term);
    }
  }
  return tasks;
}

// Terms whose every run follows a rule, so the whole search and a long continuation run.
std::vector<Task> RuledTasks(int termCount, int32_t count) {
  Task numbers;
  Task mixed;
  Task letters;
  numbers.count = mixed.count = letters.count = count;
  for (int t = 0; t < termCount; ++t) {
    numbers.terms.push_back(std::to_string(3 + 7 * t) + std::string(30, '0'));
    std::string m;
    std::string l;
    for (int r = 0; r < 8; ++r) {
      m += static_cast<char>('a' + (r + 2 * t) % 26);
      m += std::to_string(r + t);
    }
    for (int r = 0; r < 40; ++r) l += static_cast<char>('A' + (r * 3 + t * (r % 5)) % 26);
    mixed.terms.push_back(m);
    letters.terms.push_back(l);
  }
  return {numbers, mixed, letters};
}

// Series of decimals and fractions, which steps reads as exact rationals.
std::vector<Task> ExactTasks() {
  const char* const series[] = {"100 50 25 12.5",  "0.5 1 1.5 2",        "1/2 1/4 1/8 1/16",
                                "3 1 1/3 1/9",     "-0.25 -0.5 -0.75",   "0.1 0.3 0.9 2.7",
                                "1.5 3 2.5 5 4.5", "0.5 10 1 20 1.5 30", "1/3 2/3 1 4/3",
                                "1/2 2/3 3/4",     "0.7 1.3 0.2 2.9",    "2.5 5 7.5 10"};
  std::vector<Task> tasks;
  for (const char* line : series) {
    std::istringstream in(line);
    Task task;
    task.count = 2;
    for (std::string w; in >> w;) task.terms.push_back(w);
    tasks.push_back(task);
  }
  return tasks;
}

// The largest exact inputs: random decimals of 40 characters, and a ruled series of them.
std::vector<Task> LargestExactTasks() {
  std::vector<Task> tasks = RandomTasks("0123456789", 4, 40, 39, 100, 6);
  for (Task& task : tasks) {
    for (std::string& term : task.terms) term.insert(20, ".");
  }
  Task ruled;
  ruled.count = 100;
  for (int t = 0; t < 40; ++t)
    ruled.terms.push_back(std::to_string(3 + 7 * t) + "." + std::string(30, '5'));
  tasks.push_back(ruled);
  return tasks;
}

void Run(benchmark::State& state, const std::vector<Task>& tasks) {
  for (auto _ : state) {
    for (const Task& task : tasks) {
      benchmark::DoNotOptimize(StepsSolve(task.terms, task.count));
    }
  }
  // items_per_second inverted is the time per puzzle.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tasks.size()));
}

void BM_ExamPuzzles(benchmark::State& state) { Run(state, PuzzleTasks()); }
void BM_RandomShortNumbers(benchmark::State& state) {
  Run(state, RandomTasks("0123456789", 50, 6, 2, 2, 1));
}
void BM_RandomShortLetters(benchmark::State& state) {
  Run(state, RandomTasks("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 50, 6, 1, 2, 2));
}
void BM_LargestNumbers(benchmark::State& state) {
  Run(state, RandomTasks("0123456789", 5, 40, 40, 100, 3));
}
void BM_LargestLetters(benchmark::State& state) {
  Run(state, RandomTasks("abcdefghijklmnopqrstuvwxyz", 5, 40, 40, 100, 4));
}
void BM_LargestMixed(benchmark::State& state) {
  Run(state, RandomTasks("a1b2c3d4e5", 5, 40, 40, 100, 5));
}
void BM_LargestRuled(benchmark::State& state) { Run(state, RuledTasks(40, 100)); }
void BM_ExactPuzzles(benchmark::State& state) { Run(state, ExactTasks()); }
void BM_LargestExact(benchmark::State& state) { Run(state, LargestExactTasks()); }

// How long a call runs on once its deadline has passed, on the largest tasks.
void BM_DeadlineOvershoot(benchmark::State& state) {
  std::vector<Task> tasks = RandomTasks("a1b2c3d4e5", 3, 40, 40, 100, 5);
  for (const Task& t : RandomTasks("0123456789", 3, 40, 40, 100, 3)) tasks.push_back(t);
  for (const Task& t : RuledTasks(40, 100)) tasks.push_back(t);
  for (const Task& t : LargestExactTasks()) tasks.push_back(t);
  MeasureOvershoot(state, tasks, StepsSolve);
}

BENCHMARK(BM_ExamPuzzles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomShortNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomShortLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestRuled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExactPuzzles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeadlineOvershoot)->Unit(benchmark::kMillisecond);

}  // namespace
