// Floors of square roots of a linear function of n: a(n) = ⌊√(A·n + B)⌋ + C or
// ⌊(√(A·n + B) + C)/D⌋, as in
// ⌊√(4n+1)⌋ (1, 2, 3, 3, 4, 4, 5, 5, 5, ...) or ⌊(1 + √(8n−7))/2⌋ (n appears n times).
#ifndef FORMULA_FLOOR_ROOT_H
#define FORMULA_FLOOR_ROOT_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// A from 1 to 64, C from −1 to 1, D 1 or 2, B fixed by the terms up to a range whose every
// value continues the terms alike. Two fits that continue the terms apart leave the rule open:
// none then. The terms must be non-decreasing, take six values at least, and leave four spare
// beyond A, B and C, D when not 0 and 1.
std::optional<Found> FitFloorRoot(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_FLOOR_ROOT_H
