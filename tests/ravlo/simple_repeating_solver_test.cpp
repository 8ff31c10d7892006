#include "simple_repeating_solver.h"

#include <gtest/gtest.h>

#include "solver_cases.h"

namespace ravlo {

TEST(SimpleRepeatingSolverTest, ContinuesACycleOfWholeTerms) {
  const SolvedCase cases[] = {
      {{"a", "b", "a"}, 3, {"b", "a", "b"}, "(srep:2/3)"},
      // Only term 0 and term 3 are compared for the cycle of three.
      {{"a", "b", "c", "a"}, 3, {"b", "c", "a"}, "(srep:3/4)"},
      {{"x", "x", "x"}, 3, {"x", "x", "x"}, "(srep:2/3)"},
      {{"ab", "12", "ab", "12", "ab"}, 1, {"12"}, "(srep:2/5)"},
      {{"a", "b", "a"}, 0, {}, "(srep:2/3)"},
  };
  for (const SolvedCase& c : cases) ExpectSolves<SimpleRepeatingSolver>(c, 1);
}

TEST(SimpleRepeatingSolverTest, RefusesWhatNoCycleInReachFits) {
  const RefusedCase cases[] = {
      {{"a", "b", "c", "d", "e", "a"}, 2, 40},  // a cycle of 5 is beyond the lengths tried for 6
      {{"a", "b", "A"}, 2, 40},                 // letter case counts
      {{"a", "a"}, 2, 40},                      // too few terms for any cycle length
      {{"a", "b", "a"}, 2, 0},                  // no budget
  };
  for (const RefusedCase& c : cases) ExpectRefuses<SimpleRepeatingSolver>(c);
}

TEST(SimpleRepeatingSolverTest, TryStepsComparesEachTermWithTheOneAStepOn) {
  SimpleRepeatingSolver solver;
  solver.SetPattern({"a", "b", "c", "a", "b"}, 1);
  EXPECT_FALSE(solver.TrySteps(2));
  EXPECT_TRUE(solver.TrySteps(3));
  EXPECT_FALSE(solver.TrySteps(4));  // term 0 against term 4
  EXPECT_FALSE(solver.TrySteps(5));  // a step of n or more
}

}  // namespace ravlo
