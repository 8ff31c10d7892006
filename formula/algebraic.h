// Sequences whose generating function is algebraic of degree 2 or 3: with
// A(x) = Σ a(n)x^n (x^0 for the first given term),
//   P0(x) + P1(x)·A + P2(x)·A² (+ P3(x)·A³) = 0
// for integer polynomials Pk of degree up to 2, as the Catalan, Motzkin and Schröder numbers
// and their kin (A = 1 + x·A² for the Catalan numbers), ternary trees (A = 1 + x·A³) and the
// same equations with other starting terms.
#ifndef FORMULA_ALGEBRAIC_H
#define FORMULA_ALGEBRAIC_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The equation of least degree in A, then in x, that the terms fix exactly (one equation up to
// scale), with the first term as a parameter beside its coefficients and three given terms to
// spare. Every later term must follow from the earlier ones (the equation's derivative in A is
// not 0 at x = 0) and the continuation must stay in the integers.
std::optional<Found> FitAlgebraic(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_ALGEBRAIC_H
