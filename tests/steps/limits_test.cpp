// Where steps declines or refuses, what its cost and spare say, and that it stays bounded.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine_calls.h"
#include "steps/steps_api.h"

namespace {

using enginetest::Split;

TEST(StepsLimits, DeclinesWithoutATrustedRule) {
  // Random terms, rules outside the grammar, and series too short to predict anything.
  const char* const cases[] = {
      "7 3 9 1 4",      // no rule is shorter than the terms
      "12 47 3 88 51",  // nothing fits
      "2 3 6 18 108",   // products of the two before
      "a ab abc abcd",  // growing terms
      "A Z B Y C",      // the second series has two terms: nothing left to predict
      "a B c D",        // case changes within a letter position
      "A1 B22 C",       // terms of different shapes
      "3 -3 3 x",       // numbers and letters mixed in one series
  };
  for (const char* terms : cases) {
    SCOPED_TRACE(terms);
    const engine::Result r = StepsSolve(Split(terms), 2);
    EXPECT_EQ(engine::Status::NoRule, r.status) << r.rule << " " << r.explanation;
    EXPECT_TRUE(r.answer.empty());
    EXPECT_FALSE(r.explanation.empty());
    EXPECT_EQ(-1, r.cost);
    EXPECT_EQ(0, r.spare);
  }
}

TEST(StepsLimits, RefusesWhatIsOutOfBounds) {
  const std::string longTerm(41, '7');
  const std::vector<std::string> many(41, "1");
  struct Case {
    std::vector<std::string> terms;
    int32_t count;
    const char* because;
  };
  const Case cases[] = {
      {{"1", "2"}, 2, "at least 3"},
      {{"1", "2", "3"}, -1, "0 to 100"},
      {{"1", "2", "3"}, 101, "0 to 100"},
      {many, 2, "at most 40"},
      {{"1", longTerm, "3"}, 2, "40 characters"},
      {{"1", "", "3"}, 2, "characters"},
      {{"1.5.2", "2.5", "3.5"}, 2, "letters and digits"},
      {{"1/0", "2", "3"}, 2, "letters and digits"},  // no number has a zero denominator
      {{"1,5", "2,5", "3,5"}, 2, "letters and digits"},
      {{"a-b", "c-d", "e-f"}, 2, "letters and digits"},
      {{"1", "2", "-"}, 2, "letters and digits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.because);
    enginetest::ExpectRefused(StepsSolve(c.terms, c.count), c.because);
  }
}

TEST(StepsLimits, SpareCountsTermsBeyondTheRulesChoices) {
  struct Case {
    const char* terms;
    int spare;
  };
  const Case cases[] = {
      {"2 4 6", 1},                               // first term and step: two choices
      {"2 4 6 8 10", 3},     {"1 4 9 16 25", 4},  // the squares: only where they start
      {"AZ BY CX", 1},                            // each letter position needs two terms of its own
      {"1 20 2 18 3 16", 2},                      // two series, two choices each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const engine::Result r = StepsSolve(Split(c.terms), 1);
    ASSERT_EQ(engine::Status::Rule, r.status);
    EXPECT_EQ(c.spare, r.spare);
  }
}

TEST(StepsLimits, CostGrowsWithWhatTheRuleMustSay) {
  auto cost = [](const char* terms) { return StepsSolve(Split(terms), 1).cost; };
  // Bigger operands cost more; a second step taking turns costs more than one step.
  EXPECT_LT(cost("2 4 6 8"), cost("200 400 600 800"));
  EXPECT_LT(cost("1 3 5 7 9 11"), cost("1 3 2 4 3 5"));
  // A named sequence from its start is cheaper than the same numbers as steps.
  EXPECT_LT(cost("1 4 9 16"), cost("3 7 11 15"));
}

TEST(StepsLimits, LeadingZerosAreDecimalAndKeepTheirWidth) {
  struct Case {
    const char* terms;
    std::vector<std::string> answer;
  };
  const Case cases[] = {
      {"08 09 10", {"11", "12"}},       // 08 is eight, not a malformed octal number
      {"010 011 012", {"013", "014"}},  // 010 is ten
      {"A07 B08 C09", {"D10", "E11"}},  // widths differ: no padding
      {"X001 Y003 Z005", {"A007", "B009"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const engine::Result r = StepsSolve(Split(c.terms), 2);
    ASSERT_EQ(engine::Status::Rule, r.status) << r.explanation;
    EXPECT_EQ(c.answer, r.answer);
  }
}

TEST(StepsLimits, NoWantedTermsStillNamesTheRule) {
  const engine::Result r = StepsSolve({"2", "4", "6"}, 0);
  EXPECT_EQ(engine::Status::Rule, r.status);
  EXPECT_TRUE(r.answer.empty());
  EXPECT_EQ("2 +2", r.rule);
}

TEST(StepsLimits, GrowthIsExactAndBounded) {
  // ×2 a hundred times: exact beyond 64 bits.
  const engine::Result doubling = StepsSolve({"1", "2", "4", "8"}, 100);
  ASSERT_EQ(engine::Status::Rule, doubling.status);
  EXPECT_EQ("1267650600228229401496703205376", doubling.answer[96]);  // 2^100
  // ×4, ×16, ×64 ...: a hundred more terms would run to thousands of digits. Whatever steps
  // answers, it answers quickly and with terms of bounded size.
  const engine::Result r = StepsSolve({"1", "4", "64", "4096", "1048576"}, 100);
  for (const std::string& t : r.answer) EXPECT_LT(t.size(), 2500u);
  // Forty numbers of forty digits.
  std::vector<std::string> big;
  for (int i = 0; i < 40; ++i) big.push_back(std::string(39, '9') + std::to_string(i % 10));
  EXPECT_NE(engine::Status::Error, StepsSolve(big, 100).status);
}

TEST(StepsLimits, SameAnswersFromManyThreads) {
  const std::vector<std::string> puzzles = {"3 4 10 33 136",   "B D G L S",   "DKR FNP HQN",
                                            "2 6 50 5 9 50 8", "B1Z D4X F9V", "7 3 9 1 4"};
  enginetest::ExpectSameFromThreads(puzzles,
                                    [](const std::string& p) { return StepsSolve(Split(p), 3); });
}

}  // namespace
