// n with a factor m taken out: n/gcd(n, m), the numerator of n/m (1, 2, 3, 4, 1, 6, 7, 8, 9,
// 2, ... for m = 5), or n with every factor m divided out (1, 2, 3, 1, 5, 6, 7, 2, 9, 10, ...
// for m = 4).
#ifndef FORMULA_FACTOR_REMOVED_H
#define FORMULA_FACTOR_REMOVED_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// a(n) = f(n + k), n = 1 for the first given term, k from 0 to 3, m from 2 to 40. Dividing m
// out as often as it goes costs a bit more than once; the cheapest fit wins, and none when two
// as cheap continue the terms apart. Eight terms at least, four to spare beyond m and k.
std::optional<Found> FitFactorRemoved(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_FACTOR_REMOVED_H
