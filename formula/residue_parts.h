// Partitions into parts from a few residue classes: Σ a(n)x^n = Π (1 − x^k)^(−1) over the
// k >= 1 with k mod m in a set S (parts not ≡ 0, ±3 mod 7, ...). The terms a(0), a(1), ...
// are the Euler transform of the indicator of S, whose period shows less than twice in
// fifteen terms, too seldom for a periodic fit of the indicator on its own. Exponents from −2
// to 3 that depend on k mod m alone are taken as well.
#ifndef FORMULA_RESIDUE_PARTS_H
#define FORMULA_RESIDUE_PARTS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The indicator's least period m, from 5 to 8, with six values of it to spare beyond its first
// period.
std::optional<Found> FitResidueParts(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_RESIDUE_PARTS_H
