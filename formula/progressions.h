// Sets built from arithmetic progressions: the primes ≡ r (mod m) (61, 181, 241, 421, ... for
// r = 1, m = 60), and the numbers divisible by a or by b (0, 5, 6, 10, 12, 15, ... for 5 and 6),
// an increasing run of the set from the first given term on.
#ifndef FORMULA_PROGRESSIONS_H
#define FORMULA_PROGRESSIONS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// Primes: 3 <= m <= 120 with r prime to m. Multiples: 2 <= a < b <= 40, b not a multiple of a.
// The terms must be exactly the members of the set between the first and the last, eight at
// least and four to spare beyond the set's two numbers and the start; the cheapest set that
// holds them is stated. Two sets that continue the terms apart leave the rule open: none then.
std::optional<Found> FitProgressions(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_PROGRESSIONS_H
