/*
 * Runs two helpers on term lists over small tables, empty lists included: one mirrors the
 * characters of each term in place, the other joins two lists pairwise into a result list.
 */
#include "solver_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ravlo {

using Terms = std::vector<std::string>;

TEST(SolverUtilsTest, ReverseStringArrayMirrorsEveryTermAndKeepsTheOrder) {
  struct Case {
    Terms terms, mirrored;
  };
  const Case cases[] = {
      {{"ab", "cde"}, {"ba", "edc"}},
      {{"", "x", "xyz"}, {"", "x", "zyx"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.terms));
    Terms terms = c.terms;
    SolverUtils::ReverseStringArray(terms);
    EXPECT_EQ(c.mirrored, terms);
    // Mirroring undoes itself, so a second pass must give back the input.
    SolverUtils::ReverseStringArray(terms);
    EXPECT_EQ(c.terms, terms);
  }
}

TEST(SolverUtilsTest, VectorSumJoinsTermByTermOrLeavesTheResultEmpty) {
  struct Case {
    Terms first, second, sum;
  };
  const Case cases[] = {
      {{"a", "b"}, {"1", "2"}, {"a1", "b2"}},
      {{"a", "b"}, {"1"}, {}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.first) + " + " + testing::PrintToString(c.second));
    // The old entry must go even when nothing is joined: lengths 2 and 1 give an empty list.
    Terms result = {"stale"};
    SolverUtils::VectorSum(c.first, c.second, result);
    EXPECT_EQ(c.sum, result);
  }
}

}  // namespace ravlo
