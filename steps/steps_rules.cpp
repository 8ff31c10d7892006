// The rule grammar for one sequence: operand families, steps and their fitting.
#include "steps_rules.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "common/bits.h"

namespace steps {

namespace {

// The first primes; operand sequences of primes start within the table and run on in it. The
// table is filled once on first use (thread-safe) and never changes.
const std::vector<int>& Primes() {
  static const std::vector<int> primes = [] {
    constexpr int kLimit = 20000;  // a little over 2200 primes
    std::vector<bool> composite(kLimit + 1, false);
    std::vector<int> found;
    for (int i = 2; i <= kLimit; ++i) {
      if (composite[i]) continue;
      found.push_back(i);
      for (int j = i * 2; j <= kLimit; j += i) composite[j] = true;
    }
    return found;
  }();
  return primes;
}

// Equal as numbers, or as alphabet positions when mod is not 0 (letters are always integers).
bool Same(const Int& a, const Int& b, int mod) {
  if (mod == 0) return a == b;
  const Int d = (a - b) % mod;
  return d == 0;
}
bool Same(const Rational& a, const Rational& b, int /*mod*/) { return a == b; }

// The representative of v in (-mod/2, mod/2]: a letter step of 25 is a step of -1.
Int Rep(const Int& v, int mod) {
  if (mod == 0) return v;
  Int r = v % mod;
  if (r < 0) r += mod;
  if (r > mod / 2) r -= mod;
  return r;
}
Rational Rep(const Rational& v, int /*mod*/) { return v; }

template <class T>
T Abs(const T& v) {
  return v < 0 ? T(-v) : v;
}

// True when a / b is exact: b divides a for integers, b is not 0 for rationals.
bool Divides(const Int& b, const Int& a) { return b != 0 && a % b == 0; }
bool Divides(const Rational& b, const Rational& /*a*/) { return b != 0; }

// v as an integer; false when it is a proper fraction.
bool Whole(const Int& v, Int& out) {
  out = v;
  return true;
}
bool Whole(const Rational& v, Int& out) {
  if (boost::multiprecision::denominator(v) != 1) return false;
  out = boost::multiprecision::numerator(v);
  return true;
}

// Values past kMaxValueBits (a fraction by its numerator or denominator) are not generated.
bool TooLarge(const Int& v) {
  return v != 0 && boost::multiprecision::msb(Abs(v)) >= kMaxValueBits;
}
bool TooLarge(const Rational& v) {
  return TooLarge(Int(boost::multiprecision::numerator(v))) ||
         TooLarge(Int(boost::multiprecision::denominator(v)));
}

// log2(|v|+1) for an integer of any size; beyond what a double holds the bit length is close
// enough.
double Log2OfMagnitudePlusOne(const Int& v) {
  const Int m = Abs(v) + 1;
  const unsigned top = boost::multiprecision::msb(m);
  return top < 1000 ? std::log2(m.convert_to<double>()) : static_cast<double>(top);
}

// Largest r with r^e <= v, for v >= 0.
Int Root(const Int& v, int e) {
  if (e == 2) return boost::multiprecision::sqrt(v);
  Int lo = 0;
  Int hi = Int(1) << (boost::multiprecision::msb(v + 1) / 3 + 2);
  while (lo < hi) {
    const Int mid = (lo + hi + 1) / 2;
    if (mid * mid * mid <= v) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

template <class T>
bool Fits(const std::vector<T>& t, int mod, const BasicOperand<T>& op) {
  T v;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (!OperandAt(op, static_cast<int64_t>(k), v) || !Same(v, t[k], mod)) return false;
  }
  return true;
}

// Squares or cubes (e = 2, 3) through t[0] when the targets are plain integers.
// t[0] reduced to 0..mod-1, for a quick test of a candidate's first value in plain ints.
int FirstResidue(const std::vector<Int>& t, int mod) {
  Int r = t[0] % mod;
  if (r < 0) r += mod;
  return r.convert_to<int>();
}

int Residue(long long v, int mod) { return static_cast<int>(((v % mod) + mod) % mod); }

template <class T>
bool FitPower(const std::vector<T>& t, int mod, int e, BasicOperand<T>& out) {
  if constexpr (std::is_same_v<T, Int>) {
    if (mod != 0) {
      // Only a start whose first value matches is checked in full.
      const int first = FirstResidue(t, mod);
      for (int s = 1; s <= mod; ++s) {
        const long long power = e == 2 ? s * s : s * s * s;
        for (int sign : {1, -1}) {
          if (Residue(sign * power, mod) != first) continue;
          out.a = s;
          out.b = sign;
          if (Fits(t, mod, out)) return true;
        }
      }
      return false;
    }
  }
  Int first;
  if (!Whole(t[0], first)) return false;
  const Int m = Abs(first);
  const Int r = Root(m, e);
  if (boost::multiprecision::pow(r, static_cast<unsigned>(e)) != m) return false;
  out.a = T(r);
  out.b = first < 0 ? -1 : 1;
  return Fits(t, mod, out);
}

template <class T>
bool FitPrimes(const std::vector<T>& t, int mod, BasicOperand<T>& out) {
  const std::vector<int>& primes = Primes();
  if constexpr (std::is_same_v<T, Int>) {
    if (mod != 0) {
      const int first = FirstResidue(t, mod);
      for (int s = 1; s <= 30; ++s) {
        for (int sign : {1, -1}) {
          if (Residue(sign * primes[s - 1], mod) != first) continue;
          out.a = s;
          out.b = sign;
          if (Fits(t, mod, out)) return true;
        }
      }
      return false;
    }
  }
  Int first;
  if (!Whole(t[0], first)) return false;
  const Int m = Abs(first);
  if (m > primes.back()) return false;
  const int target = m.convert_to<int>();
  const auto it = std::lower_bound(primes.begin(), primes.end(), target);
  if (it == primes.end() || *it != target) return false;
  out.a = static_cast<int>(it - primes.begin()) + 1;
  out.b = first < 0 ? -1 : 1;
  return Fits(t, mod, out);
}

}  // namespace

double ValueBits(const Int& v) { return engine::IntegerBitsFromLog2(Log2OfMagnitudePlusOne(v)); }

// As engine::FractionBits: the numerator, then the denominator less one.
double ValueBits(const Rational& v) {
  const Int denominator = boost::multiprecision::denominator(v);
  return ValueBits(Int(boost::multiprecision::numerator(v))) + ValueBits(Int(denominator - 1));
}

Int LetterMove(const Int& v, int mod) { return Rep(v, mod); }

Int ToLetter(const Int& v) {
  Int r = (v - 1) % kLetters;
  if (r < 0) r += kLetters;
  return r + 1;
}

template <class T>
bool OperandAt(const BasicOperand<T>& op, int64_t k, T& value) {
  switch (op.family) {
    case Family::kConst:
      value = op.a;
      return true;
    case Family::kNatural:
      value = op.a + k;
      return true;
    case Family::kArith:
      value = op.a + op.b * k;
      return true;
    case Family::kGeom:
      if constexpr (std::is_same_v<T, Int>) {
        value = op.a * boost::multiprecision::pow(op.b, static_cast<unsigned>(k));
      } else {
        const Int n = boost::multiprecision::numerator(op.b);
        const Int d = boost::multiprecision::denominator(op.b);
        const unsigned e = static_cast<unsigned>(k);
        value = op.a * T(boost::multiprecision::pow(n, e), boost::multiprecision::pow(d, e));
      }
      return true;
    case Family::kSquares:
      value = op.b * (op.a + k) * (op.a + k);
      return true;
    case Family::kCubes:
      value = op.b * (op.a + k) * (op.a + k) * (op.a + k);
      return true;
    case Family::kPrimes: {
      const std::vector<int>& primes = Primes();
      Int first;
      if (!Whole(op.a, first)) return false;
      const Int index = first - 1 + k;
      if (index < 0 || index >= static_cast<int64_t>(primes.size())) return false;
      value = op.b * primes[index.convert_to<std::size_t>()];
      return true;
    }
    case Family::kOdd:
      value = 2 * (op.a + k) - 1;
      return true;
    case Family::kAlternate:
      value = k % 2 == 0 ? op.a : op.b;
      return true;
  }
  return false;
}

// The family is named by a prefix code: a constant costs 1 bit, the counting numbers and
// arithmetic sequences 3, squares and odd numbers 4, primes, doubling-like sequences, cubes and
// alternation 5 (the code lengths sum to exactly one choice). The values each family fixes are
// paid for with ValueBits; a named sequence pays for how far from its first member it starts
// (1², the first prime and 1 cost least) and one bit for its sign. So +3, +5, +7 reads as the
// odd numbers from 3 (7 bits) rather than the primes from 3 (9 bits).
template <class T>
double OperandCost(const BasicOperand<T>& op) {
  switch (op.family) {
    case Family::kConst:
      return 1 + ValueBits(op.a);
    case Family::kNatural:
      return 3 + ValueBits(op.a);
    case Family::kArith:
      return 3 + ValueBits(op.a) + ValueBits(op.b);
    case Family::kSquares:
      return 4 + ValueBits(T(op.a - 1)) + 1;
    case Family::kOdd:
      return 4 + ValueBits(T(op.a - 1));
    case Family::kPrimes:
      return 5 + ValueBits(T(op.a - 1)) + 1;
    case Family::kGeom:
      return 5 + ValueBits(op.a) + ValueBits(op.b);
    case Family::kCubes:
      return 5 + ValueBits(T(op.a - 1)) + 1;
    case Family::kAlternate:
      return 5 + ValueBits(op.a) + ValueBits(op.b);
  }
  return 0;
}

template <class T>
int OperandParams(const BasicOperand<T>& op) {
  switch (op.family) {
    case Family::kArith:
    case Family::kGeom:
    case Family::kAlternate:
      return 2;
    default:
      return 1;
  }
}

template <class T>
bool FitOperand(const std::vector<T>& t, int mod, Family family, BasicOperand<T>& out) {
  if (t.empty()) return false;
  if (family != Family::kConst && t.size() < 2) return false;
  out = BasicOperand<T>();
  out.family = family;
  switch (family) {
    case Family::kConst:
      out.a = Rep(t[0], mod);
      break;
    case Family::kNatural:
      out.a = Rep(t[0], mod);
      break;
    case Family::kArith:
      out.a = Rep(t[0], mod);
      out.b = Rep(T(t[1] - t[0]), mod);
      if (out.b == 0) return false;
      break;
    case Family::kGeom:
      if (mod != 0 || !Divides(t[0], t[1])) return false;
      out.a = t[0];
      out.b = t[1] / t[0];
      if (out.b == 0 || out.b == 1) return false;
      break;
    case Family::kSquares:
      return FitPower(t, mod, 2, out);
    case Family::kCubes:
      return FitPower(t, mod, 3, out);
    case Family::kPrimes:
      return FitPrimes(t, mod, out);
    case Family::kOdd: {
      // Positive odd numbers only; a falling run of odd numbers is an arithmetic sequence.
      Int first;
      if (!Whole(t[0], first)) return false;
      if (mod != 0) first = (first % mod + mod) % mod;
      if (first <= 0 || first % 2 == 0) return false;
      out.a = T((first + 1) / 2);
      break;
    }
    case Family::kAlternate:
      if (t.size() < 3) return false;
      out.a = Rep(t[0], mod);
      out.b = Rep(t[1], mod);
      if (Same(out.a, out.b, mod)) return false;
      break;
  }
  return Fits(t, mod, out);
}

template <class T>
bool ApplyStep(const BasicStep<T>& step, int64_t k, const T& from, T& to) {
  T m;
  T a;
  switch (step.op) {
    case Op::kAdd:
      if (!OperandAt(step.add, k, a)) return false;
      to = from + a;
      return true;
    case Op::kMul:
      if (!OperandAt(step.mult, k, m)) return false;
      to = from * m;
      return true;
    case Op::kDiv:
      if (!OperandAt(step.mult, k, m) || !Divides(m, from)) return false;
      to = from / m;
      return true;
    case Op::kMulAdd:
      if (!OperandAt(step.mult, k, m) || !OperandAt(step.add, k, a)) return false;
      to = from * m + a;
      return true;
    case Op::kSquareAdd:
      if (!OperandAt(step.add, k, a)) return false;
      to = from * from + a;
      return true;
  }
  return false;
}

namespace {

const Family kAllFamilies[] = {Family::kConst,   Family::kNatural, Family::kArith,
                               Family::kSquares, Family::kOdd,     Family::kPrimes,
                               Family::kGeom,    Family::kCubes,   Family::kAlternate};

// The multipliers tried with ×m+a: exam series multiply by small numbers or by the counting
// numbers; the added part is then fitted.
template <class T>
std::vector<BasicOperand<T>> MultiplierCandidates() {
  std::vector<BasicOperand<T>> out;
  for (int c = -3; c <= 10; ++c) {
    if (c == 0 || c == 1) continue;
    BasicOperand<T> op;
    op.a = c;
    out.push_back(op);
  }
  for (int s = 0; s <= 5; ++s) {
    BasicOperand<T> op;
    op.family = Family::kNatural;
    op.a = s;
    out.push_back(op);
  }
  return out;
}

template <class T>
struct StepOption {
  BasicStep<T> step;
  double cost = 0;
  int params = 0;
};

// The least a family can cost: its code and the cheapest values it can hold.
double FamilyMinBits(Family f) {
  switch (f) {
    case Family::kConst:
      return 2;
    case Family::kNatural:
      return 4;
    case Family::kOdd:
      return 5;
    case Family::kSquares:
      return 6;
    case Family::kArith:
    case Family::kPrimes:
    case Family::kCubes:
    case Family::kAlternate:
      return 7;
    case Family::kGeom:
      return 9;
  }
  return 0;
}

// The search for the cheapest step from each from[k] to to[k]: each kind of step derives the
// operand values it needs and tries every family on them, keeping the cheapest in best. A
// candidate whose least possible cost is not below the best found (or the bound) is not fitted
// at all, which gives the same choice with less work.
template <class T>
class StepSearch {
 public:
  StepSearch(const std::vector<T>& from, const std::vector<T>& to, int mod, double bound,
             StepOption<T>& best)
      : from_(from), to_(to), mod_(mod), bound_(bound), best_(best), n_(from.size()) {}

