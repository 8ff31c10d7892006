// Partitions into parts from two residue classes with at least one part of each:
// Σ a(n)x^n = (P_r(x) − 1)·(P_s(x) − 1), where P_r(x) = Π 1/(1 − x^k) over the parts k >= 1
// with k ≡ r (mod m) (r = 0: the multiples of m), as in the partitions into parts ≡ 1 or 3
// (mod 5) that use both kinds (0, 0, 0, 1, 1, 1, 2, 2, 4, 5, 5, 7, ... from n = 1).
#ifndef FORMULA_RESIDUE_PAIRS_H
#define FORMULA_RESIDUE_PAIRS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The modulus m from 3 to 12, the classes r < s, and whether a(1) counts the partitions of 1
// or of 0. The terms must hold six nonzero ones at least; two fits that continue them apart
// leave the rule open (none then), as do parts too large to have shown in the terms.
std::optional<Found> FitResiduePairs(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_RESIDUE_PAIRS_H
