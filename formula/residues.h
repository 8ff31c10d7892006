// Residues of powers: a(n) = (c·n^k + d) mod m, the k-th powers of the position taken modulo m
// (the squares mod 13, 2n mod 19, n^3 + 1 mod 20), for a modulus the terms never reach.
#ifndef FORMULA_RESIDUES_H
#define FORMULA_RESIDUES_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The cheapest a(n) = (c·x^k + d) mod m with x = n or n − 1 (n = 1 for the first given term),
// 1 <= k <= 6, every term below m <= 10000, that wraps at least once in the given terms (else
// it is a plain polynomial) and leaves four terms to spare; count terms continue it.
std::optional<Found> FitPowerResidues(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_RESIDUES_H