  bool found() const { return found_; }

  // to = from + operand.
  void Add() {
    std::vector<T> t(n_);
    for (std::size_t i = 0; i < n_; ++i) t[i] = to_[i] - from_[i];
    TryFamilies(t, Step(Op::kAdd), true, OpBits(Op::kAdd, mod_), 0);
  }

  // to = from × operand, when every from divides its to.
  void Multiply() {
    if (!Worth(OpBits(Op::kMul, mod_) + LeastFamily())) return;
    for (std::size_t i = 0; i < n_; ++i) {
      if (!Divides(from_[i], to_[i])) return;
    }
    std::vector<T> t(n_);
    for (std::size_t i = 0; i < n_; ++i) t[i] = to_[i] / from_[i];
    TryFamilies(t, Step(Op::kMul), false, OpBits(Op::kMul, mod_), 0);
  }

  // to = from ÷ operand, when every to divides its from (none 0).
  void Divide() {
    if (!Worth(OpBits(Op::kDiv, mod_) + LeastFamily())) return;
    for (std::size_t i = 0; i < n_; ++i) {
      if (from_[i] == 0 || !Divides(to_[i], from_[i])) return;
    }
    std::vector<T> t(n_);
    for (std::size_t i = 0; i < n_; ++i) t[i] = from_[i] / to_[i];
    TryFamilies(t, Step(Op::kDiv), false, OpBits(Op::kDiv, mod_), 0);
  }

