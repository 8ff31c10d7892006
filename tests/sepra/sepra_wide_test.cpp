// Terms of more run positions than there are terms are kept whole and cut into run positions
// at the end, and the program keeps its rules packed: both must answer exactly as the rule
// cascade does run position by run position.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "generated_tasks.h"
#include "run_rules.h"
#include "stream_solver.h"
#include "task_reader.h"

namespace sepra {
namespace {

// The answers as the cascade gives them, one run position at a time, from the public pieces.
std::string ByRunPositions(const std::vector<std::string>& terms, int32_t m, std::size_t bound) {
  const std::string shape = TermShape(terms[0]);
  std::vector<RunRule> rules;
  for (std::size_t g = 0; g < shape.size(); ++g) {
    std::vector<std::string> runs;
    for (const std::string& term : terms) {
      std::size_t at = 0;
      for (std::size_t k = 0; k <= g; ++k) {
        const std::size_t start = at;
        EtsiSeuraava(term, at, KirjainVaiNumero(term[start]) == 0 ? 1 : 0);
        if (k == g) runs.push_back(term.substr(start, at - start));
      }
    }
    rules.push_back(shape[g] == 's' ? FitLetterRule(runs) : FitDigitRule(runs));
  }
  std::string text;
  for (int64_t j = 0; j < m; ++j) {
    const std::size_t room = bound - text.size();
    if (room == 0) break;
    std::string answer;
    bool fits = true;
    for (std::size_t g = 0; g < rules.size() && fits; ++g) {
      fits = AppendPart(rules[g], j, answer, room - 1);
    }
    if (!fits || answer.size() > room - 1) break;
    text += answer + "\n";
  }
  return text;
}

// Wide terms of one shape: every run position steps, cycles, grows or is noise.
std::vector<std::string> WideTerms(std::mt19937& random, int n) {
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<std::string> terms(static_cast<std::size_t>(n));
  const int positions = pick(n + 1, n + 40);
  const bool digitsFirst = pick(0, 1) == 1;
  for (int g = 0; g < positions; ++g) {
    const bool digits = (g % 2 == 0) == digitsFirst;
    const int kind = pick(0, 3);  // 1: a cycle of the period
    const int period = pick(1, 3);
    const int width = pick(1, 3);
    const int base = pick(0, 9);
    const int step = pick(-2, 2);
    const int steps[] = {pick(-2, 2), pick(-2, 2), pick(-2, 2)};  // per residue of a cycle
    for (int t = 0; t < n; ++t) {
      std::string run;
      const int length = kind == 2 ? 1 + t : width;  // kind 2: growing runs
      for (int c = 0; c < length; ++c) {
        int v = base + c;
        if (kind == 1) v = base + (t % period) * 3 + (t / period) * steps[t % period] + c;
        if (kind == 0 || kind == 2) v = base + t * step + c;
        if (kind == 3) v = pick(0, 9);  // noise
        v = ((v % 10) + 10) % 10;
        run += digits ? static_cast<char>('0' + v) : static_cast<char>('a' + v);
      }
      terms[static_cast<std::size_t>(t)] += run;
    }
  }
  return terms;
}

std::string Solve(const std::vector<std::string>& terms, int32_t n, int32_t m, std::size_t bound,
                  bool keepRules) {
  TaskSolver solver(n);
  for (const std::string& term : terms) solver.AddTerm(term);
  return solver.Finish(m, bound, keepRules).text;
}

TEST(SepraWide, WideTermsAnswerAsTheCascadeDoesPerRunPosition) {
  std::mt19937 random(20261216);
  int cut = 0;
  for (int i = 0; i < 2000; ++i) {
    const int n = std::uniform_int_distribution<int>(1, 9)(random);
    const std::vector<std::string> terms = WideTerms(random, n);
    const int32_t m = std::uniform_int_distribution<int>(0, 5)(random);
    const std::size_t bound = i % 3 == 0 ? 64 : kMaxAnswerBytes;  // a small bound cuts answers
    const std::string want = ByRunPositions(terms, m, bound);
    SCOPED_TRACE(testing::PrintToString(terms) + " m=" + std::to_string(m));
    ASSERT_EQ(want, Solve(terms, n, m, bound, true));
    ASSERT_EQ(want, Solve(terms, n, m, bound, false));
    cut += want.size() < static_cast<std::size_t>(m) ? 1 : 0;
  }
  EXPECT_GT(cut, 0);
}

TEST(SepraWide, PackedRulesGiveTheRulesText) {
  // Narrow and wide generated tasks, spoilt shapes and early ends included.
  for (uint32_t seed = 0; seed < 4; ++seed) {
    sepratest::TaskGenerator generator(seed);
    for (int i = 0; i < 1000; ++i) {
      const sepratest::GeneratedTask task = generator.Next();
      const int32_t n = static_cast<int32_t>(task.terms.size()) + (i % 7 == 0 ? 1 : 0);
      for (const std::size_t bound : {std::size_t{16}, kMaxAnswerBytes}) {
        SCOPED_TRACE(testing::PrintToString(task.terms));
        ASSERT_EQ(Solve(task.terms, n, task.count, bound, true),
                  Solve(task.terms, n, task.count, bound, false));
      }
    }
  }
}

TEST(SepraWide, WideTermsOfAnotherShapeOrMissingAnswerTheFixedAnswer) {
  const std::vector<std::string> spoilt = {"a1b2c3d4", "b2c3d4e5", "c3d4e5f6x"};
  const std::vector<std::string> missing = {"a1b2c3d4", "b2c3d4e5"};
  for (const bool keepRules : {true, false}) {
    EXPECT_EQ("00\n00\n", Solve(spoilt, 3, 2, kMaxAnswerBytes, keepRules));
    EXPECT_EQ("00\n", Solve(missing, 3, 1, kMaxAnswerBytes, keepRules));
    EXPECT_EQ("d4e5f6g7\ne5f6g7h8\n",
              Solve({"a1b2c3d4", "b2c3d4e5", "c3d4e5f6"}, 3, 2, kMaxAnswerBytes, keepRules));
  }
}

}  // namespace
}  // namespace sepra
