// sepra's reader and rules on large tasks: terms all equal but the last, where a period search
// that checks every period to its end does work growing with the square of the terms, and a
// long task file of stepping terms read from memory. Build in Release.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace
}  // namespace sepra

BENCHMARK_MAIN();
