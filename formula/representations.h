// Representation counts: a(n) = r(n)/s or r(n − 1)/s, r(k) the number of ways to write k in a
// given form: a binary quadratic form A·x² + B·xy + C·y² over all integer pairs (the theta
// series of a plane lattice, 1, 0, 2, 2, 2, 0, 2, 0, ... for 2x² + xy + 3y²), a sum of two primes
// (ordered pairs or not), two squares or two triangular numbers from 0 (unordered), a square
// and a triangular number, a run of consecutive primes, or a difference of two squares
// x² − y² with x > y >= 0. A form's counts are read along a progression as well,
// a(n) = r(m·n − j)/s (the coset of a lattice: r(3n − 2)/2 for x² + xy + y²).
#ifndef FORMULA_REPRESENTATIONS_H
#define FORMULA_REPRESENTATIONS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The catalogue's counters with s from 1, 2, 4, 6 (and for forms 1 <= m <= 8, 0 <= j <= m)
// that every term follows. The terms must hold six non-zero terms and three values at least,
// and leave four spare beyond the choice, the form's coefficients, s and m, j. Two fits that
// continue the terms apart leave the rule open: none then.
std::optional<Found> FitRepresentations(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_REPRESENTATIONS_H
