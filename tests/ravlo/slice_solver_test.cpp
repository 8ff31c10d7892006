#include "slice_solver.h"

#include <gtest/gtest.h>

#include <string>

#include "solver_cases.h"

namespace ravlo {

namespace {
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}
}  // namespace

TEST(SliceSolverTest, ContinuesCountsAndSlices) {
  const SolvedCase cases[] = {
      {{"ab", "abab", "ababab"}, 2, {"abababab", "ababababab"}, "(slice:2)(cut)(add:same)"},
      // Widths 4 and 2 would both do; the wider wins.
      {{"abcd", "abcdabcd", "abcdabcdabcd"}, 1, {"abcdabcdabcdabcd"}, "(slice:4)(cut)(add:same)"},
      // Counts D, C, B continue with A: an empty term.
      {{"ababab", "abab", "ab"}, 1, {""}, "(slice:2)(cut)(add:same)"},
  };
  // Counts and slices are searched at level 2.
  for (const SolvedCase& c : cases) ExpectSolves<SliceSolver>(c, 4);
}

TEST(SliceSolverTest, RefusesWhatItCannotCountOrContinue) {
  const RefusedCase cases[] = {
      {{"ab", "abab", "ababab"}, 2, 2},  // no roster budget below it
      {{"ab", "", "ab"}, 1, 40},         // an empty term tries no width
      {{"ab", "cd", "ef"}, 1, 40},       // every term one slice of 2; slices of 1 have no rule
      // Counts T, K, B (19, 10 and 1 slices) continue with the digit 9, a count of -8: the
      // attempt fails rather than ask for a negative number of slices.
      {{Repeat("a", 19), Repeat("a", 10), "a"}, 1, 4},
      // 61, 62, 63 slices of ab: 63 has no count letter, at width 2 or 1.
      {{Repeat("ab", 61), Repeat("ab", 62), Repeat("ab", 63)}, 1, 40},
  };
  for (const RefusedCase& c : cases) ExpectRefuses<SliceSolver>(c);
}

}  // namespace ravlo
