// Times formula per puzzle: the public-family puzzles (tests/formula/puzzles.txt), each solved
// in turn (the row's time is per puzzle), sequences of the core, transform and later-term
// families, and the slowest kinds of task of at most 30 terms: ones that no family fits, so
// that every shape and transformation is tried, of small and of 30-digit numbers. Build in
// Release; run formula_bench [--benchmark_filter=...]. The median and worst time per sequence
// on a file of known sequences come from formula_oeis.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

using Terms = std::vector<std::string>;

std::vector<Terms> PublicPuzzles() {
  std::ifstream file(FORMULA_PUZZLES);
  std::vector<Terms> puzzles;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string name, given;
    std::getline(fields, name, '|');
    std::getline(fields, given, '|');
    std::stringstream in(given);
    Terms terms;
    for (std::string term; in >> term;) terms.push_back(term);
    puzzles.push_back(terms);
  }
  return puzzles;
}

// count terms of digits random digits each: no family fits them.
std::vector<Terms> RandomTasks(int count, int digits, int tasks) {
  std::mt19937 random(12345);
  std::vector<Terms> list;
  for (int t = 0; t < tasks; ++t) {
    Terms terms;
    for (int i = 0; i < count; ++i) {
      std::string term(1, static_cast<char>('1' + random() % 9));
      for (int d = 1; d < digits; ++d) term += static_cast<char>('0' + random() % 10);
      terms.push_back(term);
    }
    list.push_back(terms);
  }
  return list;
}

void Solve(benchmark::State& state, const std::vector<Terms>& puzzles) {
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormulaSolve(puzzles[next], 2));
    next = (next + 1) % puzzles.size();
  }
}

void BM_PublicPuzzles(benchmark::State& state) {
  static const std::vector<Terms> puzzles = PublicPuzzles();
  Solve(state, puzzles);
}
BENCHMARK(BM_PublicPuzzles)->Unit(benchmark::kMicrosecond);

void BM_NoFormula(benchmark::State& state) {
  const std::vector<Terms> puzzles =
      RandomTasks(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 16);
  Solve(state, puzzles);
}
BENCHMARK(BM_NoFormula)
    ->Args({6, 2})
    ->Args({10, 3})
    ->Args({15, 3})
    ->Args({20, 3})
    ->Args({20, 30})
    ->Args({30, 2})
    ->Args({30, 30})
    ->Unit(benchmark::kMicrosecond);

// Sequences that the core, transform and later-term families answer, of 15 to 30 terms.
void BM_GrownFamilies(benchmark::State& state) {
  static const std::vector<Terms> puzzles = {
      {"1", "1", "2", "2", "4", "2", "6", "4", "6", "4", "10", "4", "12", "6", "8"},
      {"1", "1", "2", "3", "5", "7", "10", "13", "18", "23", "30", "37", "47", "57", "70"},
      {"1",  "1",  "1",  "2",   "2",   "3",   "4",   "5",   "6",   "8",
       "10", "12", "15", "18",  "22",  "27",  "32",  "38",  "46",  "54",
       "64", "76", "89", "104", "122", "142", "165", "192", "222", "256"},
      {"2", "5", "13", "33", "83", "205", "495", "1169", "2707", "6169"},
      {"5", "1", "2", "4", "8", "16", "32", "64", "128", "256", "512", "1024"},
      {"100", "50", "25", "12.5"},
      {"1/2", "2/3", "3/4"},
  };
  Solve(state, puzzles);
}
BENCHMARK(BM_GrownFamilies)->Unit(benchmark::kMicrosecond);

// Partitions into parts from a set (generating functions over factors (1 − x^k)) and the
// convergents of √19, of 15 to 64 terms: the more terms, the more sets of parts pass the quick
// test modulo a prime.
void BM_GeneratingFunctions(benchmark::State& state) {
  static const std::vector<Terms> puzzles = [] {
    std::vector<Terms> list;
    const std::vector<std::vector<int>> sets = {{1, 3, 5}, {2, 2, 5}, {1, 2, 3, 4, 5, 6}};
    for (int count : {15, 30, 64}) {
      for (const std::vector<int>& parts : sets) {
        std::vector<int64_t> ways(count, 0);
        ways[0] = 1;
        for (int k : parts) {
          for (int n = k; n < count; ++n) ways[n] += ways[n - k];
        }
        Terms terms;
        for (int64_t v : ways) terms.push_back(std::to_string(v));
        list.push_back(terms);
      }
    }
    for (int count : {15, 30}) {
      const int period[] = {2, 1, 3, 1, 2, 8};  // √19 = [4; 2, 1, 3, 1, 2, 8]
      int64_t before = 1, now = 4;
      Terms terms{"4"};
      for (int n = 0; static_cast<int>(terms.size()) < count; ++n) {
        const int64_t next = period[n % 6] * now + before;
        before = now;
        now = next;
        terms.push_back(std::to_string(now));
      }
      list.push_back(terms);
    }
    return list;
  }();
  Solve(state, puzzles);
}
BENCHMARK(BM_GeneratingFunctions)->Unit(benchmark::kMicrosecond);

// Mostly zeros: the quick rank test passes these on to the exact solver for many shapes.
void BM_MostlyZeros(benchmark::State& state) {
  std::vector<Terms> puzzles;
  for (int one = 0; one < 20; one += 3) {
    Terms terms(20, "0");
    terms[one] = "1";
    terms[19] = "7";
    puzzles.push_back(terms);
  }
  Solve(state, puzzles);
}
BENCHMARK(BM_MostlyZeros)->Unit(benchmark::kMicrosecond);

}  // namespace
