#include "repeatingsolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Terms = std::vector<std::string>;

TEST(RepeatingSolverTest, ContinuesInterleavedSequences) {
  struct Case {
    Terms pattern;
    int32_t count;
    Terms answer;
    const char* rule;
  };
  const Case cases[] = {
      // n mod 2 = 0: the first wanted term comes from class 0.
      {{"1", "A", "2", "B", "3", "C"}, 3, {"4", "D", "5"}, "(rep:2)[(add) (alph)(add) ]"},
      // Seven terms: class 0 has four, class 1 three, and the first wanted term is class 1's.
      {{"1", "A", "2", "B", "3", "C", "4"}, 3, {"D", "5", "E"}, "(rep:2)[(add) (alph)(add) ]"},
      // Step 2 fails (class 0 is 1, X, B, 3, X), step 3 works.
      {{"1", "A", "X", "2", "B", "X", "3", "C", "X"},
       4,
       {"4", "D", "X", "5"},
       "(rep:3)[(add) (alph)(add) (alph)(add:same) ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    RepeatingSolver solver;
    solver.SetMaxIteration(4);  // the classes are searched at level 2
    solver.SetPattern(c.pattern, c.count);
    ASSERT_TRUE(solver.Solve());
    Terms answer;
    solver.GetAnswer(answer);
    EXPECT_EQ(c.answer, answer);
    EXPECT_EQ(c.rule, solver.SolveString());
  }
}

TEST(RepeatingSolverTest, RefusesWithoutThreeTermsPerClassOrBudget) {
  struct Case {
    Terms pattern;
    int32_t budget;
  };
  const Case cases[] = {
      {{"1", "A", "2", "B", "3"}, 40},       // five terms: class 1 has two
      {{"1", "A", "2", "B", "3", "C"}, 2},   // the classes get no roster budget
      {{"1", "A", "2", "B", "3", "x"}, 40},  // class 1 has no rule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    RepeatingSolver solver;
    solver.SetMaxIteration(c.budget);
    solver.SetPattern(c.pattern, 2);
    EXPECT_FALSE(solver.Solve());
  }
}
