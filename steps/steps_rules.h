// The rule grammar of steps for one sequence of numbers: a step applied to the previous term,
// whose operand is a constant or a simple sequence, with one, two or three steps taking turns;
// or the sequence itself being a named one (constant, squares, cubes, primes, alternating).
// Letters are alphabet positions 1 to 26 and compare modulo 26 (wrap-around past Z).
//
// The grammar is written once for two kinds of number: integers (Int), for whole numbers,
// letters and digit runs, and exact rationals (Rational), for terms written as decimals or
// fractions. Sequences that only integers have (squares, cubes, primes, odd numbers) fit
// rationals only where every target is whole; a division is exact whenever the divisor is not 0.
//
// Every rule has a cost in bits, its description length, in the shared coding (common/bits.h):
// each choice it makes is paid for with a prefix code (the common choice short, the rare one
// long), each integer with IntegerBits and each fraction with FractionBits. The search keeps the
// cheapest rule that reproduces the terms.
#ifndef STEPS_STEPS_RULES_H
#define STEPS_STEPS_RULES_H

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/rational.h"

namespace steps {

using Int = engine::BigInt;
using Rational = engine::Rational;

// 0 for plain integers, 26 for alphabet positions.
constexpr int kLetters = 26;

// Generated values are kept below this many bits (about 2400 decimal digits); a rule whose
// continuation grows past it is not used. Steps like ×n or ×2^n grow without end.
constexpr unsigned kMaxValueBits = 8000;

// Bits to state the number v in the shared coding: engine::IntegerBits for an integer of any
// size, engine::FractionBits (numerator, then denominator less one) for a fraction.
double ValueBits(const Int& v);
double ValueBits(const Rational& v);

// A sequence of operands o(0), o(1), ... (k counts the steps that use it).
enum class Family { kConst, kNatural, kArith, kSquares, kOdd, kPrimes, kGeom, kCubes, kAlternate };

template <class T>
struct BasicOperand {
  Family family = Family::kConst;
  // const: the value; natural: o(0); arith, geom, alternate: o(0); squares, cubes, primes, odd:
  // the index of o(0) (squares 1 means 1², primes 1 means 2, odd 2 means 3).
  T a = 0;
  // arith: the difference; geom: the ratio; alternate: o(1); squares, cubes, primes: the sign.
  T b = 0;
};

// o(k) of op; false when it cannot be given (beyond the table of primes).
template <class T>
bool OperandAt(const BasicOperand<T>& op, int64_t k, T& value);
// Description length of op in bits, and the number of its free values.
template <class T>
double OperandCost(const BasicOperand<T>& op);
template <class T>
int OperandParams(const BasicOperand<T>& op);

// Fits family to the targets t (modulo mod when mod is not 0); false when it does not fit.
// Every family but a constant needs two targets at least, alternation three.
template <class T>
bool FitOperand(const std::vector<T>& t, int mod, Family family, BasicOperand<T>& out);

// How a step turns a term into the next.
enum class Op { kAdd, kMul, kDiv, kMulAdd, kSquareAdd };

template <class T>
struct BasicStep {
  Op op = Op::kAdd;
  BasicOperand<T> mult;  // kMul, kDiv (the divisor), kMulAdd
  BasicOperand<T> add;   // kAdd, kMulAdd, kSquareAdd (the term squared, then this added)
};

// A rule for one sequence of numbers.
template <class T>
struct BasicComponentRule {
  bool direct = false;              // the terms are the operand sequence `seq` itself
  BasicOperand<T> seq;              // direct
  T start = 0;                      // steps: the first term
  std::vector<BasicStep<T>> steps;  // steps: 1, 2 or 3 steps taking turns
  double cost = 0;                  // bits
  int params = 0;                   // free values fixed by the terms
  std::vector<T> values;  // the given terms followed by the continuation (1..26 for letters)
};

using Operand = BasicOperand<Int>;
using Step = BasicStep<Int>;
using ComponentRule = BasicComponentRule<Int>;

// Bits to name the step kind op (letters only move by +, which costs nothing to say).
double OpBits(Op op, int mod);

// The cheapest rule that reproduces x (modulo mod) and leaves at least one given term beyond
// its free values; it is continued to `total` terms. nonNegative keeps every value >= 0 (digit
// runs inside a term cannot carry a sign). Only rules cheaper than bound count. False when none
// fits, or when deadline (if given) passes before every candidate was tried.
template <class T>
bool FitComponent(const std::vector<T>& x, int mod, bool nonNegative, std::size_t total,
                  BasicComponentRule<T>& best,
                  double bound = std::numeric_limits<double>::infinity(),
                  const engine::Deadline* deadline = nullptr);

// The value of a step from `from` for the k-th use of step; false when it has none (a division
// that is not exact, a missing prime).
template <class T>
bool ApplyStep(const BasicStep<T>& step, int64_t k, const T& from, T& to);

// Reduces v to the alphabet position 1..26.
Int ToLetter(const Int& v);

// The representative of a letter move v in (-13, 13]: a step of 25 is a step of -1. Plain
// numbers (mod 0) are returned as they are.
Int LetterMove(const Int& v, int mod);
inline Rational LetterMove(const Rational& v, int /*mod*/) { return v; }

// The grammar is compiled for these two kinds of number.
extern template bool OperandAt(const BasicOperand<Int>&, int64_t, Int&);
extern template bool OperandAt(const BasicOperand<Rational>&, int64_t, Rational&);
extern template double OperandCost(const BasicOperand<Int>&);
extern template double OperandCost(const BasicOperand<Rational>&);
extern template int OperandParams(const BasicOperand<Int>&);
extern template int OperandParams(const BasicOperand<Rational>&);
extern template bool FitOperand(const std::vector<Int>&, int, Family, BasicOperand<Int>&);
extern template bool FitOperand(const std::vector<Rational>&, int, Family, BasicOperand<Rational>&);
extern template bool FitComponent(const std::vector<Int>&, int, bool, std::size_t,
                                  BasicComponentRule<Int>&, double, const engine::Deadline*);
extern template bool FitComponent(const std::vector<Rational>&, int, bool, std::size_t,
                                  BasicComponentRule<Rational>&, double, const engine::Deadline*);
extern template bool ApplyStep(const BasicStep<Int>&, int64_t, const Int&, Int&);
extern template bool ApplyStep(const BasicStep<Rational>&, int64_t, const Rational&, Rational&);

}  // namespace steps

#endif  // STEPS_STEPS_RULES_H
