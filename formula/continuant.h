// Continuants of periodic continued fractions: sequences with
//   a(n) = q(n)·a(n−1) + a(n−2)
// for positive integers q(n) that repeat with a period P, such as the numerators and the
// denominators of the convergents of √k. Their linear recurrence has the order 2P, too high for
// 15 terms when P passes 3, but each q(n) is read off three neighbouring terms, so the period
// is checked on every term after its first P quotients.
#ifndef FORMULA_CONTINUANT_H
#define FORMULA_CONTINUANT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/engine_result.h"
#include "fit.h"

namespace formula {

struct ContinuantMatch {
  std::vector<Int> quotients;  // q(3), ..., q(P + 2): one period, n = 1 for the first term
  bool mirrored = false;       // the period read around a circle is symmetric
  int free = 0;                // quotients that fix the period: about half when mirrored
  int params = 0;              // the free quotients and the two first terms
  double bits = 0;             // the family, the period, its quotients and the first two terms
};

// The shortest period of quotients that every term follows, taken when the quotients it does
// not fix check it at least as often as it has free quotients (and twice), and when it takes
// less than half the bits of the terms stated one by one. A period that reads the same
// backwards from some place around its circle (as √k's does) pays for half its quotients.
// Empty for fewer than 8 terms or when none fits so.
std::optional<ContinuantMatch> MatchContinuant(const std::vector<Int>& a);

// Appends count further terms to a (which holds the given ones): kDone, or kTooLong when the
// appended terms would pass maxDigits digits with a line end each.
Grow ExtendContinuant(const ContinuantMatch& match, std::vector<Int>& a, int64_t count,
                      std::size_t maxDigits);

// "a(n) = q(n)·a(n−1) + a(n−2), q(n) = 1, 1, 6, ... repeating from n = 3, a(1) = 1, a(2) = 2".
std::string ContinuantText(const ContinuantMatch& match, const std::vector<Int>& a);
// The rule tree's node, its words included, for a match on the given terms a.
engine::Rule ContinuantNode(const ContinuantMatch& match, const std::vector<Int>& a);

}  // namespace formula

#endif  // FORMULA_CONTINUANT_H
