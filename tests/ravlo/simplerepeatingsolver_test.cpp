#include "simplerepeatingsolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Terms = std::vector<std::string>;

TEST(SimpleRepeatingSolverTest, ContinuesACycleOfWholeTerms) {
  struct Case {
    Terms pattern;
    int32_t count;
    Terms answer;
    const char* rule;
  };
  const Case cases[] = {
      {{"a", "b", "a"}, 3, {"b", "a", "b"}, "(srep:2/3)"},
      // Only term 0 and term 3 are compared for the cycle of three.
      {{"a", "b", "c", "a"}, 3, {"b", "c", "a"}, "(srep:3/4)"},
      {{"x", "x", "x"}, 3, {"x", "x", "x"}, "(srep:2/3)"},
      {{"ab", "12", "ab", "12", "ab"}, 1, {"12"}, "(srep:2/5)"},
      {{"a", "b", "a"}, 0, {}, "(srep:2/3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    SimpleRepeatingSolver solver;
    solver.SetMaxIteration(1);
    solver.SetPattern(c.pattern, c.count);
    ASSERT_TRUE(solver.Solve());
    Terms answer;
    solver.GetAnswer(answer);
    EXPECT_EQ(c.answer, answer);
    EXPECT_EQ(c.rule, solver.SolveString());
  }
}

TEST(SimpleRepeatingSolverTest, RefusesWhatNoCycleInReachFits) {
  struct Case {
    Terms pattern;
    int32_t budget;
  };
  const Case cases[] = {
      {{"a", "b", "c", "d", "e", "a"}, 40},  // a cycle of 5 is beyond the lengths tried for 6
      {{"a", "b", "A"}, 40},                 // letter case counts
      {{"a", "a"}, 40},                      // too few terms for any cycle length
      {{"a", "b", "a"}, 0},                  // no budget
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    SimpleRepeatingSolver solver;
    solver.SetMaxIteration(c.budget);
    solver.SetPattern(c.pattern, 2);
    EXPECT_FALSE(solver.Solve());
  }
}

TEST(SimpleRepeatingSolverTest, TryStepsComparesEachTermWithTheOneAStepOn) {
  SimpleRepeatingSolver solver;
  solver.SetPattern({"a", "b", "c", "a", "b"}, 1);
  EXPECT_FALSE(solver.TrySteps(2));
  EXPECT_TRUE(solver.TrySteps(3));
  EXPECT_FALSE(solver.TrySteps(4));  // term 0 against term 4
  EXPECT_FALSE(solver.TrySteps(5));  // a step of n or more
}
