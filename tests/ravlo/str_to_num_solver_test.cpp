/*
 * Drives a solver that reads terms as 32-bit whole numbers, continues them by a numeric rule and
 * writes the results as plain decimal text. Tables pair patterns with the expected answer and
 * rule, or list patterns that must be refused. The conversion of a single term is then tested
 * alone, and last the budget that decides which rules are in reach. The pattern is set before
 * Solve(), and an answer is read only after it succeeded.
 */
#include "str_to_num_solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ravlo {

namespace {

using Terms = std::vector<std::string>;

TEST(StrToNumSolverTest, ContinuesNumericTerms) {
  struct Case {
    Terms pattern, answer;
    const char* rule;
  };
  // Steps wrap at 32 bits: 2147483647 plus 1 is -2147483648, so that row still has a constant step
  // of 1. In (der)(fib) the differences 0, 1, 1, 2 go on with 3 and 5, giving 7 + 3 = 10 and 10 +
  // 5 = 15.
  const Case cases[] = {
      {{"1", "2", "3"}, {"4", "5"}, "(add)"},
      {{"007", "008", "009"}, {"10", "11"}, "(add)"},  // padding is not kept
      {{"+1", "+2", "+3"}, {"4", "5"}, "(add)"},       // a plus sign is never written
      {{"-3", "-1", "1"}, {"3", "5"}, "(add)"},
      {{"-2", "4", "-8"}, {"16", "-32"}, "(mul)"},
      {{"1", "1", "2", "3", "5"}, {"8", "13"}, "(fib)"},
      {{"1", "4", "9", "16"}, {"25", "36"}, "(der)(add)"},
      {{"3", "3", "4", "5", "7"}, {"10", "15"}, "(der)(fib)"},
      {{"-2147483648", "-2147483648", "-2147483648"}, {"-2147483648", "-2147483648"}, "(add:same)"},
      {{"2147483646", "2147483647", "-2147483648"}, {"-2147483647", "-2147483646"}, "(add)"},
      {{"00000000000000000001", "2", "3"}, {"4", "5"}, "(add)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    // No budget is set here, so these rows rely on the solver's default.
    StrToNumSolver solver;
    solver.SetPattern(c.pattern, 2);
    ASSERT_TRUE(solver.Solve());
    Terms answer{"old"};
    solver.GetAnswer(answer);
    EXPECT_EQ(c.answer, answer);
    EXPECT_EQ(c.rule, solver.SolveString());
  }
}

TEST(StrToNumSolverTest, RefusesTermsThatAreNotWholeNumbers) {
  const Terms cases[] = {
      {"1", "2", "12a"},
      {"a1", "2", "3"},
      {"1.5", "2", "3"},
      {"1", "2", "2147483648"},   // one past the largest 32-bit value
      {"1", "2", "-2147483649"},  // one below the smallest
      {"1", "2", "99999999999999999999999"},
      {"1", "2", "3 "},  // nothing may follow the digits
      {"1", "2", "-"},
      {"1", "2", "+-3"},
      {"1", "2", ""},
      {"1", "2", "3\xB3"},  // a byte above 127 is no digit
      {"\xE9", "2", "3"},
      {"1", "3", "8"},  // numbers that no rule fits
      {"1", "2"},       // too few terms
  };
  for (const Terms& pattern : cases) {
    SCOPED_TRACE(testing::PrintToString(pattern));
    StrToNumSolver solver;
    solver.SetPattern(pattern, 2);
    EXPECT_FALSE(solver.Solve());
  }
}

TEST(StrToNumSolverTest, ConvertsLikeStreamExtraction) {
  struct Row {
    const char* term;
    bool converts;
    int32_t value;
  };
  const Row rows[] = {{"42", true, 42},
                      {" \t42", true, 42},
                      {"-0", true, 0},
                      {"+7", true, 7},
                      {"0x10", false, 0},
                      {"4 2", false, 0},
                      {"2147483647", true, INT32_MAX},
                      {"-2147483648", true, INT32_MIN}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.term);
    // No row expects -99, so a conversion that reports success without storing a number fails.
    // After a refusal the value is left unchecked.
    int32_t value = -99;
    EXPECT_EQ(r.converts, StrToNumSolver::ToNumber(r.term, value));
    if (r.converts) {
      EXPECT_EQ(r.value, value);
    }
  }
}

TEST(StrToNumSolverTest, PassesItsBudgetOnUnreduced) {
  // With budget 2 the numeric solver still has the difference rule; with 1 it has not.
  StrToNumSolver solver;
  solver.SetMaxIteration(2);
  // The differences 3, 5, 7 need a rule of their own, a constant step of 2.
  solver.SetPattern({"1", "4", "9", "16"}, 1);
  EXPECT_TRUE(solver.Solve());
  // The pattern stays set between the two calls, so only the smaller budget can turn success into
  // refusal.
  solver.SetMaxIteration(1);
  EXPECT_FALSE(solver.Solve());
  solver.SetMaxIteration(0);
  solver.SetPattern({"1", "2", "3"}, 1);
  EXPECT_FALSE(solver.Solve());
}

}  // namespace

}  // namespace ravlo
