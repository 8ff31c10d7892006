#include "additional_solver.h"

#include <gtest/gtest.h>

#include "solver_cases.h"

namespace ravlo {

TEST(AdditionalSolverTest, ContinuesTermsThatGrowAtOneEnd) {
  const SolvedCase cases[] = {
      {{"1", "12", "123"}, 2, {"1234", "12345"}, "(adding)(add)"},
      // Step 2: four pieces for two terms; the piece 10 adds two characters at once.
      {{"12", "1234", "123456"}, 2, {"12345678", "12345678910"}, "(adding)(add)"},
      // Forward 45 does not start with 5; the mirrored terms 5, 54, 543 do.
      {{"5", "45", "345"}, 2, {"2345", "12345"}, "(adding)(add)"},
      // The largest step.
      {{"1", "111111", "11111111111"}, 1, {"1111111111111111"}, "(adding)(add:same)"},
      {{"1", "12", "123"}, 0, {}, "(adding)(add)"},
  };
  // 3 is the least budget at which a nested search can succeed.
  for (const SolvedCase& c : cases) ExpectSolves<AdditionalSolver>(c, 3);
}

TEST(AdditionalSolverTest, RefusesOtherGrowth) {
  const RefusedCase cases[] = {
      {{"1", "1234567", "1234567890123"}, 1, 40},  // a step of six
      {{"1", "12", "1234"}, 1, 40},                // a varying step
      {{"1", "23", "456"}, 1, 40},                 // growing, but not extending
      {{"1", "12"}, 1, 40},                        // too few terms
      {{"1", "12", "123"}, 1, 2},                  // the nested search gets no roster budget
      // Growing terms whose answer would exceed the answer size limit: refused, not built.
      {{"1", "12", "123"}, 100000, 40},
  };
  for (const RefusedCase& c : cases) ExpectRefuses<AdditionalSolver>(c);
}

}  // namespace ravlo