  // to = from × m + operand, for each candidate multiplier m.
  void MultiplyAdd() {
    static const std::vector<BasicOperand<T>> multipliers = MultiplierCandidates<T>();
    std::vector<T> t(n_);
    for (const BasicOperand<T>& m : multipliers) {
      const double bits = OpBits(Op::kMulAdd, mod_) + OperandCost(m);
      if (!Worth(bits + LeastFamily()) || !AddedPartMayFit(m)) continue;
      T mk;
      for (std::size_t i = 0; i < n_; ++i) {
        OperandAt(m, static_cast<int64_t>(i), mk);
        t[i] = to_[i] - mk * from_[i];
      }
      // Nothing added is a plain ×, which is cheaper to say.
      if (std::all_of(t.begin(), t.end(), [](const T& v) { return v == 0; })) continue;
      BasicStep<T> s = Step(Op::kMulAdd);
      s.mult = m;
      TryFamilies(t, s, true, bits, OperandParams(m));
    }
  }

  // to = from² + operand.
  void SquareAdd() {
    if (!Worth(OpBits(Op::kSquareAdd, mod_) + LeastFamily())) return;
    std::vector<T> t(n_);
    for (std::size_t i = 0; i < n_; ++i) t[i] = to_[i] - from_[i] * from_[i];
    TryFamilies(t, Step(Op::kSquareAdd), true, OpBits(Op::kSquareAdd, mod_), 0);
  }

