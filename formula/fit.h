// The exact fitting of formula: polynomials in n, and linear relations between neighbouring
// terms whose coefficients are polynomials in n. Every number is an exact big integer or
// rational; nothing here uses floating point except the cost figures, which only rank rules.
//
// Positions: n = 1 for the first given term, so a sequence a holds a(1), a(2), ... a(N).
#ifndef FORMULA_FIT_H
#define FORMULA_FIT_H

#include <boost/multiprecision/cpp_int.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formula {

using Int = boost::multiprecision::cpp_int;
using Rat = boost::multiprecision::cpp_rational;

// Whether a rule fitted with params free parameters, leaving spare given terms unused, is
// taken rather than passed over as interpolation. Two spare terms always do: a chance fit then
// needs two unrelated numbers to agree. One spare term does for a rule of at most two
// parameters (a constant, a step, a ratio: a tiny family, and three-term puzzles are common
// for it), or for a rule stated in less than half the bits that the terms take one by one
// (n^3 + 1 for 2, 9, 28, 65, 126): a fit by chance has coefficients about as long as the terms
// it was fitted to (a quadratic-plus-ratio rule through 2, 3, 5, 7, 11, 13 takes 0.8 of them).
// minSpare (0 to 2) raises the floor, for rules on transformed terms.
bool Accepted(int params, double bits, int spare, double termBits, int minSpare);

// Solves m·x = rhs exactly when it has one solution (each row: the unknowns' factors, then the
// right side); empty otherwise, with deficient set when the rows leave an unknown open.
std::optional<std::vector<Rat>> SolveExactly(std::vector<std::vector<Rat>> m, int unknowns,
                                             bool* deficient = nullptr);

// The quick rank test of the exact searches: v reduced modulo a prime near 2^61, and the rank of
// a matrix of such residues (the matrix is overwritten). A rank there is at most the rank over
// the rationals, and equal to it but for rare primes.
uint64_t ResidueModPrime(const Int& v);
int RankModPrime(std::vector<std::vector<uint64_t>>& m, int cols);

// The one solution up to scale of m·x = 0 (m is overwritten), as integers without a common
// factor; empty when the solutions are not exactly a line.
std::optional<std::vector<Int>> IntegerKernel(std::vector<std::vector<Rat>>& m, int cols);

// The bits the terms take when stated one by one, each as a parameter.
double LiteralBits(const std::vector<Int>& a);

// Bits to state an integer or rational parameter v in the shared coding (common/bits.h): its
// numerator as an integer, and its denominator less one.
double ParameterBits(const Rat& v);
// Bits to state a small non-negative structural choice (a degree, an order), as an integer.
double ChoiceBits(int v);

// The integer polynomial p (lowest power first) at n.
Int PolyAt(const std::vector<Int>& p, int64_t n);

// A polynomial in n with rational coefficients, lowest power first.
struct Polynomial {
  std::vector<Rat> coeffs;
  int params = 0;   // degree + 1
  double bits = 0;  // ChoiceBits(degree) + the bits of every coefficient
};

// Fits the polynomial of least degree to every term, with at least one term (and at least
// minSpare) beyond the degree + 1 that fix it. Empty when no degree fits so.
std::optional<Polynomial> FitPolynomial(const std::vector<Int>& a, int minSpare);

// p(n), exactly. REQUIRES: p holds integer values at every integer n (true of a fitted one).
Int EvaluateAt(const Polynomial& p, int64_t n);

// The shape of a relation
//   P0(n)·a(n) = P1(n)·a(n−1) + ... + Pr(n)·a(n−r) + Q(n)
// with deg P0 = leadDegree, deg Pi <= coefDegree (i >= 1) and deg Q <= extraDegree (-1: no Q).
struct Shape {
  int order = 1;
  int leadDegree = 0;
  int coefDegree = 0;
  int extraDegree = -1;

  // Unknown coefficients, one of which is fixed by scale.
  int Unknowns() const { return (leadDegree + 1) + order * (coefDegree + 1) + (extraDegree + 1); }
  // Free parameters: the coefficients but one, and the order's starting terms.
  int Params() const { return Unknowns() - 1 + order; }
  bool ConstantCoefficients() const { return leadDegree == 0 && coefDegree == 0; }
};

// The shapes tried, cheapest first (fewest parameters; on a tie constant coefficients first).
// Orders up to 5 with constant coefficients and a polynomial term up to degree 2; orders up to
// 2 with coefficients of degree up to 2 otherwise. These cover the puzzle families (powers,
// Fibonacci-like sums, factorials, double factorials, Catalan-like ratios, derangements)
// while every shape stays one small linear system.
const std::vector<Shape>& Shapes();

// A relation fitted to a sequence: integer coefficients without a common factor, P0's leading
// one positive. p[i] holds Pi's coefficients, lowest power first.
struct Relation {
  Shape shape;
  std::vector<std::vector<Int>> p;
  std::vector<Int> q;
  int params = 0;
  // Given positions where a coefficient Pi (i >= 1) vanishes: their equations check fewer
  // terms, so they count as no spare terms.
  int blind = 0;
  double bits = 0;  // the shape's choices, the coefficients as stated and the starting terms
};

// The terms a relation is fitted to, with what every shape's quick test needs of them,
// computed once.
struct Sequence {
  explicit Sequence(const std::vector<Int>& terms);
  const std::vector<Int>& a;
  std::vector<uint64_t> residues;  // each term mod a prime near 2^61
};

// Fits the relation of the given shape to every term with at least one term (and at least
// minSpare) beyond its parameters. Empty when the terms do not fix exactly one relation of
// that shape, when P0 vanishes at a given position, or when the last coefficient is zero (a shorter
// order).
std::optional<Relation> FitRelation(const Sequence& seq, const Shape& shape, int minSpare);

// The sparse relations a(n) = a(n−p) + c and a(n) = c·a(n−p) for a period p beyond the
// shapes above (up to the terms less three): "numbers that are 1 or 7 mod 30" and the like.
// Parameters: the p starting terms and c. Empty when none fits with at least minSpare (and
// three) terms to spare.
std::optional<Relation> FitQuasiPeriodic(const std::vector<Int>& a, int minSpare);

// How extending a sequence by its rule went.
enum class Grow {
  kDone,     // every wanted term appended
  kBroken,   // the rule gives no integer term somewhere (P0 vanishes, or a fraction)
  kTooLong,  // the terms would pass the digit bound
};

// Appends count terms that rel gives after a, stopping when the appended terms would pass
// maxDigits decimal digits with a line end each (a is then partly extended).
Grow ExtendRelation(const Relation& rel, std::vector<Int>& a, int64_t count, std::size_t maxDigits);
// The same for a polynomial.
Grow ExtendPolynomial(const Polynomial& p, std::vector<Int>& a, int64_t count,
                      std::size_t maxDigits);

// Texts, with "·" for products and "−" for minus: name and var name the sequence and position,
// such as "a" and "n".
std::string PolynomialText(const Polynomial& p, const std::string& name, const std::string& var);
std::string RelationText(const Relation& rel, const std::string& name, const std::string& var);
std::string RelationWords(const Relation& rel);

// The decimal digits of v without its sign, or one more: a cheap bound from its bit length.
std::size_t DigitCount(const Int& v);

}  // namespace formula

#endif  // FORMULA_FIT_H
