#include "split_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver_cases.h"

namespace ravlo {

TEST(SplitSolverTest, CalculateSplitLocationsPerPattern) {
  // Term lengths 4, 4, 3, 1, 3, 5 (the first is 4 long); bytes of 128 and above are no digits.
  const Terms pattern = {"12ab",
                         "ab12",
                         "123",
                         "x",
                         "abc",
                         "\xb1"
                         "9a99"};
  struct Case {
    SplitSolver::ESplitPattern type;
    std::vector<int32_t> locations;
    const char* name;
  };
  const Case cases[] = {
      {SplitSolver::kFirstChar, {1, 1, 1, 1, 1, 1}, "a.start"},
      {SplitSolver::kLastChar, {3, 3, 2, 0, 2, 4}, "a.end"},
      {SplitSolver::kLeadDigits, {2, 0, 3, 0, 0, 0}, "n.start"},
      {SplitSolver::kTrailDigits, {3, 1, 0, 0, 2, 2}, "n.end"},
      {SplitSolver::kMiddle, {2, 2, 1, 0, 1, 2}, "mid"},
      {SplitSolver::kGrowing, {1, 2, 3, 1, 3, 5}, "cum"},
      {SplitSolver::kShrinking, {3, 2, 1, 0, 0, 0}, "rcum"},
  };
  SplitSolver solver;
  solver.SetPattern(pattern, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> locations = {99};
    solver.CalculateSplitLocations(locations, c.type);
    EXPECT_EQ(c.locations, locations);
    std::string name;
    SplitSolver::NameOfType(c.type, name);
    EXPECT_EQ(c.name, name);
  }
  std::string name = "kept";
  SplitSolver::NameOfType(7, name);
  SplitSolver::NameOfType(-1, name);
  EXPECT_EQ("kept", name);
}

TEST(SplitSolverTest, CreateSplitArraysNeedsTwoNonEmptyParts) {
  SplitSolver solver;
  solver.SetPattern({"12ab", "3c", "45de"}, 1);
  Terms heads = {"stale"};
  Terms tails;
  ASSERT_TRUE(solver.CreateSplitArrays(heads, tails, SplitSolver::kLeadDigits));
  EXPECT_EQ((Terms{"12", "3", "45"}), heads);
  EXPECT_EQ((Terms{"ab", "c", "de"}), tails);
  // n.end: the last non-digit starts the tail.
  ASSERT_TRUE(solver.CreateSplitArrays(heads, tails, SplitSolver::kTrailDigits));
  EXPECT_EQ((Terms{"12a", "3", "45d"}), heads);
  EXPECT_EQ((Terms{"b", "c", "e"}), tails);
  solver.SetPattern({"ab12", "a", "cd"}, 1);
  EXPECT_FALSE(solver.CreateSplitArrays(heads, tails, SplitSolver::kFirstChar));
}

TEST(SplitSolverTest, ContinuesHeadsAndTailsSeparately) {
  const SolvedCase cases[] = {
      {{"A1", "B2", "C3"}, 2, {"D4", "E5"}, "(split:a.start)[ (alph)(add) ][ (add) ]"},
      // a.start and a.end leave heads or tails without a rule; n.start cuts 12 | ab.
      {{"12ab", "13ab", "14ab"},
       2,
       {"15ab", "16ab"},
       "(split:n.start)[ (add) ][ (cut)(add:same) ]"},
  };
  // Heads and tails are searched at level 2.
  for (const SolvedCase& c : cases) ExpectSolves<SplitSolver>(c, 4);
}

TEST(SplitSolverTest, RefusesWhenNoPatternContinues) {
  const RefusedCase cases[] = {
      {{"A1", "B2", "C3"}, 1, 2},   // heads and tails get no roster budget
      {{"A", "B", "C"}, 1, 40},     // one-character terms never split
      {{"A1", "B2", "Cx"}, 1, 40},  // no pattern gives tails with a rule
  };
  for (const RefusedCase& c : cases) ExpectRefuses<SplitSolver>(c);
}

}  // namespace ravlo
