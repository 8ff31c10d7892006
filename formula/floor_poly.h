// Floors of a polynomial over a small modulus: a(n) = ⌊(c·B(n) + e)/m⌋ for one basis polynomial
// B, a power (n+s)^k, a binomial C(n+s, k) or a falling product (n+s)(n+s−1)···(n+s−k+1), as in
// ⌊n(n−1)(n−2)/11⌋, ⌊C(n−1, 5)/5⌋, ⌊3n^2/7⌋ or round((n+2)^2/9). They are quasi-polynomials
// whose period shows only in the remainders: the cyclotomic family states them as a long
// numerator over (1 − x)^k·(1 − x^m), this one in four small numbers.
#ifndef FORMULA_FLOOR_POLY_H
#define FORMULA_FLOOR_POLY_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// Powers of degree 1 to 4 with s from −3 to 3; binomials and falling products of degree 2 to 6
// with s from −1 to 2; m from 2 to 64 (to the terms less two for degree 1), c >= 1 prime to
// m, and e above −m and below m: e = 0 (the floor), m − 1 (rounded up) and ⌊m/2⌋ (rounded to
// the nearest) cost least. The terms must be non-negative, take five values at least and
// leave four spare; the rule must take less than half the bits of the terms, beyond degree 1
// the terms must pin c/m down to less than 2/m^2, and no fit within two bits of it may
// continue the terms otherwise.
std::optional<Found> FitFloorPoly(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_FLOOR_POLY_H
