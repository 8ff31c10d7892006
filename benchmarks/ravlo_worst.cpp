// Looks for the slowest task of a given size for ravlo's pattern search: random tasks, then
// hill-climbing on the work the search counts (SearchCache::Work), changing one character at a
// time and keeping a change that does not lower the work. Also times a single task.
//
//   ravlo_worst search TERMS LENGTH ALPHABET [SEED] [ROUNDS] [COUNT]
//       random start tasks (a quarter of ROUNDS) of TERMS terms of LENGTH characters over
//       ALPHABET, then hill-climbing from the best of them for the other rounds; prints the
//       worst task found with its work and time.
//   ravlo_worst random TERMS LENGTH ALPHABET SEED TASKS
//       times TASKS random tasks from the seed, as the benchmarks' long random sets make them
//       (ravlo_bench's BM_LongRandom uses the seed LENGTH * 10 + symbols).
//   ravlo_worst compare SEED TASKS LEVELS
//       generated tasks over one to four symbols, searched plain and with the memory up to the
//       level cap LEVELS; prints every task whose results differ (exit status 1 then).
//   ravlo_worst run COUNT TERM...
//       one top-level search (all levels) of the terms, asking for COUNT terms; prints time,
//       work, and the result.
// Build in Release with -DBUILD_BENCHMARKS=ON.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "pattern_solver.h"
#include "search_cache.h"
#include "search_outcome.h"

