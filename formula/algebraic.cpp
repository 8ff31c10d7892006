#include "algebraic.h"

#include <algorithm>
#include <string>
#include <utility>

#include "bounds.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int kLeastSpare = 3;
// The transforms that need every earlier term for each new one stop at this many.
constexpr int64_t kMaxGrown = 2000;

// The equations tried, fewest parameters first: the degree in A, and the degree in x of every
// coefficient.
struct EquationShape {
  int power = 2;
  int degree = 1;
  int Unknowns() const { return (power + 1) * (degree + 1); }
  // The coefficients up to scale, and the first term.
  int Params() const { return Unknowns(); }
};

const EquationShape kShapes[] = {{2, 1}, {3, 1}, {2, 2}, {3, 2}};

// A^0 .. A^power, each to n coefficients.
std::vector<std::vector<Int>> Powers(const std::vector<Int>& a, int power) {
  const std::size_t n = a.size();
  std::vector<std::vector<Int>> p{std::vector<Int>(n, Int(0))};
  p[0][0] = 1;
  for (int k = 1; k <= power; ++k) {
    std::vector<Int> next(n, Int(0));
    for (std::size_t i = 0; i < n; ++i) {
      if (a[i] == 0) continue;
      for (std::size_t j = 0; i + j < n; ++j) next[i + j] += a[i] * p[k - 1][j];
    }
    p.push_back(std::move(next));
  }
  return p;
}

// The factor of unknown (k, j), the coefficient of x^j in Pk, at x^m of the equation.
const Int& Entry(const std::vector<std::vector<Int>>& powers, int k, int j, int m) {
  static const Int zero = 0;
  return m >= j ? powers[k][m - j] : zero;
}

// The one equation of the shape up to scale, as integers without a common factor, unknown
// (k, j) at k·(degree + 1) + j; empty when the terms fix none or several.
std::optional<std::vector<Int>> SolveShape(const std::vector<std::vector<Int>>& powers,
                                           const EquationShape& s, int n) {
  const int cols = s.Unknowns();
  std::vector<std::vector<uint64_t>> mod(n, std::vector<uint64_t>(cols));
  std::vector<std::vector<Rat>> m(n, std::vector<Rat>(cols));
  for (int r = 0; r < n; ++r) {
    for (int k = 0; k <= s.power; ++k) {
      for (int j = 0; j <= s.degree; ++j) {
        const Int& v = Entry(powers, k, j, r);
        mod[r][k * (s.degree + 1) + j] = ResidueModPrime(v);
        m[r][k * (s.degree + 1) + j] = Rat(v);
      }
    }
  }
  if (RankModPrime(mod, cols) != cols - 1) return std::nullopt;
  return IntegerKernel(m, cols);
}

// A fitted equation: coefficient polynomials p[k] (lowest power first).
struct Equation {
  EquationShape shape;
  std::vector<std::vector<Int>> p;
  Int slope;  // the derivative in A at x = 0: a(m) = −(the rest of x^m's coefficient)/slope
};

std::optional<Equation> MakeEquation(const EquationShape& s, std::vector<Int> ints, const Int& a0) {
  Equation e;
  e.shape = s;
  for (int k = 0; k <= s.power; ++k) {
    e.p.emplace_back(ints.begin() + k * (s.degree + 1), ints.begin() + (k + 1) * (s.degree + 1));
  }
  const auto zero = [](const std::vector<Int>& p) {
    return std::all_of(p.begin(), p.end(), [](const Int& v) { return v == 0; });
  };
  // The stated degree in A is the real one: a smaller one is tried on its own.
  if (zero(e.p[s.power])) return std::nullopt;
  Int power = 1;  // a0^(k−1)
  e.slope = 0;
  for (int k = 1; k <= s.power; ++k, power *= a0) e.slope += k * e.p[k][0] * power;
  if (e.slope == 0) return std::nullopt;
  // The top power of A with its highest power of x positive, so the equation reads from it.
  const std::vector<Int>& top = e.p[s.power];
  const auto high = std::find_if(top.rbegin(), top.rend(), [](const Int& v) { return v != 0; });
  if (*high < 0) {
    for (std::vector<Int>& q : e.p) {
      for (Int& v : q) v = -v;
    }
    e.slope = -e.slope;
  }
  return e;
}

}  // namespace

