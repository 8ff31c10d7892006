#include "cut_solver.h"

#include <gtest/gtest.h>

#include "solver_cases.h"

namespace ravlo {

TEST(CutSolverTest, ContinuesPiecesOfTheFirstTerm) {
  const SolvedCase cases[] = {
      {{"abcdefgh", "bcdefgh", "cdefgh"}, 2, {"defgh", "efgh"}, "(cut)(add)"},
      {{"abcdef", "abcde", "abcd"}, 2, {"abc", "ab"}, "(cut)(add)"},
      {{"x", "x", "x"}, 2, {"x", "x"}, "(cut)(add:same)"},
      // Forward, the positions 0, 3, 4, 3 predict -5 for the second term: a start before the
      // first term fails the attempt. Mirrored, every piece starts at 0, and the predicted
      // length 11 is cut short at the end of the first term.
      {{"abcdef", "def", "ef", "def"}, 2, {"abcdef", "abcdef"}, "(cut)(der)(add)"},
  };
  for (const SolvedCase& c : cases) ExpectSolves<CutSolver>(c, 40);  // the default budget
}

TEST(CutSolverTest, RefusesWhatIsNoRuleOfPieces) {
  const RefusedCase cases[] = {
      {{"abcdefgh", "bcdefgh"}, 1, 40},           // too few terms
      {{"abcdefgh", "bcdefgh", "cdefgh"}, 1, 1},  // the numeric solver gets no budget
      {{"abcdefgh", "bcdefgh", "xyz"}, 1, 40},    // not a piece, forward or mirrored
      // The lengths run 5, 4, 3, 2, 1, 0: six wanted terms would need a length of 0.
      {{"abcdefgh", "bcdefgh", "cdefgh"}, 6, 40},
      // Forward the starts 0, 1, 3, 6 predict 10, beyond the end of the first term, with the
      // positive length 2; mirrored the starts 0, 2, 2, 0 predict -2.
      {{"abcdefgh", "bcdef", "def", "gh"}, 1, 40},
  };
  for (const RefusedCase& c : cases) ExpectRefuses<CutSolver>(c);
}

}  // namespace ravlo
