#include "numeric_solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ravlo {

namespace {

struct Case {
  std::vector<int32_t> pattern;
  int32_t count;
  std::vector<int32_t> answer;
  const char* rule;
};

// Solves one case at the default budget and checks its continuation and description.
void ExpectSolves(const Case& c) {
  SCOPED_TRACE(testing::PrintToString(c.pattern) + " k=" + std::to_string(c.count));
  NumericSolver solver;
  solver.SetPattern(c.pattern, c.count);
  ASSERT_TRUE(solver.Solve());
  std::vector<int32_t> answer;
  solver.GetAnswer(answer);
  EXPECT_EQ(c.answer, answer);
  EXPECT_EQ(c.rule, solver.SolveString());
}

TEST(NumericSolverTest, ContinuesKnownRules) {
  const Case cases[] = {
      {{1, 2, 3}, 2, {4, 5}, "(add)"},
      {{5, 5, 5}, 2, {5, 5}, "(add:same)"},
      {{10, 7, 4}, 3, {1, -2, -5}, "(add)"},
      {{1, 2, 4, 8}, 2, {16, 32}, "(mul)"},
      {{-2, 4, -8}, 2, {16, -32}, "(mul)"},
      // The first pair only fixes the ratio or divisor.
      {{2, 5, 10, 20}, 2, {40, 80}, "(mul)"},
      {{64, 32, 16}, 2, {8, 4}, "(div)"},
      {{8, 4, 2}, 3, {1, 0, 0}, "(div)"},
      {{100, 30, 10}, 2, {3, 1}, "(div)"},
      {{1, 1, 2, 3, 5}, 2, {8, 13}, "(fib)"},
      {{1, 4, 9, 16}, 2, {25, 36}, "(der)(add)"},
      {{1, 2, 4, 8, 16}, 1, {32}, "(mul)"},
      {{0, 1, 3, 7, 15}, 2, {31, 63}, "(der)(mul)"},
      {{3, 3, 4, 5, 7}, 2, {10, 15}, "(der)(fib)"},
      {{1, 2, 3, 4}, 3, {5, 6, 7}, "(add)"},
      // A fitting rule with no wanted terms still succeeds.
      {{1, 2, 3}, 0, {}, "(add)"},
      {{1, 2, 3}, -4, {}, "(add)"},
  };
  for (const Case& c : cases) ExpectSolves(c);
}

TEST(NumericSolverTest, RefusesWhatNoRuleFits) {
  const std::vector<int32_t> cases[] = {
      {1, 3, 8},        // ratio 3 fails on the second pair; two differences are too few
      {1, 2},           // fewer than three numbers
      {},               //
      {3, 1, 4, 1, 5},  //
      {0, 0, 1},        // ratio needs a non-zero first number; divisor a non-zero second
  };
  for (const auto& pattern : cases) {
    SCOPED_TRACE(testing::PrintToString(pattern));
    NumericSolver solver;
    solver.SetPattern(pattern, 2);
    EXPECT_FALSE(solver.Solve());
  }
}

TEST(NumericSolverTest, BudgetGatesTheDifferenceRule) {
  struct Row {
    int32_t budget;
    bool solved;
  };
  const Row rows[] = {{INT32_MIN, false}, {0, false}, {1, false}, {2, true}, {40, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.budget);
    NumericSolver solver;
    solver.SetMaxIteration(r.budget);
    solver.SetPattern({1, 4, 9, 16}, 2);
    EXPECT_EQ(r.solved, solver.Solve());
  }
  // Budget 1 still allows the direct rules.
  NumericSolver solver;
  solver.SetMaxIteration(1);
  solver.SetPattern({1, 2, 3}, 1);
  EXPECT_TRUE(solver.Solve());
}

TEST(NumericSolverTest, DifferenceRuleReachesOneLevelOnly) {
  // Second differences are constant (cubes): would need two levels of differences.
  NumericSolver solver;
  solver.SetPattern({1, 8, 27, 64, 125}, 2);
  EXPECT_FALSE(solver.Solve());
}

TEST(NumericSolverTest, WrapsAroundInThirtyTwoBits) {
  const Case cases[] = {
      {{INT32_MAX - 2, INT32_MAX - 1, INT32_MAX}, 2, {INT32_MIN, INT32_MIN + 1}, "(add)"},
      // The difference itself wraps: MAX - MIN is -1 in 32 bits.
      {{INT32_MIN, INT32_MAX, INT32_MAX - 1}, 1, {INT32_MAX - 2}, "(add)"},
      {{1 << 28, 1 << 29, 1 << 30}, 2, {INT32_MIN, 0}, "(mul)"},
      // |INT32_MIN| is larger than every first number, so the ratio check passes on it; the
      // ratio INT32_MIN / -1 wraps to INT32_MIN instead of trapping.
      {{1, INT32_MIN, 0}, 1, {0}, "(mul)"},
      {{-1, INT32_MIN, 0}, 1, {0}, "(mul)"},
      {{INT32_MAX, 1, INT32_MIN}, 1, {INT32_MIN + 1}, "(fib)"},
      {{INT32_MIN, INT32_MIN, INT32_MIN}, 2, {INT32_MIN, INT32_MIN}, "(add:same)"},
  };
  for (const Case& c : cases) ExpectSolves(c);
}

TEST(NumericSolverTest, RulesCalledAloneLeaveNoTraceWhenTheyFail) {
  NumericSolver solver;
  solver.SetPattern({1, 1, 2, 3, 5}, 2);
  EXPECT_FALSE(solver.SolveAdditional());
  EXPECT_FALSE(solver.SolveMultiply());
  EXPECT_FALSE(solver.SolveDivision());
  EXPECT_EQ("", solver.SolveString());
  std::vector<int32_t> answer{7};
  solver.GetAnswer(answer);
  EXPECT_TRUE(answer.empty());
  EXPECT_TRUE(solver.SolveFibo());
  solver.GetAnswer(answer);
  EXPECT_EQ((std::vector<int32_t>{8, 13}), answer);
}

TEST(NumericSolverTest, RulesCalledOnShortListsRefuse) {
  for (const std::vector<int32_t>& pattern : {std::vector<int32_t>{}, std::vector<int32_t>{7}}) {
    SCOPED_TRACE(testing::PrintToString(pattern));
    NumericSolver solver;
    solver.SetPattern(pattern, 2);
    EXPECT_FALSE(solver.SolveAdditional());
    EXPECT_FALSE(solver.SolveMultiply());
    EXPECT_FALSE(solver.SolveDivision());
    EXPECT_FALSE(solver.SolveFibo());
    EXPECT_FALSE(solver.SolveDerivate());
  }
  // Two numbers whose divisor truncates to 0: refused instead of dividing by zero.
  NumericSolver solver;
  solver.SetPattern({1, -5}, 2);
  EXPECT_FALSE(solver.SolveDivision());
}

TEST(NumericSolverTest, SolvingAgainStartsFromAnEmptyAnswer) {
  NumericSolver solver;
  solver.SetPattern({1, 2, 3}, 2);
  ASSERT_TRUE(solver.Solve());
  solver.SetPattern({2, 4, 8}, 1);
  ASSERT_TRUE(solver.Solve());
  std::vector<int32_t> answer;
  solver.GetAnswer(answer);
  EXPECT_EQ((std::vector<int32_t>{16}), answer);
  EXPECT_EQ("(mul)", solver.SolveString());
}

}  // namespace

}  // namespace ravlo
