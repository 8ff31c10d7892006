// The convergents of square roots: terms with a(n) = q(n)·a(n−1) + a(n−2), where q runs along
// the partial quotients of √d (the numerators and denominators of its best approximations).
#ifndef FORMULA_CONVERGENTS_H
#define FORMULA_CONVERGENTS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The partial quotients a0, a1, ... of √d for a non-square d > 1: count of them.
std::vector<int64_t> RootQuotients(int64_t d, int64_t count);

// a(n) = q(n)·a(n−1) + a(n−2) for n >= 3 with q(n) the partial quotient of √d numbered n − 3 +
// shift (shift 0 to 3), d non-square, √d below 5000: d is found from a quotient 2⌊√d⌋ among the
// terms' quotients, which closes each period of the expansion. Ten terms at least.
std::optional<Found> FitRootConvergents(const std::vector<Int>& a, int64_t count, Watch& watch);

// The partial quotients of √d themselves, from a0 = ⌊√d⌋ = the first term (√d below 5000):
// eight terms at least, four to spare.
std::optional<Found> FitRootExpansion(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_CONVERGENTS_H
