// sepra's reader and rules on large tasks: terms all equal but the last, where a period search
// that checks every period to its end does work growing with the square of the terms, and a
// long task file of stepping terms read from memory. Build in Release.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sepra/sepra_api.h"
#include "stream_solver.h"
#include "task_reader.h"

namespace sepra {
namespace {

void BM_SolveAllEqualButLast(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> terms(n, "ab");
  terms.back() = "ac";
  for (auto _ : state) {
    benchmark::DoNotOptimize(SolveTask(static_cast<int32_t>(n), 2, terms));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SolveAllEqualButLast)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// A task file of the terms a1, a2, a3, ... of about bytes bytes.
std::string SteppingTaskFile(std::size_t bytes) {
  int32_t n = 0;
  std::string body;
  while (body.size() < bytes) body += "a" + std::to_string(++n) + "\n";
  return std::to_string(n) + " 3\n" + body;
}

// Read into a list of terms, then solved.
void BM_ReadAndSolveFile(benchmark::State& state) {
  const std::string text = SteppingTaskFile(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(text);
    const Task task = ReadTask(in);
    benchmark::DoNotOptimize(SolveTask(task.n, task.m, task.terms));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadAndSolveFile)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

// As the program does it: every term goes to the solver as it is read, none is kept.
void BM_ReadAndSolveStreaming(benchmark::State& state) {
  const std::string text = SteppingTaskFile(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(text);
    TaskReader reader(in);
    TaskSolver solver(reader.n());
    std::string_view term;
    while (reader.NextTerm(term)) solver.AddTerm(term);
    benchmark::DoNotOptimize(solver.Finish(reader.m()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadAndSolveStreaming)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

// The library call as nextterm makes it, on a task of many run positions (each term 400 runs)
// and on a task of many short terms: the cost of looking at the deadline shows here.
void BM_LibraryCallWide(benchmark::State& state) {
  std::vector<std::string> terms;
  for (char c = 'a'; c < 'a' + 8; ++c) {
    std::string term;
    for (int r = 0; r < 200; ++r) term += std::string(1, c) + std::to_string(r + (c - 'a'));
    terms.push_back(term);
  }
  for (auto _ : state) benchmark::DoNotOptimize(SepraSolve(terms, 4));
}
BENCHMARK(BM_LibraryCallWide)->Unit(benchmark::kMillisecond);

void BM_LibraryCallManyTerms(benchmark::State& state) {
  std::vector<std::string> terms;
  for (int t = 0; t < 20000; ++t) terms.push_back("ab" + std::to_string(t) + "x");
  for (auto _ : state) benchmark::DoNotOptimize(SepraSolve(terms, 100));
}
BENCHMARK(BM_LibraryCallManyTerms)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sepra

BENCHMARK_MAIN();