namespace {

// Appends count terms that the equation gives after a; false when one leaves the integers or
// the watch stops it.
bool Extend(const Equation& e, std::vector<Int>& a, int64_t count, bool& tooLong, Watch& watch) {
  const int power = e.shape.power;
  std::vector<std::vector<Int>> powers = Powers(a, power);
  std::vector<Int> lift{Int(0)};  // k·a0^(k−1): how a(m) enters A^k at x^m
  for (int k = 1; k <= power; ++k) lift.push_back(k * boost::multiprecision::pow(a[0], k - 1));
  std::size_t digits = 0;
  for (int64_t step = 0; step < count; ++step) {
    if (watch.Tick()) return false;
    const auto m = static_cast<int>(a.size());
    a.push_back(0);
    for (int k = 1; k <= power; ++k) {
      Int v = 0;
      if (k > 1) {
        for (int i = 0; i < m; ++i) v += a[i] * powers[k - 1][m - i];
      }
      powers[k].push_back(v);
    }
    powers[0].push_back(0);
    Int rest = 0;
    for (int k = 0; k <= power; ++k) {
      for (int j = 0; j <= e.shape.degree && j <= m; ++j) rest += e.p[k][j] * powers[k][m - j];
    }
    if (rest % e.slope != 0) return false;
    a[m] = -rest / e.slope;
    for (int k = 1; k <= power; ++k) powers[k][m] += lift[k] * a[m];
    digits += DigitCount(a[m]) + 1;
    if (digits > kMaxAnswerDigits) {
      tooLong = true;
      return true;
    }
  }
  return true;
}

std::string PowerText(int k) {
  static const char* const kPowers[] = {"", "A", "A\xC2\xB2", "A\xC2\xB3"};
  return kPowers[k];
}

// "x·A² − A + 1 = 0", the highest power of A first.
std::string EquationText(const Equation& e) {
  std::vector<Term> terms;
  for (int k = e.shape.power; k >= 0; --k) {
    std::vector<Int> poly = e.p[k];
    std::vector<Term> parts = PolynomialTerms(poly, "x");
    if (parts.empty()) continue;
    if (k == 0) {
      terms.insert(terms.end(), parts.begin(), parts.end());
      continue;
    }
    Term term;
    term.negative = parts[0].negative;
    if (parts.size() == 1) {
      term.text = parts[0].text == "1" ? PowerText(k) : parts[0].text + kDot + PowerText(k);
    } else {
      if (term.negative) {
        for (Int& v : poly) v = -v;
      }
      term.text = "(" + JoinTerms(PolynomialTerms(poly, "x"), false) + ")" + kDot + PowerText(k);
    }
    terms.push_back(term);
  }
  return JoinTerms(terms, true) + " = 0";
}

double EquationBits(const Equation& e, const Int& a0) {
  double bits = kFamilyBits + ChoiceBits(e.shape.power) + ChoiceBits(e.shape.degree);
  for (const std::vector<Int>& p : e.p) {
    for (const Int& v : p) bits += ParameterBits(Rat(v));
  }
  return bits + ParameterBits(Rat(a0));
}

Found MakeFound(const Equation& e, const std::vector<Int>& a, std::vector<Int> grown,
                bool tooLong) {
  Found found;
  found.params = e.shape.Params();
  found.bits = EquationBits(e, a[0]);
  const std::string degree = e.shape.power == 2 ? "quadratic" : "cubic";
  found.rule =
      "A = a(1) + a(2)·x + a(3)·x^2 + …: " + EquationText(e) + ", a(1) = " + SignedText(a[0]);
  found.words = found.rule + ": the generating function solves a " + degree +
                " equation whose coefficients are polynomials in x of degree up to " +
                std::to_string(e.shape.degree) + ".";
  found.answer.assign(grown.begin() + static_cast<std::ptrdiff_t>(a.size()), grown.end());
  found.tooLong = tooLong;
  found.tree.family = static_cast<int>(Family::kAlgebraic);
  found.tree.name = FamilyName(Family::kAlgebraic);
  found.tree.params = {{"formula", found.rule},
                       {"power", std::to_string(e.shape.power)},
                       {"degree", std::to_string(e.shape.degree)}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(a.size()) - found.params;
  return found;
}

}  // namespace

std::optional<Found> FitAlgebraic(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int n = static_cast<int>(a.size());
  if (count > kMaxGrown) return std::nullopt;
  const std::vector<std::vector<Int>> powers = Powers(a, 3);
  for (const EquationShape& s : kShapes) {
    if (n - s.Params() < kLeastSpare) continue;
    if (watch.Tick()) return std::nullopt;
    std::optional<std::vector<Int>> ints = SolveShape(powers, s, n);
    if (!ints) continue;
    const std::optional<Equation> e = MakeEquation(s, std::move(*ints), a[0]);
    if (!e) continue;
    std::vector<Int> grown = a;
    bool tooLong = false;
    if (!Extend(*e, grown, std::max<int64_t>(count, 3), tooLong, watch)) continue;
    if (static_cast<int64_t>(grown.size()) > n + count) grown.resize(n + count);
    return MakeFound(*e, a, std::move(grown), tooLong);
  }
  return std::nullopt;
}

}  // namespace formula
