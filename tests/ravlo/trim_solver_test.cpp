#include "trim_solver.h"

#include <gtest/gtest.h>

#include <string>

#include "solver_cases.h"

namespace ravlo {

TEST(TrimSolverTest, TrimStringEncodesRuns) {
  struct Case {
    std::string source, trimmed, counts;
  };
  const Case cases[] = {
      {"aab", "ab", "CB"},
      {"xxxyy", "xy", "DC"},
      {"abc", "abc", "BBB"},
      {"abba", "aba", "BCB"},
      {std::string(62, 'z'), "z", "\x7f"},
      // An empty term is one run of length 0 of a blank, which no term holds.
      {"", " ", "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::string trimmed = "stale";
    std::string counts = "stale";
    TrimSolver::TrimString(c.source, trimmed, counts);
    EXPECT_EQ(c.trimmed, trimmed);
    EXPECT_EQ(c.counts, counts);
    std::string expanded = "stale";
    ASSERT_TRUE(TrimSolver::ExpandString(trimmed, expanded, counts));
    EXPECT_EQ(c.source, expanded);
  }
}

// A term expands back from its runs exactly when every run has a count letter: runs of up to
// 62. Longer runs wrap to letters that read back shorter, or to none.
TEST(TrimSolverTest, TrimTermTellsWhetherTheRunsExpandBack) {
  std::string alternating;  // longer than a run buffer kept on the stack
  for (int i = 0; i < 600; ++i) alternating += i % 2 == 0 ? 'a' : 'b';
  struct Case {
    std::string term;
    bool expands;
  };
  const Case cases[] = {
      {"", true},
      {"aab", true},
      {std::string(62, 'z') + "y", true},
      {alternating, true},
      {alternating + std::string(62, 'c'), true},
      {std::string(63, 'z'), false},
      {"y" + std::string(257, 'z'), false},  // 257 reads back as 1
      {alternating + std::string(70, 'c'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term.size());
    std::string trimmed;
    std::string counts;
    EXPECT_EQ(c.expands, TrimSolver::TrimTerm(c.term, trimmed, counts));
    std::string alsoTrimmed;
    std::string alsoCounts;
    TrimSolver::TrimString(c.term, alsoTrimmed, alsoCounts);
    EXPECT_EQ(alsoTrimmed, trimmed);
    EXPECT_EQ(alsoCounts, counts);
    std::string expanded;
    ASSERT_TRUE(TrimSolver::ExpandString(trimmed, expanded, counts));
    EXPECT_EQ(c.expands, expanded == c.term);
  }
}

TEST(TrimSolverTest, ExpandStringDropsCountsOfZeroOrLess) {
  struct Case {
    std::string trimmed, counts, expanded;
  };
  const Case cases[] = {
      {"abc", "CAD", "aaccc"},  // A is a run of 0
      {"abc", "C@D", "aaccc"},  // below A
      {"abc",
       "C\x80"
       "D",
       "aaccc"},  // 128 and above read as negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    std::string expanded;
    ASSERT_TRUE(TrimSolver::ExpandString(c.trimmed, expanded, c.counts));
    EXPECT_EQ(c.expanded, expanded);
  }
  std::string untouched = "kept";
  EXPECT_FALSE(TrimSolver::ExpandString("ab", untouched, "B"));
  EXPECT_EQ("kept", untouched);
}

TEST(TrimSolverTest, ContinuesRunsAndTheirLengths) {
  const SolvedCase cases[] = {
      {{"a", "aa", "aaa"}, 2, {"aaaa", "aaaaa"}, "(trim)[(cut)(add:same) / (alph)(add)]"},
      {{"aab", "aaab", "aaaab"},
       1,
       {"aaaaab"},
       "(trim)[(cut)(add:same) / (split:a.start)[ (alph)(add) ][ (alph)(add:same) ]]"},
  };
  for (const SolvedCase& c : cases) ExpectSolves<TrimSolver>(c, 6);
}

TEST(TrimSolverTest, RefusesTermsWithoutRunsOrWithoutBudget) {
  const std::string longRun(63, 'a');
  const RefusedCase cases[] = {
      {{"abc", "bcd", "cde"}, 2, 40},  // no doubled character
      {{"a", "aa", "aaa"}, 2, 2},      // the nested search gets no roster budget
      // A run of 63 has no count letter; encoded anyway it would expand to nothing.
      {{longRun, longRun, longRun}, 2, 40},
  };
  for (const RefusedCase& c : cases) ExpectRefuses<TrimSolver>(c);
}

}  // namespace ravlo
