// Two kinds of modular-form coefficients.
//
// Eta quotients: Σ a(n)x^n = c·x^s·Π_{d|m} Π_k (1 − x^(dk))^(e_d), a product of the Euler
// products of x^d over the divisors d of a level m, with small integer exponents. Theta series
// of sums of squares and of triangular numbers, and partitions into parts with a few divisor
// rules, are of this kind. The exponent of (1 − x^k) is the sum of e_d over the divisors d of
// gcd(k, m), so the fit reads the Euler transform of the terms and takes its Möbius inverse:
// the e_d, which must vanish off the divisors of m.
//
// Eisenstein series: a(n) = c_1·σ_k(n) + c_2·σ_k(n/2) + c_4·σ_k(n/4) for n >= 1, σ_k(x) = 0
// when x is not an integer, the first term a(0) or a(1). Theta series of the lattices whose
// counts are divisor sums (1 + 48·σ_3(n) + 192·σ_3(n/2), ...) and sign-twisted divisor sums
// ((−1)^n·σ_k(n) is such a sum) are of this kind.
#ifndef FORMULA_MODULAR_FORMS_H
#define FORMULA_MODULAR_FORMS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The least level m whose divisors are all seen among the exponents, with five exponents to
// spare; at most two leading zeros (the shift s), and the terms read in x^g when only every
// g-th one is non-zero.
std::optional<Found> FitEtaQuotient(const std::vector<Int>& a, int64_t count, Watch& watch);

// The weight k from 0 to 11 fixed by a(3), with four terms to spare.
std::optional<Found> FitEisenstein(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_MODULAR_FORMS_H
