// Powers of a square root rounded to integers: a(n) = ⌊√d^(n+k)⌋, ⌈√d^(n+k)⌉ or the nearest
// integer, as in ⌈√2^n⌉ = 1, 2, 2, 3, 4, 6, 8, 12, 16, 23, ...
#ifndef FORMULA_ROOT_POWERS_H
#define FORMULA_ROOT_POWERS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// d from 2 to 30 not a square, k from 0 to 3, n = 0 at the first given term. Eight terms at
// least, four to spare beyond d, k and the rounding; none when two as cheap part ways.
std::optional<Found> FitRootPowers(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_ROOT_POWERS_H