 private:
  static BasicStep<T> Step(Op op) {
    BasicStep<T> s;
    s.op = op;
    return s;
  }
  static double LeastFamily() { return FamilyMinBits(Family::kConst); }

  // Whether a candidate that costs at least least can still win.
  bool Worth(double least) const { return least < (found_ ? best_.cost : bound_); }

  // Most multipliers leave added parts that no family fits: the first three tell.
  bool AddedPartMayFit(const BasicOperand<T>& m) const {
    if (n_ <= 3) return true;
    std::vector<T> prefix(3);
    T mk;
    for (std::size_t i = 0; i < 3; ++i) {
      OperandAt(m, static_cast<int64_t>(i), mk);
      prefix[i] = to_[i] - mk * from_[i];
    }
    BasicOperand<T> probe;
    return std::any_of(std::begin(kAllFamilies), std::end(kAllFamilies),
                       [&](Family f) { return FitOperand(prefix, mod_, f, probe); });
  }

  // Fits every family to the operand values t of the step base (the added operand when
  // intoAdd, else the multiplying one), which costs bits and fixes params values before it.
  void TryFamilies(const std::vector<T>& t, const BasicStep<T>& base, bool intoAdd, double bits,
                   int params) {
    for (Family f : kAllFamilies) {
      if (!Worth(bits + FamilyMinBits(f))) continue;
      BasicOperand<T> op;
      if (!FitOperand(t, mod_, f, op)) continue;
      // Each step must predict at least one of its uses beyond the values it fixes: two
      // steps taking turns with two uses each cannot both be arithmetic sequences.
      if (params + OperandParams(op) >= static_cast<int>(n_)) continue;
      const double cost = bits + OperandCost(op);
      if (!Worth(cost)) continue;
      best_.step = base;
      (intoAdd ? best_.step.add : best_.step.mult) = op;
      best_.cost = cost;
      best_.params = params + OperandParams(op);
      found_ = true;
    }
  }

