// Triangles read by rows whose cells have a closed form with a few small integer parameters:
// a binomial with linear arguments C(a·n + b·k + c, d·n + e·k + f), maybe times C(n, k) and a
// ratio of two linear forms, as in C(2n − k, n), the ballot numbers (k + 2)/(n + 2)·C(2n + 1 −
// k, n − k) or C(n, k)·C(n + k + 2, k)/(k + 1); the Gaussian binomials [n, k]_q; and the floors
// ⌊(n + c)/(k + d)⌋. Rows from n = 0 (1, 2, 3, ... terms) or from n = 1 (2, 3, 4, ...); a
// plain binomial also in rows of ⌊n/2⌋ + 1 cells (C(n + 1, 2k + 1)) or 2n + 1 cells (C(2n, k)).
#ifndef FORMULA_TRIANGLE_FORM_H
#define FORMULA_TRIANGLE_FORM_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The cheapest form that gives every term, with four terms to spare beyond its non-zero
// parameters; ten terms at least, none negative, four values at least. A form nearly as cheap
// that continues the terms otherwise leaves the rule open: none then.
std::optional<Found> FitTriangleForm(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_TRIANGLE_FORM_H
