// Divisor sums of a quadratic character: a(n) = c·Σ (D/d) over the divisors d of n, with
// (D/d) the Kronecker symbol of a fundamental discriminant D. They count the representations
// of n by the binary quadratic forms of discriminant D when it has one class (6·Σ (−3/d) for
// x² + xy + y²); the count for n = 0 may open the terms.
#ifndef FORMULA_CHARACTER_SUMS_H
#define FORMULA_CHARACTER_SUMS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The Kronecker symbol (D/n) for n >= 1.
int Kronecker(int64_t d, int64_t n);

// The cheapest such sum with |D| <= 400 that every term follows, the first term either a(1)
// or a free a(0), when no other D fits as well; fourteen terms at least.
std::optional<Found> FitCharacterSums(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_CHARACTER_SUMS_H
