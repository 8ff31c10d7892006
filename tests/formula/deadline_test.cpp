// formula within a time limit: a deadline that has passed stops the search without an answer,
// and one that never passes changes nothing.
#include "common/deadline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_calls.h"
#include "formula/formula_api.h"

namespace {

using Terms = std::vector<std::string>;

TEST(FormulaDeadline, CancelledGivesUpWithoutAnAnswer) {
  struct Case {
    const char* name;
    Terms terms;
  };
  // Each of these runs through every family when there is no limit.
  const Case cases[] = {
      {"no family fits", {"31", "4",  "15", "92", "65", "35", "89", "79", "32", "38",
                          "46", "26", "43", "38", "32", "79", "50", "28", "84", "19"}},
      {"fractions no family fits", {"1/3", "7/2", "5/9", "11/4", "2/7", "13/5", "8/3"}},
      {"a rule the base families find", {"1", "1", "2", "3", "5", "8", "13", "21"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Deadline deadline;
    deadline.Cancel();
    const engine::Result result = FormulaSolve(c.terms, 3, deadline);
    EXPECT_EQ(engine::Status::GaveUp, result.status);
    EXPECT_EQ(0u, result.explanation.find("stopped at the time limit after trying 0 of "))
        << result.explanation;
    EXPECT_TRUE(result.answer.empty());
    EXPECT_TRUE(result.rule.empty());
    EXPECT_TRUE(result.tree.empty());
  }
}

TEST(FormulaDeadline, UnlimitedGivesTheCallWithoutOne) {
  const std::vector<Terms> puzzles = {
      {"1", "4", "9", "16", "25"},
      {"1", "1", "2", "5", "14", "42"},
      {"2", "3", "5", "7", "11", "13", "17"},
      {"1", "1", "2", "3", "5", "8", "13", "21"},
      {"1", "2", "4", "7", "11", "16"},
      {"1", "1", "2", "3", "5", "7", "11", "15", "22", "30", "42"},
      {"100", "50", "25", "12.5"},
      {"1/2", "2/3", "3/4"},
      {"1", "2", "4", "99"},
      {"a", "b", "c"},
      {"31", "4", "15", "92", "65", "35", "89", "79", "32", "38", "46", "26"},
  };
  for (const Terms& terms : puzzles) {
    SCOPED_TRACE(testing::PrintToString(terms));
    const engine::Result plain = FormulaSolve(terms, 4);
    enginetest::ExpectSameResult(plain, FormulaSolve(terms, 4, engine::Deadline()));
    // A far deadline is no deadline either.
    const engine::Result far = FormulaSolve(terms, 4, engine::Deadline::After(3600));
    EXPECT_EQ(plain.answer, far.answer);
    EXPECT_EQ(plain.explanation, far.explanation);
  }
}

}  // namespace
