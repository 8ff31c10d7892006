// Generating functions over cyclotomic factors: sequences with
//   Σ a(n)x^n = N(x) / ((1 − x^k1)·(1 − x^k2)·...·(1 − x^kr))
// for a small multiset of parts k1 <= k2 <= ... and a numerator N of small degree, n = 0 for
// the first given term. They count partitions into parts from a set, the points of lattice
// polygons, invariants of finite groups, and every quasi-polynomial in n such as ⌊n²/12⌋: a
// linear recurrence of the order k1 + ... + kr, which 15 terms are too few to fit, but fixed
// by the parts (a few bits) and N's coefficients (often 1 and 0).
#ifndef FORMULA_CYCLOTOMIC_H
#define FORMULA_CYCLOTOMIC_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/engine_result.h"
#include "fit.h"
#include "watch.h"

namespace formula {

// A numerator over a product of factors (1 − x^k), fitted to every given term.
struct CyclotomicMatch {
  std::vector<int> parts;      // the k, smallest first
  std::vector<Int> numerator;  // N's coefficients, lowest power first, up to its last non-zero
  int lead = 0;                // N's zero coefficients before its first non-zero one
  int params = 0;              // N's coefficients: the given terms that fix it
  double bits = 0;             // the family, the parts, the lead and N's other coefficients
};

// The cheapest numerator and parts that every term follows, among parts of at most 12 that
// add up to at most 24, at most 8 of them. The fit is taken only when it is checked on at
// least as many terms as N has coefficients after its lead (and two), when it takes less than
// half the bits of the terms stated one by one, and when the largest part shows twice among
// the terms after the lead. Empty when none fits so, for fewer than 8 terms, or when the watch
// stopped the search.
std::optional<CyclotomicMatch> MatchCyclotomic(const std::vector<Int>& a, Watch& watch);

// Appends count further terms to a (which holds the given ones): kDone, or kTooLong when the
// appended terms would pass maxDigits digits with a line end each.
Grow ExtendCyclotomic(const CyclotomicMatch& match, std::vector<Int>& a, int64_t count,
                      std::size_t maxDigits);

// "Σ a(n)x^n = (1 + x^3)/((1 − x)^2·(1 − x^4))".
std::string CyclotomicText(const CyclotomicMatch& match);
// What the rule is: "the partitions of n into parts 2, 3 and 5" for a numerator x^s, else the
// quasi-polynomial it makes.
std::string CyclotomicWords(const CyclotomicMatch& match);
// The rule tree's node for a match on n given terms.
engine::Rule CyclotomicNode(const CyclotomicMatch& match, int n);

}  // namespace formula

#endif  // FORMULA_CYCLOTOMIC_H
