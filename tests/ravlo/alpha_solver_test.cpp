#include "alpha_solver.h"

#include <gtest/gtest.h>

#include "solver_cases.h"

namespace ravlo {

TEST(AlphaSolverTest, ContinuesCapitalsAndDigitsAsNumbers) {
  struct Case {
    SolvedCase solved;
    int32_t budget;
  };
  const Case cases[] = {
      {{{"A", "B", "C"}, 2, {"D", "E"}, "(alph)(add)"}, 40},
      {{{"B", "C", "E"}, 2, {"I", "Q"}, "(alph)(mul)"}, 40},
      {{{"Z", "Y", "X"}, 2, {"W", "V"}, "(alph)(add)"}, 40},
      // Digits are the values -17 to -8 and follow on from the letters.
      {{{"Q", "I", "A"}, 2, {"9", "1"}, "(alph)(add)"}, 40},
      {{{"0", "2", "4"}, 2, {"6", "8"}, "(alph)(add)"}, 2},
      // The rule on differences needs the numeric solver's budget of 2, so 3 here.
      {{{"A", "B", "D", "G"}, 2, {"K", "P"}, "(alph)(der)(add)"}, 3},
      {{{"A", "B", "C"}, 0, {}, "(alph)(add)"}, 40},
  };
  for (const Case& c : cases) ExpectSolves<AlphaSolver>(c.solved, c.budget);
}

TEST(AlphaSolverTest, RefusesWhatItCannotReadOrWrite) {
  const RefusedCase cases[] = {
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
  for (const RefusedCase& c : cases) ExpectRefuses<AlphaSolver>(c);
}

}  // namespace ravlo
