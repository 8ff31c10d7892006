// Multiplicative functions beyond the catalogue: a(mn) = a(m)·a(n) for coprime m and n, with
// a(p) a polynomial g(p) in the prime p and the prime powers
//   a(p^e) = g(p)·p^(k(e−1))·(1 + c·(e − 1))   (k from 0 to 3, c a small fraction),
//   a(p^e) = 1 + (g(p) − 1)·(1 + p^k + ... + p^(k(e−1)))   (k from 0 to 3),
//   a(p^e) = h(e), a quadratic in e through 1, a(p) and a(4) when a(p) is a constant,
//   a(p^e) = g(p)^e (completely multiplicative), or a(p^e) = 0 for e >= 2.
// They take in Dedekind's ψ and its powers (p^e + p^(e−1)), Jordan's totients, n·rad(n),
// n·d(n) ((e + 1)·p^e), the sum of the squarefree divisors, the product of the exponents and
// divisor sums of p^e's powers such as Σ φ(d)² over the divisors d of n.
#ifndef FORMULA_MULTIPLICATIVE_H
#define FORMULA_MULTIPLICATIVE_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// The terms are a(1), a(2), ... with a(1) = 1, twelve at least. g is fitted to the first
// primes with two more to spare, the prime-power rule to a(4) and checked on the other prime
// powers (two at least), and every other term is the product of its prime powers' values.
std::optional<Found> FitMultiplicative(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_MULTIPLICATIVE_H
