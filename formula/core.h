// The core sequences of formula: arithmetic functions (φ, σ, d, μ, ω, Ω, the odd part, ...),
// the n-th prime and its kin, characteristic functions, floors (of √n, of logarithms, of n·r for
// quadratic irrationals r) and digit functions. Every one is computed here, value by value; a
// sequence matches one as a(n) = c·f(n + k) + b with an integer scale c, a shift k and a
// constant b.
#ifndef FORMULA_CORE_H
#define FORMULA_CORE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fit.h"

namespace formula {

// ⌊√v⌋, exact for 0 <= v < 2^62; 0 for v <= 0.
int64_t ISqrt(int64_t v);

// A core sequence found in the terms: a(n) = scale·f(n + shift) + slope·n + add, n = 1 for the
// first given term.
struct CoreMatch {
  int entry = 0;  // index into the catalogue
  int64_t shift = 0;
  Int scale = 1;
  Int slope = 0;  // σ(n) − n, n − φ(n), prime(n) − 2n: a linear term beside f
  Int add = 0;
  int params = 1;   // the given terms that fix it: the choice, and a scale or constant stated
  double bits = 0;  // naming the entry, the shift, the scale and the constant
};

// Number of core sequences in the catalogue.
int CoreCount();
// The stable name of entry ("totient", "sigma", "prime", "floor-sqrt").
std::string CoreName(int entry);

// The cheapest core sequence that every term follows with at least minSpare (and four) terms
// to spare: a core sequence is chosen among many, so short runs of small numbers sit in some
// of them by chance. Shifts run from the entry's first index up to 40. Empty when none fits.
std::optional<CoreMatch> MatchCore(const std::vector<Int>& a, int minSpare);

// Appends count further terms to a: kDone, or kTooLong past maxDigits digits with line ends.
Grow ExtendCore(const CoreMatch& match, std::vector<Int>& a, int64_t count, std::size_t maxDigits);

// "a(n) = φ(n + 1) − 1" and "Euler's totient φ(k), the numbers up to k prime to it".
std::string CoreText(const CoreMatch& match, const std::string& name, const std::string& var);
std::string CoreWords(const CoreMatch& match);

// μ(k) for k >= 1, for the divisor-sum transform.
int Moebius(int64_t k);
// φ(k), σ(k) and d(k) for k >= 1, for the transforms that take them as factors.
int64_t Totient(int64_t k);
int64_t DivisorSum(int64_t k);
int64_t DivisorCount(int64_t k);
// Whether k is a prime power p^e, e >= 1.
bool IsPrimePower(int64_t k);

}  // namespace formula

#endif  // FORMULA_CORE_H
