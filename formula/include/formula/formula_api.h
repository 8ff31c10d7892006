// The formula engine as a library call, for a front end that asks every engine in-process.
#ifndef FORMULA_FORMULA_API_H
#define FORMULA_FORMULA_API_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/engine_result.h"

namespace formula {

// The families of formula's rule tree (engine::Rule::family), with stable names for scripts.
// The root is the family that continues the given terms; a transform has one child per
// sequence it derives (the differences, the odd- and even-placed terms, ...), whose part holds
// that sequence's terms.
enum class Family {
  kPolynomial,   // "polynomial": a polynomial in n
  kRecurrence,   // "recurrence": a linear recurrence, constant or polynomial coefficients
  kClassic,      // "classic": primes, composites, partitions, Bell, digits of π, look-and-say
  kCore,         // "core": c·f(n + k) + b for an arithmetic, floor or digit function f
  kInterleaved,  // "interleaved": the odd- and the even-placed terms apart
  kDifferences,  // "differences": a(n+1) − a(n)
  kRatios,       // "ratios": a(n+1)/a(n)
  kPartialSums,  // "partial-sums": a(1) + ... + a(n)
  kDivisorSums,  // "divisor-sums": a(n) = Σ b(d) over the divisors d of n (Möbius transform)
  kEuler,        // "euler": a is the Euler transform of b (products of 1/(1 − x^k)^b(k))
  kBinomial,     // "binomial": a(n) = Σ C(n, k)·b(k)
  kScaled,       // "scaled": fractions or decimals times a common denominator
  kQuotient,     // "quotient": numerators and denominators apart
  kTriangle,     // "triangle": a triangle T(n, k), 0 <= k <= n, read by rows
  kTwoRegular,   // "2-regular": a(2n) and a(2n+1) from a(n) and a(n+1)
  kModular,      // "modular": a(n) = (c·a(n−1) + d) mod m
  kReciprocal,   // "reciprocal-digits": the decimal digits of 1/q
  kMoebius,      // "moebius": a(n) = Σ μ(n/d)·b(d) over the divisors d of n (its divisor sums b)
  kInverseEuler,    // "inverse-euler": b is the Euler transform of a
  kSquareRoot,      // "square-root": (Σ a(n)x^n)² = Σ b(n)x^n, a's self-convolution b
  kPowerResidue,    // "power-residue": a(n) = (c·n^k + d) mod m
  kConvergents,     // "convergents": a(n) = q(n)·a(n−1) + a(n−2), q the partial quotients
  kDigitMap,        // "digit-map": n XOR c, or n's digits in base p read in base q
  kCoprime,         // "coprime": the numbers coprime to m
  kCharacterSum,    // "character-sum": c·Σ (D/d) over the divisors d of n
  kRootExpansion,   // "root-expansion": the partial quotients of √d
  kCyclotomic,      // "cyclotomic": Σ a(n)x^n = N(x)/Π (1 − x^k) over a few small parts k
  kMultiplicative,  // "multiplicative": a(mn) = a(m)·a(n), a(p) and a(p^e) from small rules
  kResidueParts,    // "residue-parts": partitions into parts from residue classes mod m
  kFloorRoot,       // "floor-root": ⌊√(A·n + B)⌋ + C or ⌊(√(A·n + B) + C)/D⌋
  kFactorRemoved,   // "factor-removed": n/gcd(n, m), or n with every factor m divided out
  kRootPowers,      // "root-powers": ⌊√d^n⌋, ⌈√d^n⌉ or the nearest integer to √d^n
  kConvolution,     // "convolution": the convolution of σ, d, φ or the partition numbers with b
  kResiduePairs,    // "residue-pairs": partitions into parts of two classes mod m, both used
  kTriangleForm,    // "triangle-form": a triangle by rows, T(n, k) a binomial form and the like
  kNamedParts,      // "named-parts": partitions into parts from a named set (squares, primes, ...)
  kFloorPoly,       // "floor-poly": ⌊(c·B(n) + e)/m⌋, B a power, binomial or falling product
  kEtaQuotient,     // "eta-quotient": Π_{d|m} Π_k (1 − x^(dk))^(e_d), shifted and scaled
  kEisenstein,      // "eisenstein": c_1·σ_k(n) + c_2·σ_k(n/2) + c_4·σ_k(n/4)
  kAlgebraic,       // "algebraic": P0(x) + P1(x)·A + P2(x)·A² (+ P3(x)·A³) = 0, A = Σ a(n)x^n
  kInvert,          // "invert": Σ a(n)x^n = 1/(1 − Σ b(n)x^n), b by the base families
  kRepresentations,  // "representations": ways to write n by a quadratic form, two primes, ...
  kProgressions,     // "progressions": the primes ≡ r (mod m), or the numbers divisible by a or b
  kTrees,            // "trees": rooted trees, trees and kin by their functional equations
  kNecklace,         // "necklace": a(n) = (1/n)·Σ_{d|n} φ(n/d)·c(d), the necklaces over c
  kWeigh,            // "weigh": 1 + Σ a(n)x^n = Π (1 + x^k)^b(k), partitions into distinct parts
};

const char* FamilyName(Family family);

}  // namespace formula

// Finds an exact formula for the given terms and continues them by count terms. Terms are
// integers, terminating decimals ("12.5") or fractions ("3/4"); answers take the terms' form
// (common/rational.h). engine is "formula". Rule: answer holds the count terms, rule the formula
// in symbols, explanation the formula and what it is in words (naming well-known sequences),
// tree the rule as data, cost and spare filled. NoRule ("no formula"): no family fits with
// terms to spare, or a term is not a number. Refused: more than 64 terms, a term of more than
// 1000 digits, more than 10000 wanted terms, or an answer of more than 1 MiB. Thread-safe.
engine::Result FormulaSolve(const std::vector<std::string>& terms, int32_t count);

// The same within a time limit, looked at before each family and inside the long fits: once it
// has passed (or is cancelled) the call returns GaveUp with no answer, explanation "stopped at
// the time limit after trying K of N families". An unlimited deadline gives the call above.
engine::Result FormulaSolve(const std::vector<std::string>& terms, int32_t count,
                            const engine::Deadline& deadline);

#endif  // FORMULA_FORMULA_API_H
