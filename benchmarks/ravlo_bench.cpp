// Times ravlo's pattern search, plain and with its memory of finished searches (SearchCache),
// per task. Run: ravlo_bench [--benchmark_filter=...]. Compare the plain and the fast row of the
// same task set and level cap for the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "example_tasks.h"
#include "pattern_solver.h"
#include "ravlo/ravlo_api.h"
#include "search_cache.h"

namespace ravlo {

namespace {

struct Task {
  std::vector<std::string> terms;
  int32_t count = 0;
};

// The bundled example puzzles: N and M, then the N terms (expected answers are ignored).
std::vector<Task> ExampleTasks() {
  std::vector<Task> tasks;
  for (const std::filesystem::path& file : testsupport::ExampleTaskFiles(RAVLO_EXAMPLES_DIR)) {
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

// Ten terms of twenty characters over a small alphabet, in several shapes: terms of equal
// length, of mixed lengths, of growing lengths, and terms made of runs of one symbol. Such
// terms give the nested searches the most to find, and were the slowest tasks.
std::vector<Task> AdversarialTasks(const std::string& alphabet, int perShape, unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int low, int high) {
    return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
  };
  constexpr int kTerms = 10;
  constexpr int kLength = 20;
  std::vector<Task> tasks;
  for (int shape = 0; shape < 4; ++shape) {
    for (int t = 0; t < perShape; ++t) {
      Task task;
      task.count = pick(1, 3);
      for (int i = 0; i < kTerms; ++i) {
        int length = kLength;
        if (shape == 1) length = pick(1, kLength);
        if (shape == 2) length = std::min(kLength, 2 + 2 * i + pick(0, 1));
        std::string term;
        while (static_cast<int>(term.size()) < length) {
          const char c = alphabet[rng() % alphabet.size()];
          const int run = shape == 3 ? pick(1, 6) : 1;
          for (int k = 0; k < run && static_cast<int>(term.size()) < length; ++k) term += c;
        }
        task.terms.push_back(term);
      }
      tasks.push_back(task);
    }
  }
  return tasks;
}

const std::vector<Task>& AdversarialLetterDigit() {
  static const std::vector<Task> tasks = AdversarialTasks("A1", 3, 3);
  return tasks;
}
const std::vector<Task>& AdversarialBinary() {
  static const std::vector<Task> tasks = AdversarialTasks("01", 3, 2);
  return tasks;
}
const std::vector<Task>& AdversarialThree() {
  static const std::vector<Task> tasks = AdversarialTasks("012", 3, 1);
  return tasks;
}

// The slowest tasks a sweep over thousands of such tasks found.
const std::vector<Task>& SlowestKnown() {
  static const std::vector<Task> tasks = {
      {{"A11AAA111A111A11AAAA", "11AAA1AAAA1A11A1AA11", "AA1A1A1111A1AA111AAA",
        "1AAA1AA11AA111A11111", "1A1AA11A1AAAAA11A111", "AA11A1AAAAAAAAA1AAAA",
        "1111AA11AA1111AA11AA", "AAAAAA11AAA1A111AA1A", "1A11AA1AA11111AAAAA1",
        "11AAAAAA1A1AAA1A111A"},
       2},
      {{"11110000101011101100", "11101001100010000100", "01001011010011000101",
        "01111000010000001010", "00100011001010010111", "00100011110001010011",
        "00010110000010010001", "11001000010110101101", "01000111011101000001",
        "01110001001101101101"},
       2},
      {{"00000000000011111111", "22222222221121122211", "00000022222111111000",
        "00000000022222000000", "11000111110022222222", "11221000002200111100",
        "11000011111100122200", "22221110000001111112", "00000111111222011100",
        "20000001111122220001"},
       2},
  };
  return tasks;
}

// The slowest tasks that ravlo_worst found (random starts, then hill-climbing on the counted
// work): ten terms of twenty characters over "A" and "1", and ten of a hundred over "A" and
// "B". Found with: ravlo_worst search 10 20 A1 11 240; ravlo_worst search 10 100 AB 31 16.
const std::vector<Task>& WorstFound() {
  static const std::vector<Task> tasks = {
      {{
           "AAAA1AA1111A1A1A1AA1",
           "AA1AA111AAAAAAAA111A",
           "AAAAAAA1111AAAAA1AA1",
           "1AAA1111A1A11AA1AAAA",
           "11A1AA1A1111A11AAAA1",
           "A1A1A1A11A1A1111AA11",
           "AA1AA11AA1A1A1111AAA",
           "AAA1A11AA11AAAAA11A1",
           "1A11A1A1AA1A11A1111A",
           "11111A1A11111A1AA1AA",
       },
       2},
      {{
           "ABAAABAAABAAAAAAAAABBBBABABAAABBABBAABBABBABABBAAA"
           "BBBBBBAAAAABABABABBBBAABABAABAABAABBABBABBABAAABAA",
           "AAAABABBBBABABABAAABAABAABABABBAAABABABBBAABBAAABB"
           "BAAAABABBAABBABBBABAAAABBBBABBAAABAABAABABBAAAABAB",
           "BBABBABBBBBABBAAABBBBBBABBAABAABBABBBBABAABABAABAB"
           "ABBABBAABAAAABBBBAAABAABBABAABABBBBBABAABABBABABAA",
           "AABBBAABBBAABBBAAABABABBABAAABBAAABBABABAABAABABAB"
           "ABABBBABABABBBBABBABBABABBBBAAABBBABBAAABABAAABAAB",
           "BAABABBAAAABBAAABAAAAABBABAAABAAAABABBBBBBAABBBABA"
           "ABAAABAABBBABABBAABAAAABBABBABABAABAABBBBBAABBBAAA",
           "AAAAAABBBBBABAAAABAABAABBABBBBBBAABAAABABABAABAAAB"
           "AAAABABABBABBABBAABBBAABBAAABABABABBAABAAABAABABBB",
           "ABABAABABBAAAABBABBAABBBBABAAABABAAABBAAAABBAAABBB"
           "BBAAABBBBBAABABAAAAAAABBBBBBABAABABBBBAABAABAABABB",
           "BBABABABBABBABAAABABABBAAABAABAABBBBAAAAABABABBABA"
           "ABBBABBBBAAAAAAAABBAAABABABBAAAABBAAABBABABBBBBBBB",
           "ABAAABABAABABBBBAAABAABAAABBAABBABABBAAAABBBBABABA"
           "AAABABBAAAAAAAABBBABABAAABBBAAABAAABAAAABBABBABABA",
           "BABBAABABBABABABAABBABBAAAAABBBAABBAABAABAABBABBAA"
           "BBBABBBAAAABBABABAAABBBAABAAAAABABABAABABBABBABABB",
       },
       2},
  };
  return tasks;
}

// Ten terms of the given length, random over the alphabet, from a fixed seed.
std::vector<Task> LongRandomTasks(const std::string& alphabet, int length, int taskCount,
                                  unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Task> tasks;
  for (int t = 0; t < taskCount; ++t) {
    Task task;
    task.count = 2;
    for (int i = 0; i < 10; ++i) {
      std::string term;
      for (int j = 0; j < length; ++j) term += alphabet[rng() % alphabet.size()];
      task.terms.push_back(term);
    }
    tasks.push_back(task);
  }
  return tasks;
}

std::string Repeat(const std::string& block, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += block;
  return text;
}

// Natural puzzles with terms of 41 to 100 characters: blocks repeated a growing number of
// times, a sliding window over digits, growing runs of letters, and interleaved repetitions.
const std::vector<Task>& LongNaturalTasks() {
  static const std::vector<Task> tasks = [] {
    std::vector<Task> list;
    Task blocks{{}, 2};
    for (int i = 1; i <= 5; ++i) blocks.terms.push_back(Repeat("AB", 5 * i));
    list.push_back(blocks);
    Task blocks100{{}, 2};
    for (int i = 1; i <= 10; ++i) blocks100.terms.push_back(Repeat("AB", 5 * i));
    list.push_back(blocks100);
    Task window{{}, 2};
    std::string digits;
    for (int i = 0; i < 80; ++i) digits += static_cast<char>('0' + (i * 7 + i / 3) % 10);
    for (int i = 0; i < 6; ++i) window.terms.push_back(digits.substr(static_cast<size_t>(i), 45));
    list.push_back(window);
    Task runs{{}, 2};
    for (int i = 1; i <= 8; ++i)
      runs.terms.push_back(i % 2 ? Repeat("a", 6 * i) : Repeat("b", 6 * i));
    list.push_back(runs);
    Task interleaved{{}, 2};
    const std::string x = Repeat("xy", 20);
    const std::string z = Repeat("z0", 20);
    for (int i = 1; i <= 5; ++i) {
      interleaved.terms.push_back(Repeat(x, i).substr(0, 40 + 10 * i));
      interleaved.terms.push_back(Repeat(z, i).substr(0, 40 + 10 * i));
    }
    list.push_back(interleaved);
    Task growing{{}, 2};
    for (int i = 0; i < 10; ++i) growing.terms.push_back(Repeat("A1B2", 10) + Repeat("C", i * 5));
    list.push_back(growing);
    return list;
  }();
  return tasks;
}

// Runs every task of the set through the top-level search; arguments: remember (0 plain,
// 1 with the memory) and the level cap (the search budget, 40 for all 31 levels).
// deadline: one far in the future for every search, as the library call hands it on, or null.
void RunTasks(benchmark::State& state, const std::vector<Task>& tasks,
              const engine::Deadline* deadline = nullptr) {
  const bool remember = state.range(0) != 0;
  const int32_t budget = static_cast<int32_t>(state.range(1));
  int solved = 0;
  int gaveUp = 0;
  double worst = 0;
  double worstWork = 0;
  for (auto _ : state) {
    solved = 0;
    gaveUp = 0;
    for (const Task& task : tasks) {
      const auto start = std::chrono::steady_clock::now();
      SearchCache memory(PatternSolver::RosterMayFit, remember);
      memory.SetDeadline(deadline);
      PatternSolver solver;
      solver.ShareMemory(&memory);
      solver.SetMaxIteration(budget);
      solver.SetPattern(task.terms, task.count);
      solved += solver.IterativeSolve() ? 1 : 0;
      gaveUp += solver.GaveUp() ? 1 : 0;
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      worst = std::max(worst, took.count());
      worstWork = std::max(worstWork, static_cast<double>(memory.Work()));
    }
  }
  state.counters["gave_up"] = gaveUp;
  // The most work units one task of the set counted (see SearchCache::kDefaultWorkLimit).
  state.counters["worst_work"] = worstWork;
  state.counters["tasks"] = static_cast<double>(tasks.size());
  state.counters["solved"] = solved;
  // The slowest single task of the set, in seconds.
  state.counters["worst_s"] = worst;
  // Time per task, averaged over the set.
  state.counters["per_task"] = benchmark::Counter(
      static_cast<double>(tasks.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Examples(benchmark::State& state) { RunTasks(state, Examples()); }
void BM_HardTasks(benchmark::State& state) { RunTasks(state, HardTasks()); }
// The same with a deadline that does not pass: what reading the clock costs.
void BM_ExamplesDated(benchmark::State& state) {
  const engine::Deadline deadline = engine::Deadline::After(3600);
  RunTasks(state, Examples(), &deadline);
}
void BM_HardTasksDated(benchmark::State& state) {
  const engine::Deadline deadline = engine::Deadline::After(3600);
  RunTasks(state, HardTasks(), &deadline);
}
void BM_TwoLetterTasks(benchmark::State& state) { RunTasks(state, TwoLetterTasks()); }
void BM_AdversarialLetterDigit(benchmark::State& state) {
  RunTasks(state, AdversarialLetterDigit());
}
void BM_AdversarialBinary(benchmark::State& state) { RunTasks(state, AdversarialBinary()); }
void BM_AdversarialThree(benchmark::State& state) { RunTasks(state, AdversarialThree()); }
void BM_SlowestKnown(benchmark::State& state) { RunTasks(state, SlowestKnown()); }
void BM_LongNatural(benchmark::State& state) { RunTasks(state, LongNaturalTasks()); }
// Argument 2: which task (0: ten terms of twenty characters, 1: ten of a hundred).
void BM_WorstFound(benchmark::State& state) {
  RunTasks(state, {WorstFound()[static_cast<size_t>(state.range(2))]});
}
// Argument 2: the term length.
void BM_LongRandom(benchmark::State& state) {
  static const char* const kAlphabets[] = {"AB", "012", "abcdefghijklmnopqrstuvwxyz0123456789"};
  const int length = static_cast<int>(state.range(2));
  const int symbols = static_cast<int>(state.range(3));
  const std::string alphabet = symbols == 2   ? kAlphabets[0]
                               : symbols == 3 ? kAlphabets[1]
                                              : kAlphabets[2];
  RunTasks(state,
           LongRandomTasks(alphabet, length, 3, static_cast<unsigned>(length * 10 + symbols)));
}

// A trivial task in-process, with a fresh solver each time as a library caller would.
void BM_Trivial(benchmark::State& state) {
  for (auto _ : state) {
    PatternSolver solver;
    solver.SetPattern({"2", "4", "6"}, 2);
    benchmark::DoNotOptimize(solver.IterativeSolve());
  }
}

// The slowest known task of ten terms of twenty characters, asked for many terms. Its rule
// slices terms into single characters, whose count passes the limit on wanted terms when
// 20000 or 100000 terms are asked: then no rule fits, and the search goes through all levels
// to find that.
void BM_WantedCount(benchmark::State& state) {
  Task task = SlowestKnown()[0];
  task.count = static_cast<int32_t>(state.range(2));
  RunTasks(state, {task});
}

// The slowest tasks known, each through the library call with a deadline (argument 0, in
// milliseconds): how long after it the call returns. Argument 1 picks the task: 0 the worst of
// ten terms of twenty characters, 1 the worst of ten of a hundred over two symbols, 2 the
// slowest known asked for 100000 terms, 3 and 4 random ten of a hundred over two and three
// symbols, 5 and 6 random ten of two hundred letters, capitals and small.
void BM_Deadline(benchmark::State& state) {
  const double limit = static_cast<double>(state.range(0)) / 1000;
  const Task task = [&state] {
    switch (state.range(1)) {
      case 0:
        return WorstFound()[0];
      case 1:
        return WorstFound()[1];
      case 2: {
        Task counted = SlowestKnown()[0];
        counted.count = 100000;
        return counted;
      }
      case 3:
        return LongRandomTasks("AB", 100, 1, 1)[0];
      case 4:
        return LongRandomTasks("012", 100, 1, 1)[0];
      case 5:
        return LongRandomTasks("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 200, 1, 1)[0];
      default:
        return LongRandomTasks("abcdefghijklmnopqrstuvwxyz", 200, 1, 1)[0];
    }
  }();
  double late = 0;
  engine::Status status = engine::Status::Rule;
  for (auto _ : state) {
    const engine::Result result =
        RavloSolve(task.terms, task.count, engine::Deadline::After(limit));
    late = std::max(late, result.seconds - limit);
    status = result.status;
  }
  // The worst time from the deadline to the return, in seconds (negative: done before it).
  state.counters["late_s"] = late;
  state.counters["gave_up"] = status == engine::Status::GaveUp ? 1 : 0;
}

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
// Ten terms of twenty characters over one to three symbols: plain and fast at a level cap the
// plain search can afford (levels 2 to 10), and fast through all levels.
BENCHMARK(BM_AdversarialLetterDigit)
    ->ArgNames({"remember", "budget"})
    ->Args({0, 10})
    ->Args({1, 10})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdversarialBinary)
    ->ArgNames({"remember", "budget"})
    ->Args({0, 10})
    ->Args({1, 10})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdversarialThree)
    ->ArgNames({"remember", "budget"})
    ->Args({0, 10})
    ->Args({1, 10})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowestKnown)
    ->ArgNames({"remember", "budget"})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongNatural)
    ->ArgNames({"remember", "budget"})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorstFound)
    ->ArgNames({"remember", "budget", "task"})
    ->Args({1, 40, 0})
    ->Args({1, 40, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongRandom)
    ->ArgNames({"remember", "budget", "length", "symbols"})
    ->ArgsProduct({{1}, {40}, {40, 60, 100}, {2, 3, 36}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExamplesDated)
    ->ArgNames({"remember", "budget"})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HardTasksDated)
    ->ArgNames({"remember", "budget"})
    ->Args({1, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deadline)
    ->ArgNames({"ms", "task"})
    ->ArgsProduct({{500}, {0, 1, 2, 3, 4, 5, 6}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Trivial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WantedCount)
    ->ArgNames({"remember", "budget", "count"})
    ->Args({1, 40, 2})
    ->Args({1, 40, 10000})
    ->Args({1, 40, 100000})
    ->Unit(benchmark::kMillisecond);

}  // namespace ravlo
