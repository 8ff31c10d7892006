// formula continues integer sequences by exact formulas (its console program: console.h).
//
// The families, tried in order of simplicity, and the first that fits every given term with
// terms to spare wins:
//   1. polynomials in n (n = 1 for the first given term) and linear recurrences, constant or
//      polynomial coefficients, plus a polynomial term: fewest parameters first; a core
//      sequence (core.h) when it costs fewer bits;
//   2. classic sequences that no such recurrence gives (primes, partitions, ...), at any offset;
//   3. the cheapest in bits of: families 1 and 2 from a later term on; one transformation,
//      then families 1 and 2 (odd- and even-placed terms apart, differences, ratios, partial
//      sums, Möbius, Euler and binomial inversion, the Euler transform from a later term,
//      convergents a(n) = q(n)·a(n−1) + a(n−2), convolution with σ, d, φ or the partition
//      numbers, the invert, weigh and necklace transforms); triangles read by rows, by a step
//      or a closed form (triangle_form.h); 2-regular sequences; linear steps modulo m; the
//      digits of 1/q; powers of n modulo m; the convergents and partial quotients of √d; digit
//      maps of n (XOR with a mask, digits read in another base); the numbers coprime to m;
//      divisor sums of a quadratic character; generating functions over factors (1 − x^k)
//      (cyclotomic.h); multiplicative functions; partitions into parts from residue classes,
//      from two classes both used, or from a named set; floors of √(An + B) and of
//      polynomials over m (floor_poly.h); eta quotients and Eisenstein series
//      (modular_forms.h); algebraic generating functions of degree 2 and 3; counts of
//      representations by quadratic forms and sums of primes; primes in a residue class;
//      rooted trees and their kin (trees.h).
// Fractions and decimals are fitted times their common denominator, or by numerators and
// denominators apart.
#ifndef FORMULA_FORMULA_H
#define FORMULA_FORMULA_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bounds.h"
#include "fit.h"
#include "formula/formula_api.h"

namespace formula {

// The integer that text states exactly: an optional "-" and decimal digits without leading
// zeros ("0", "-12"). False for anything else ("+3", "007", "-0", "1.5", "").
bool ParseInteger(const std::string& text, Int& value);

}  // namespace formula

#endif  // FORMULA_FORMULA_H
