#include "symmetric_add_solver.h"

#include <gtest/gtest.h>

#include "solver_cases.h"

namespace ravlo {

TEST(SymmetricAddSolverTest, ContinuesTermsGrowingAtBothEnds) {
  const SolvedCase cases[] = {
      // Left halves 3, 23, 123 (continued mirrored: 0123, 1-0123); right halves 3, 34, 345.
      {{"3", "234", "12345"}, 2, {"0123456", "1-01234567"}, "(sym)[(adding)(add)][(adding)(add)]"},
      // The rule of the right halves comes first in the description.
      {{"5", "556", "55567"},
       2,
       {"5555678", "555556789"},
       "(sym)[(adding)(add)][(adding)(add:same)]"},
      // An empty first term: the halves do not overlap.
      {{"", "11", "1212", "123123"}, 1, {"12341234"}, "(sym)[(adding)(add)][(adding)(add)]"},
  };
  // The halves are searched with the default budget whatever this one is.
  for (const SolvedCase& c : cases) ExpectSolves<SymmetricAddSolver>(c, 1);
}

TEST(SymmetricAddSolverTest, RefusesUnevenGrowth) {
  const RefusedCase cases[] = {
      {{"1", "2", "3"}, 1, 40},        // no growth
      {{"1", "12", "123"}, 1, 40},     // one character a term
      {{"1", "123", "1234"}, 1, 40},   // an odd growth
      {{"123", "1", "12345"}, 1, 40},  // shorter than the first
      {{"3", "234", "12345"}, 1, 0},   // no budget
  };
  for (const RefusedCase& c : cases) ExpectRefuses<SymmetricAddSolver>(c);
}

TEST(SymmetricAddSolverTest, CombineResultsJoinsOverlappingHalves) {
  struct Case {
    Terms left, right;
    int32_t core;
    bool joined;
    Terms answer;
  };
  const Case cases[] = {
      {{"0123", "x9"}, {"3456", "9y"}, 1, true, {"0123456", "x9y"}},
      {{"ab"}, {"cd"}, 0, true, {"abcd"}},
      {{"0123"}, {"4567"}, 1, false, {}},       // the overlaps differ
      {{"0123", "1"}, {"3456"}, 1, false, {}},  // lists of different lengths
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.left) + " / " + testing::PrintToString(c.right));
    SymmetricAddSolver solver;
    EXPECT_EQ(c.joined, solver.CombineResults(c.left, c.right, c.core));
    if (c.joined) {
      Terms answer;
      solver.GetAnswer(answer);
      EXPECT_EQ(c.answer, answer);
    }
  }
}

}  // namespace ravlo
