// Maps of the position's digits: a(n) = x XOR c, the bits of x flipped by a constant mask, and
// x written in base p read back in base q (the decimal digits of x as a base-3 number), for
// x = n or n − 1 (n = 1 for the first given term).
#ifndef FORMULA_DIGIT_MAPS_H
#define FORMULA_DIGIT_MAPS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The cheapest digit map that every term follows, eight terms at least: an XOR mask c >= 2, or
// bases 2 <= p, q <= 10 apart, with x reaching two digits in base p among the given terms.
std::optional<Found> FitDigitMaps(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_DIGIT_MAPS_H
