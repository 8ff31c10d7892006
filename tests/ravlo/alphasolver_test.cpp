#include "alphasolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Terms = std::vector<std::string>;

TEST(AlphaSolverTest, ContinuesCapitalsAndDigitsAsNumbers) {
  struct Case {
    Terms pattern;
    int32_t count, budget;
    Terms answer;
    const char* rule;
  };
  const Case cases[] = {
      {{"A", "B", "C"}, 2, 40, {"D", "E"}, "(alph)(add)"},
      {{"B", "C", "E"}, 2, 40, {"I", "Q"}, "(alph)(mul)"},
      {{"Z", "Y", "X"}, 2, 40, {"W", "V"}, "(alph)(add)"},
      // Digits are the values -17 to -8 and follow on from the letters.
      {{"Q", "I", "A"}, 2, 40, {"9", "1"}, "(alph)(add)"},
      {{"0", "2", "4"}, 2, 2, {"6", "8"}, "(alph)(add)"},
      // The rule on differences needs the numeric solver's budget of 2, so 3 here.
      {{"A", "B", "D", "G"}, 2, 3, {"K", "P"}, "(alph)(der)(add)"},
      {{"A", "B", "C"}, 0, 40, {}, "(alph)(add)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    AlphaSolver solver;
    solver.SetMaxIteration(c.budget);
    solver.SetPattern(c.pattern, c.count);
    ASSERT_TRUE(solver.Solve());
    Terms answer = {"stale"};
    solver.GetAnswer(answer);
    EXPECT_EQ(c.answer, answer);
    EXPECT_EQ(c.rule, solver.SolveString());
  }
}

TEST(AlphaSolverTest, RefusesWhatItCannotReadOrWrite) {
  struct Case {
    Terms pattern;
    int32_t count, budget;
  };
  const Case cases[] = {
      {{"X", "Y", "Z"}, 1, 40},      // the value after Z is no accepted character
      {{"7", "8", "9"}, 1, 40},      // nor is the one after 9
      {{"C", "B", "A"}, 1, 40},      // nor the one before A
      {{"a", "b", "c"}, 1, 40},      // small letters are not read
      {{"AB", "C", "D"}, 1, 40},     // one character per term
      {{"A", "B"}, 1, 40},           // too few terms
      {{"A", "B", "C"}, 1, 1},       // the numeric solver would get no budget
      {{"A", "B", "D", "G"}, 1, 2},  // differences need a budget of 3
      {{"A", "C", "B"}, 1, 40},      // no numeric rule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern) + " budget " + std::to_string(c.budget));
    AlphaSolver solver;
    solver.SetMaxIteration(c.budget);
    solver.SetPattern(c.pattern, c.count);
    EXPECT_FALSE(solver.Solve());
  }
}