namespace {

using ravlo::Outcome;
using ravlo::PatternSolver;
using ravlo::SearchCache;
using ravlo::Terms;

struct Measure {
  int64_t work = 0;
  double seconds = 0;
  bool solved = false;
  bool gaveUp = false;
  std::string rule;
};

Measure Run(const Terms& terms, int32_t count) {
  const auto start = std::chrono::steady_clock::now();
  SearchCache memory(PatternSolver::RosterMayFit);
  PatternSolver solver;
  solver.ShareMemory(&memory);
  solver.SetPattern(terms, count);
  Measure measure;
  measure.solved = solver.IterativeSolve();
  measure.gaveUp = solver.GaveUp();
  if (measure.solved) measure.rule = solver.SolveString();
  measure.work = memory.Work();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  measure.seconds = took.count();
  return measure;
}

void Print(const Terms& terms, int32_t count, const Measure& measure) {
  std::printf("task:");
  for (const std::string& term : terms) std::printf(" %s", term.c_str());
  std::printf("\ncount %d  work %lld  time %.3f s  %s%s %s\n", count,
              static_cast<long long>(measure.work), measure.seconds,
              measure.solved ? "solved" : "unsolved", measure.gaveUp ? " (gave up)" : "",
              measure.rule.c_str());
}

int Search(int terms, int length, const std::string& alphabet, unsigned seed, int rounds,
           int32_t count) {
  std::mt19937 rng(seed);
  auto pick = [&rng](size_t size) { return static_cast<size_t>(rng() % size); };
  auto randomTask = [&]() {
    Terms task;
    for (int i = 0; i < terms; ++i) {
      std::string term;
      for (int j = 0; j < length; ++j) term += alphabet[pick(alphabet.size())];
      task.push_back(term);
    }
    return task;
  };
  Terms best = randomTask();
  Measure bestMeasure = Run(best, count);
  const int starts = rounds / 4;
  for (int r = 1; r < starts; ++r) {
    Terms task = randomTask();
    const Measure measure = Run(task, count);
    if (measure.work > bestMeasure.work) {
      best = task;
      bestMeasure = measure;
    }
  }
  std::printf("best random start: work %lld\n", static_cast<long long>(bestMeasure.work));
  for (int r = starts; r < rounds; ++r) {
    Terms task = best;
    // One to three characters changed at random places.
    const int changes = 1 + static_cast<int>(pick(3));
    for (int k = 0; k < changes; ++k) {
      std::string& term = task[pick(task.size())];
      term[pick(term.size())] = alphabet[pick(alphabet.size())];
    }
    const Measure measure = Run(task, count);
    if (measure.work >= bestMeasure.work) {
      if (measure.work > bestMeasure.work) {
        std::printf("round %d: work %lld time %.3f s\n", r, static_cast<long long>(measure.work),
                    measure.seconds);
        std::fflush(stdout);
      }
      best = task;
      bestMeasure = measure;
    }
  }
  Print(best, count, Run(best, count));
  return 0;
}

// The tasks of the benchmarks' long random sets: TASKS tasks from one generator.
int RandomSet(int terms, int length, const std::string& alphabet, unsigned seed, int tasks) {
  std::mt19937 rng(seed);
  for (int t = 0; t < tasks; ++t) {
    Terms task;
    for (int i = 0; i < terms; ++i) {
      std::string term;
      for (int j = 0; j < length; ++j) term += alphabet[rng() % alphabet.size()];
      task.push_back(term);
    }
    Print(task, 2, Run(task, 2));
  }
  return 0;
}

// Tasks over one to four symbols (random terms, growing terms, repeated blocks, runs), each
// searched plain and with the memory up to the level cap; prints every difference.
int Compare(unsigned seed, int tasks, int32_t budget) {
  static const char* const kAlphabets[] = {"a", "ab", "01", "A1", "ab1", "AB01", "xyz0"};
  std::mt19937 rng(seed);
  auto pick = [&rng](int low, int high) {
    return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
  };
  int differences = 0;
  int solved = 0;
  for (int t = 0; t < tasks; ++t) {
    const std::string all = kAlphabets[pick(0, 6)];
    const std::string used =
        all.substr(0, static_cast<size_t>(pick(1, static_cast<int>(all.size()))));
    auto word = [&](int length) {
      std::string w;
      for (int i = 0; i < length; ++i)
        w += used[static_cast<size_t>(pick(0, static_cast<int>(used.size()) - 1))];
      return w;
    };
    const int n = pick(3, 8);
    Terms terms;
    const int family = pick(0, 3);
    std::string grown = word(pick(0, 2));
    const std::string block = word(pick(1, 3));
    for (int i = 0; i < n; ++i) {
      if (family == 0) {
        terms.push_back(word(pick(1, 6)));
      } else if (family == 1) {  // grows at one end, mostly by a cycle
        for (int k = pick(1, 3); k > 0; --k)
          grown +=
              pick(0, 3) == 0 ? word(1) : block.substr(static_cast<size_t>(i) % block.size(), 1);
        terms.push_back(grown);
      } else if (family == 2) {  // a block repeated a growing number of times
        std::string term;
        for (int k = 0; k < 1 + i; ++k) term += block;
        if (pick(0, 4) == 0) term += word(1);
        terms.push_back(term);
      } else {  // runs of growing length
        std::string term;
        for (const char c : block)
          term += std::string(static_cast<size_t>(1 + (i + pick(0, 1)) % 4), c);
        terms.push_back(term);
      }
    }
    const int32_t count = pick(1, 4);
    const Outcome plain = ravlo::Search(terms, count, budget, false);
    const Outcome remembered = ravlo::Search(terms, count, budget, true);
    solved += plain.solved ? 1 : 0;
    if (!(plain == remembered)) {
      ++differences;
      std::printf("DIFFERENT (count %d):", count);
      for (const std::string& term : terms) std::printf(" %s", term.c_str());
      std::printf("\n  plain:  %d %s\n  memory: %d %s\n", plain.solved, plain.rule.c_str(),
                  remembered.solved, remembered.rule.c_str());
    }
  }
  std::printf("compare seed %u: %d tasks up to level %d, %d solved, %d different\n", seed, tasks,
              budget, solved, differences);
  return differences == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "search" && argc >= 5) {
    const unsigned seed = argc > 5 ? static_cast<unsigned>(std::atoi(argv[5])) : 1;
    const int rounds = argc > 6 ? std::atoi(argv[6]) : 400;
    const int32_t count = argc > 7 ? std::atoi(argv[7]) : 2;
    return Search(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], seed, rounds, count);
  }
  if (mode == "compare" && argc >= 5) {
    return Compare(static_cast<unsigned>(std::atoi(argv[2])), std::atoi(argv[3]),
                   std::atoi(argv[4]));
  }
  if (mode == "random" && argc >= 7) {
    return RandomSet(std::atoi(argv[2]), std::atoi(argv[3]), argv[4],
                     static_cast<unsigned>(std::atoi(argv[5])), std::atoi(argv[6]));
  }
  if (mode == "run" && argc >= 4) {
    const int32_t count = std::atoi(argv[2]);
    const ravlo::Terms terms(argv + 3, argv + argc);
    Print(terms, count, Run(terms, count));
    return 0;
  }
  std::fprintf(stderr,
               "usage: ravlo_worst search TERMS LENGTH ALPHABET [SEED] [ROUNDS] [COUNT]\n"
               "       ravlo_worst compare SEED TASKS LEVELS\n"
               "       ravlo_worst random TERMS LENGTH ALPHABET SEED TASKS\n"
               "       ravlo_worst run COUNT TERM...\n");
  return 2;
}
