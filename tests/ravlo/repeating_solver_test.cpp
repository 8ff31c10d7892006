#include "repeating_solver.h"

#include <gtest/gtest.h>

#include "solver_cases.h"

namespace ravlo {

TEST(RepeatingSolverTest, ContinuesInterleavedSequences) {
  const SolvedCase cases[] = {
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
  // The classes are searched at level 2.
  for (const SolvedCase& c : cases) ExpectSolves<RepeatingSolver>(c, 4);
}

TEST(RepeatingSolverTest, RefusesWithoutThreeTermsPerClassOrBudget) {
  const RefusedCase cases[] = {
      {{"1", "A", "2", "B", "3"}, 2, 40},       // five terms: class 1 has two
      {{"1", "A", "2", "B", "3", "C"}, 2, 2},   // the classes get no roster budget
      {{"1", "A", "2", "B", "3", "x"}, 2, 40},  // class 1 has no rule
  };
  for (const RefusedCase& c : cases) ExpectRefuses<RepeatingSolver>(c);
}

}  // namespace ravlo