  const std::vector<T>& from_;
  const std::vector<T>& to_;
  const int mod_;
  const double bound_;
  StepOption<T>& best_;
  const std::size_t n_;
  bool found_ = false;
};

// The cheapest step (kind and operand) that turns each from[k] into to[k]; among equal costs the
// first in the order +, ×, ÷, ×m+a, square+a and in family order. Letters (mod not 0) only add.
template <class T>
bool BestStep(const std::vector<T>& from, const std::vector<T>& to, int mod, double bound,
              StepOption<T>& best) {
  StepSearch<T> search(from, to, mod, bound, best);
  search.Add();
  if (mod != 0) return search.found();
  search.Multiply();
  search.Divide();
  search.MultiplyAdd();
  search.SquareAdd();
  return search.found();
}

// Continues a rule from its first term to total terms; false when a step has no value, a
// value leaves the allowed range, or the given terms are not reproduced.
template <class T>
bool Generate(const std::vector<T>& x, int mod, bool nonNegative, std::size_t total,
              const BasicComponentRule<T>& rule, std::vector<T>& values) {
  values.assign(total, T(0));
  for (std::size_t i = 0; i < total; ++i) {
    T v;
    if (rule.direct) {
      if (!OperandAt(rule.seq, static_cast<int64_t>(i), v)) return false;
    } else if (i == 0) {
      v = rule.start;
    } else {
      const std::size_t p = rule.steps.size();
      if (!ApplyStep(rule.steps[(i - 1) % p], static_cast<int64_t>((i - 1) / p), values[i - 1],
                     v)) {
        return false;
      }
    }
    if constexpr (std::is_same_v<T, Int>) {
      if (mod != 0) v = ToLetter(v);
    }
    if (nonNegative && v < 0) return false;
    if (TooLarge(v)) return false;
    if (i < x.size() && !Same(v, x[i], mod)) return false;
    values[i] = v;
  }
  return true;
}

}  // namespace

template <class T>
bool FitComponent(const std::vector<T>& x, int mod, bool nonNegative, std::size_t total,
                  BasicComponentRule<T>& best, double bound, const engine::Deadline* deadline) {
  const std::size_t n = x.size();
  // Each candidate costs from microseconds to milliseconds (long exact numbers).
  auto late = [&] { return deadline != nullptr && deadline->Passed(); };
  bool found = false;
  auto limit = [&] { return found ? best.cost : bound; };
  auto consider = [&](BasicComponentRule<T>& rule) {
    // A rule must predict at least one given term beyond the values it fixes.
    if (static_cast<int>(n) - rule.params < 1) return;
    if (rule.cost >= limit()) return;
    if (!Generate(x, mod, nonNegative, total, rule, rule.values)) return;
    best = rule;
    found = true;
  };

  // The terms are a named sequence themselves: 1 bit says so, then the family.
  for (Family f : {Family::kConst, Family::kSquares, Family::kOdd, Family::kPrimes, Family::kCubes,
                   Family::kAlternate}) {
    if (mod != 0 && f != Family::kConst && f != Family::kAlternate) continue;
    if (late()) return false;
    BasicComponentRule<T> rule;
    rule.direct = true;
    if (!FitOperand(x, mod, f, rule.seq)) continue;
    rule.cost = 1 + OperandCost(rule.seq);
    rule.params = OperandParams(rule.seq);
    consider(rule);
  }

  // Steps from term to term: 1 bit says so, then how many steps take turns (one: 1 bit; two or
  // three: 2 bits each), the first term, and each step.
  for (std::size_t p = 1; p <= 3 && p + 1 <= n; ++p) {
    BasicComponentRule<T> rule;
    rule.start = x[0];
    rule.cost = 1 + (p == 1 ? 1 : 2) + (mod != 0 ? engine::LetterBits() : ValueBits(x[0]));
    rule.params = 1;
    // Every step costs at least its kind and the cheapest constant: skip what cannot win.
    const double leastStep = OpBits(Op::kAdd, mod) + FamilyMinBits(Family::kConst);
    bool ok = rule.cost + static_cast<double>(p) * leastStep < limit();
    for (std::size_t s = 0; s < p && ok; ++s) {
      if (late()) return false;
      std::vector<T> from;
      std::vector<T> to;
      for (std::size_t i = s; i + 1 < n; i += p) {
        from.push_back(x[i]);
        to.push_back(x[i + 1]);
      }
      StepOption<T> pick;
      ok = BestStep(from, to, mod, limit() - rule.cost, pick);
      if (!ok) break;
      rule.steps.push_back(pick.step);
      rule.cost += pick.cost;
      rule.params += pick.params;
      ok = rule.cost < limit();
    }
    if (ok) consider(rule);
  }
  return found;
}

// Prefix code of the step kind for plain numbers: + costs 1 bit, × 2, ×m+a 3, ÷ and the square
// plus a constant 4 each. Letters only move by +, which costs nothing to say.
double OpBits(Op op, int mod) {
  if (mod != 0) return 0;
  switch (op) {
    case Op::kAdd:
      return 1;
    case Op::kMul:
      return 2;
    case Op::kMulAdd:
      return 3;
    default:
      return 4;
  }
}

template bool OperandAt(const BasicOperand<Int>&, int64_t, Int&);
template bool OperandAt(const BasicOperand<Rational>&, int64_t, Rational&);
template double OperandCost(const BasicOperand<Int>&);
template double OperandCost(const BasicOperand<Rational>&);
template int OperandParams(const BasicOperand<Int>&);
template int OperandParams(const BasicOperand<Rational>&);
template bool FitOperand(const std::vector<Int>&, int, Family, BasicOperand<Int>&);
template bool FitOperand(const std::vector<Rational>&, int, Family, BasicOperand<Rational>&);
template bool FitComponent(const std::vector<Int>&, int, bool, std::size_t,
                           BasicComponentRule<Int>&, double, const engine::Deadline*);
template bool FitComponent(const std::vector<Rational>&, int, bool, std::size_t,
                           BasicComponentRule<Rational>&, double, const engine::Deadline*);
template bool ApplyStep(const BasicStep<Int>&, int64_t, const Int&, Int&);
template bool ApplyStep(const BasicStep<Rational>&, int64_t, const Rational&, Rational&);

}  // namespace steps
