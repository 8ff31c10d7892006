// The rule grammar of steps for one sequence of integers: a step applied to the previous term,
// whose operand is a constant or a simple sequence, with one, two or three steps taking turns;
// or the sequence itself being a named one (constant, squares, cubes, primes, alternating).
// Letters are alphabet positions 1 to 26 and compare modulo 26 (wrap-around past Z).
//
// Every rule has a cost in bits, its description length: each choice it makes is paid for with
// a prefix code (the common choice short, the rare one long) and each integer v it fixes with
// about 2*log2(|v|+1)+1 bits. The search keeps the cheapest rule that reproduces the terms.
#ifndef STEPS_STEPS_RULES_H
#define STEPS_STEPS_RULES_H

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace steps {

using Int = boost::multiprecision::cpp_int;

// 0 for plain integers, 26 for alphabet positions.
constexpr int kLetters = 26;

// Generated values are kept below this many bits (about 2400 decimal digits); a rule whose
// continuation grows past it is not used. Steps like ×n or ×2^n grow without end.
constexpr unsigned kMaxValueBits = 8000;

// Bits to state the integer v: 2*log2(|v|+1)+1, the simplicity prior's price of an operand.
double IntBits(const Int& v);
// Bits to state one letter outright.
double LetterBits();

// A sequence of operands o(0), o(1), ... (k counts the steps that use it).
enum class Family { kConst, kNatural, kArith, kSquares, kOdd, kPrimes, kGeom, kCubes, kAlternate };

struct Operand {
  Family family = Family::kConst;
  // const: the value; natural: o(0); arith, geom, alternate: o(0); squares, cubes, primes, odd:
  // the index of o(0) (squares 1 means 1², primes 1 means 2, odd 2 means 3).
  Int a = 0;
  // arith: the difference; geom: the ratio; alternate: o(1); squares, cubes, primes: the sign.
  Int b = 0;
};

// o(k) of op; false when it cannot be given (beyond the table of primes).
bool OperandAt(const Operand& op, int64_t k, Int& value);
// Description length of op in bits, and the number of its free values.
double OperandCost(const Operand& op);
int OperandParams(const Operand& op);

// Fits family to the targets t (modulo mod when mod is not 0); false when it does not fit.
// Every family but a constant needs two targets at least, alternation three.
bool FitOperand(const std::vector<Int>& t, int mod, Family family, Operand& out);

// How a step turns a term into the next.
enum class Op { kAdd, kMul, kDiv, kMulAdd, kSquareAdd };

struct Step {
  Op op = Op::kAdd;
  Operand mult;  // kMul, kDiv (the divisor), kMulAdd
  Operand add;   // kAdd, kMulAdd, kSquareAdd (the term squared, then this added)
};

// A rule for one sequence of integers.
struct ComponentRule {
  bool direct = false;      // the terms are the operand sequence `seq` itself
  Operand seq;              // direct
  Int start = 0;            // steps: the first term
  std::vector<Step> steps;  // steps: 1, 2 or 3 steps taking turns
  double cost = 0;          // bits
  int params = 0;           // free values fixed by the terms
  std::vector<Int> values;  // the given terms followed by the continuation (1..26 for letters)
};

// The cheapest rule that reproduces x (modulo mod) and leaves at least one given term beyond
// its free values; it is continued to `total` terms. nonNegative keeps every value >= 0 (digit
// runs inside a term cannot carry a sign). Only rules cheaper than bound count. False when none
// fits.
bool FitComponent(const std::vector<Int>& x, int mod, bool nonNegative, std::size_t total,
                  ComponentRule& best, double bound = std::numeric_limits<double>::infinity());

// The value of a step from `from` for the k-th use of step; false when it has none (a division
// that is not exact, a missing prime).
bool ApplyStep(const Step& step, int64_t k, const Int& from, Int& to);

// Reduces v to the alphabet position 1..26.
Int ToLetter(const Int& v);

// Symbolic and verbal forms (see steps.cpp for how they combine).
std::string OperandSymbol(const Operand& op);
std::string StepText(const Step& step, int64_t k, int mod);
std::string IntText(const Int& v);  // with a typographic minus, for words

}  // namespace steps

#endif  // STEPS_STEPS_RULES_H
