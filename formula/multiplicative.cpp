/*
 * Fits the terms as a multiplicative function of n, counted from a(1) = 1, and continues them. The
 * values at the primes come first, as a polynomial in p of degree at most 2. With that polynomial
 * fixed, several rules for a(p^e), e ≥ 2, are tried, and the cheapest that reproduces the given
 * terms is kept. One Multiplicative record carries the candidate throughout: ValueAt factors m and
 * multiplies the values of its prime powers, both to check the given terms and to compute the
 * answer. PowerText puts the same record into symbols, so a rule changed in PowerValue must change
 * there too.
 */
#include "multiplicative.h"

#include <string>
#include <utility>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int kMaxDegree = 2;
constexpr int kMaxPowerStep = 3;  // k in p^(k(e−1))
// c = num/den with |num| and den at most this: larger ones fit a(4) by chance.
constexpr int64_t kMaxSlope = 4;
constexpr int64_t kMaxTerm = int64_t{1} << 40;

// The position of each rule here is the number TryPowerRules passes to ChoiceBits for it, written
// there as a literal, so reordering the list does not move the costs.
enum class PowerRule { kScaled, kPower, kSquarefree, kSummed, kExponent, kGeometric, kFlat };

// Which fields count depends on rule: k serves kSummed and kScaled, h only kExponent. c has two
// meanings: the slope in 1 + c·(e − 1) for kScaled, the value a(p^e) itself for kFlat. Fields left
// over from another rule are not read.
struct Multiplicative {
  std::vector<Rat> g;  // a(p), lowest power of p first
  PowerRule rule = PowerRule::kScaled;
  int k = 0;
  Rat c = 0;
  std::vector<Rat> h;  // kExponent: a(p^e) = h(e), a quadratic with h(0) = 1
  int params = 0;
  double bits = 0;
};

// The prime factorisation of m >= 1 by trial division, as (p, e) pairs.
std::vector<std::pair<int64_t, int>> Factor(int64_t m) {
  // Each p is divided out completely before the next is tried, so only primes are recorded, and a
  // rest above 1 once p·p exceeds it is itself prime. 12 gives (2, 2), leaves 3 and ends with (3,
  // 1); 1 gives no pairs.
  std::vector<std::pair<int64_t, int>> out;
  for (int64_t p = 2; p * p <= m; ++p) {
    if (m % p != 0) continue;
    int e = 0;
    while (m % p == 0) m /= p, ++e;
    out.emplace_back(p, e);
  }
  if (m > 1) out.emplace_back(m, 1);
  return out;
}

Rat PolyAtRat(const std::vector<Rat>& g, int64_t p) {
  Rat v = 0;
  // Horner's scheme from the highest power down. The test j-- > 0 lets the unsigned index reach 0
  // without wrapping inside the body.
  for (std::size_t j = g.size(); j-- > 0;) v = v * p + g[j];
  return v;
}

Rat PowerValue(const Multiplicative& f, int64_t p, int e) {
  const Rat gp = PolyAtRat(f.g, p);
  // At a prime itself the polynomial decides, whatever the rule, so the rules differ only from e =
  // 2 on.
  if (e == 1) return gp;
  switch (f.rule) {
    case PowerRule::kPower:
      return Rat(boost::multiprecision::pow(Int(numerator(gp)), static_cast<unsigned>(e))) /
             Rat(boost::multiprecision::pow(Int(denominator(gp)), static_cast<unsigned>(e)));
    case PowerRule::kSquarefree:
      return 0;
    case PowerRule::kSummed: {
      // 1 + (g(p) − 1)·(1 + p^k + ... + p^(k(e−1))), as σ_k(p^e) for g(p) = p^k + 1.
      Rat sum = 0;
      for (int i = 0; i < e; ++i) {
        sum += Rat(boost::multiprecision::pow(Int(p), static_cast<unsigned>(f.k * i)));
      }
      return 1 + (gp - 1) * sum;
    }
    case PowerRule::kExponent:
      return PolyAtRat(f.h, e);
    case PowerRule::kFlat:
      return f.c;
    case PowerRule::kGeometric: {
      // Σ_{i<=e} (a(p) − 1)^i: the divisor sums of a completely multiplicative function.
      Rat sum = 0, power = 1;
      for (int i = 0; i <= e; ++i, power *= gp - 1) sum += power;
      return sum;
    }
    case PowerRule::kScaled:
      break;
  }
  // g(p)·p^(k(e−1))·(1 + c·(e − 1)). With g = 2, k = 0 and c = 1/2 this is e + 1, the number of
  // divisors of p^e.
  const Int step = boost::multiprecision::pow(Int(p), static_cast<unsigned>(f.k * (e - 1)));
  return gp * Rat(step) * (1 + f.c * (e - 1));
}

// a(m), or none when it is not an integer.
std::optional<Int> ValueAt(const Multiplicative& f, int64_t m) {
  // The empty product gives a(1) = 1. Only the finished product is tested for being an integer,
  // since fractions from different prime powers may cancel.
  Rat v = 1;
  for (const auto& [p, e] : Factor(m)) v *= PowerValue(f, p, e);
  if (denominator(v) != 1) return std::nullopt;
  return numerator(v);
}

// The polynomial of degree d through (x[i], y[i]), i <= d, lowest power first.
std::vector<Rat> Interpolate(const std::vector<int64_t>& x, const std::vector<Rat>& y, int d) {
  // Lagrange's form: each basis polynomial is 1 at its own point and 0 at the others, so the x
  // must be distinct. Through (2, 3) and (3, 4) it adds −3·(x − 3) and 4·(x − 2), giving x + 1.
  // Zero leading coefficients are dropped afterwards, so the size of the result tells its true
  // degree.
  std::vector<Rat> result(static_cast<std::size_t>(d + 1), Rat(0));
  for (int i = 0; i <= d; ++i) {
    std::vector<Rat> basis{Rat(1)};
    Rat scale = y[i];
    for (int j = 0; j <= d; ++j) {
      if (j == i) continue;
      std::vector<Rat> next(basis.size() + 1, Rat(0));
      for (std::size_t t = 0; t < basis.size(); ++t) {
        next[t + 1] += basis[t];
        next[t] -= basis[t] * x[j];
      }
      basis = std::move(next);
      scale /= Rat(x[i] - x[j]);
    }
    for (std::size_t t = 0; t < basis.size(); ++t) result[t] += basis[t] * scale;
  }
  while (result.size() > 1 && result.back() == 0) result.pop_back();
  return result;
}

bool IsPrime(int64_t m) {
  const auto f = Factor(m);
  return f.size() == 1 && f[0].second == 1;
}

// Every term m <= n that is neither 1 nor a prime agrees with f.
bool AllAgree(const Multiplicative& f, const std::vector<Int>& a) {
  // Starts at a(2), because FitMultiplicative has already required a(1) = 1. A value that is not
  // an integer counts as a mismatch.
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::optional<Int> v = ValueAt(f, static_cast<int64_t>(i + 1));
    if (!v || *v != a[i]) return false;
  }
  return true;
}

// The prime-power rules that agree with every term, the cheapest kept.
void TryPowerRules(Multiplicative f, const std::vector<Int>& a,
                   std::optional<Multiplicative>& best) {
  const Rat g2 = PolyAtRat(f.g, 2);
  // f is reused from rule to rule, so each cost is built from these saved values and not from the
  // previous rule's.
  const double base = f.bits;
  const int baseParams = f.params;
  // Several rules can describe one function; for the divisor counts, kGeometric, kSummed with k =
  // 0 and kExponent all give e + 1. On equal bits the earlier one stays.
  auto consider = [&](const Multiplicative& cand) {
    if (AllAgree(cand, a) && (!best || cand.bits < best->bits)) best = cand;
  };
  f.rule = PowerRule::kPower;
  f.bits = base + ChoiceBits(1);
  consider(f);
  f.rule = PowerRule::kSquarefree;
  f.bits = base + ChoiceBits(2);
  consider(f);
  f.rule = PowerRule::kGeometric;
  f.bits = base + ChoiceBits(5);
  consider(f);
  f.rule = PowerRule::kSummed;
  for (int k = 0; k <= kMaxPowerStep; ++k) {
    f.k = k;
    f.params = baseParams + 1;
    f.bits = base + ChoiceBits(3) + ChoiceBits(k);
    consider(f);
  }
  if (f.g.size() == 1) {
    // a(p^e) depends on e alone: a quadratic through h(0) = 1, h(1) = a(p) and h(2) = a(4).
    f.rule = PowerRule::kExponent;
    // With a(p) = 2 and a(4) = 4 this gives h(e) = (e^2 + e + 2)/2, which predicts a(8) = 7.
    f.h = Interpolate({0, 1, 2}, {Rat(1), f.g[0], Rat(a[3])}, 2);
    f.params = baseParams + 1;
    f.bits = base + ChoiceBits(4) + ParameterBits(Rat(a[3]));
    consider(f);
    // Or one value a(4) for every exponent from 2 on.
    f.rule = PowerRule::kFlat;
    f.c = Rat(a[3]);
    // params still holds baseParams + 1 from kExponent, which is right here too: a(4) is the one
    // extra term spent.
    f.bits = base + ChoiceBits(6) + ParameterBits(f.c);
    consider(f);
  }
  // kScaled solves for c by dividing by g(2), so it cannot be tried when a(2) is 0.
  if (g2 == 0) return;
  f.rule = PowerRule::kScaled;
  for (int k = 0; k <= kMaxPowerStep; ++k) {
    f.k = k;
    // Solves a(4) = g(2)·2^k·(1 + c) for c. For Euler's φ, g = p − 1 and a(4) = 2, so k = 1 gives
    // c = 0 and a(p^e) = (p − 1)·p^(e−1), while k = 0 gives c = 1 and fails at a(9), 4 instead of
    // 6.
    f.c = Rat(a[3]) / (g2 * Rat(Int(1) << k)) - 1;
    if (abs(numerator(f.c)) > kMaxSlope || denominator(f.c) > kMaxSlope) continue;
    f.params = baseParams + 1 + (f.c != 0 ? 1 : 0);
    f.bits = base + ChoiceBits(0) + ChoiceBits(k) + ParameterBits(f.c);
    consider(f);
  }
}

// A polynomial with rational coefficients in var: "p^2 + 1", "(e + 1)/2".
std::string RatPolyText(const std::vector<Rat>& coeffs, const std::string& var, bool* single) {
  // The coefficients are brought to integers over one common denominator: 1/2 and 1/2 become 1 and
  // 1 over 2. single tells the caller that the text can stand as a factor without parentheses.
  Int den = 1;
  for (const Rat& c : coeffs) den = boost::multiprecision::lcm(den, denominator(c));
  std::vector<Int> ints;
  for (const Rat& c : coeffs) ints.push_back(numerator(Rat(c * den)));
  const std::vector<Term> terms = PolynomialTerms(ints, var);
  std::string text = JoinTerms(terms, true);
  *single = terms.size() <= 1 && den == 1;
  if (den != 1) text = (terms.size() > 1 ? "(" + text + ")" : text) + "/" + den.str();
  return text;
}

// a(p^e) for e >= 2 in symbols.
std::string PowerText(const Multiplicative& f) {
  bool single = false;
  const std::string g = RatPolyText(f.g, "p", &single);
  const std::string factor = single ? g : "(" + g + ")";
  if (f.rule == PowerRule::kPower) return factor + "^e";
  if (f.rule == PowerRule::kSquarefree) return "0";
  if (f.rule == PowerRule::kExponent) return RatPolyText(f.h, "e", &single);
  if (f.rule == PowerRule::kFlat) return RatPolyText({f.c}, "p", &single);
  if (f.rule == PowerRule::kGeometric) {
    std::vector<Rat> less = f.g;
    less[0] -= 1;
    bool one = false;
    const std::string ratio = RatPolyText(less, "p", &one);
    // Only a plain p or an unsigned integer can take the exponent directly; a sign, sum, power or
    // fraction needs parentheses.
    const bool bare = ratio == "p" || ratio.find_first_not_of("0123456789") == std::string::npos;
    return "Σ_{i≤e} " + (bare ? ratio : "(" + ratio + ")") + "^i";
  }
  if (f.rule == PowerRule::kSummed) {
    bool one = false;
    std::vector<Rat> less = f.g;
    less[0] -= 1;
    const std::string step = RatPolyText(less, "p", &one);
    const std::string power = f.k == 0   ? std::string()
                              : f.k == 1 ? std::string("p^i")
                                         : "p^(" + std::to_string(f.k) + "i)";
    const std::string scale = step == "1" ? "" : (one ? step : "(" + step + ")");
    // With k = 0 the sum has e terms equal to 1, so it is written as e.
    if (f.k == 0) return "1 + " + (scale.empty() ? std::string("e") : scale + kDot + "e");
    return "1 + " + (scale.empty() ? "" : scale + kDot) + "Σ_{i<e} " + power;
  }
  // A constant a(p) goes into the factor in e: 2·(3 − e)/2 is 3 − e.
  const bool constant = f.g.size() == 1;
  std::vector<std::string> parts;
  // When a(p) is constant and c is not 0, the constant is multiplied into the factor in e below,
  // and writing it here as well would count it twice.
  if (g != "1" && !(constant && f.c != 0)) parts.push_back(factor);
  if (f.k == 1) parts.push_back("p^(e" + std::string(kMinus) + "1)");
  if (f.k > 1) {
    parts.push_back("p^(" + std::to_string(f.k) + "e" + kMinus + std::to_string(f.k) + ")");
  }
  if (f.c != 0) {
    bool one = false;
    const Rat scale = constant ? f.g[0] : Rat(1);
    // 1 + c·(e − 1) rewritten by powers of e: constant 1 − c, slope c. For a(p) = 2 and c = 1/2
    // both become 1 after scaling, hence e + 1.
    const std::string h = RatPolyText({(1 - f.c) * scale, f.c * scale}, "e", &one);
    parts.push_back(one || h.front() == '(' ? h : "(" + h + ")");
  }
  if (parts.empty()) return "1";
  if (parts.size() == 1 && parts[0] == factor) return g;
  // A lone factor needs no outer parentheses. A text such as (e + 1)/2 ends in its denominator and
  // is left as it is.
  if (parts.size() == 1 && parts[0].front() == '(' && parts[0].back() == ')') {
    return parts[0].substr(1, parts[0].size() - 2);
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : kDot) + part;
  return text;
}

}  // namespace

std::optional<Found> FitMultiplicative(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  // Twelve terms hold the primes 2, 3, 5, 7 and 11, just enough for degree 2 with two left to
  // check it. The bound also covers the fixed places read later, a[9] here and a[3] in
  // TryPowerRules.
  if (n < 12 || a[0] != 1) return std::nullopt;
  for (const Int& x : a) {
    if (abs(x) > kMaxTerm) return std::nullopt;
  }
  // A cheap refusal first: a(6) = a(2)·a(3), a(10) = a(2)·a(5).
  if (a[5] != a[1] * a[2] || a[9] != a[1] * a[4]) return std::nullopt;
  std::vector<int64_t> primes;
  std::vector<Rat> values;
  for (int64_t m = 2; m <= n; ++m) {
    if (!IsPrime(m)) continue;
    primes.push_back(m);
    values.emplace_back(a[m - 1]);
  }
  std::optional<Multiplicative> best;
  for (int d = 0; d <= kMaxDegree; ++d) {
    if (watch.Tick()) return std::nullopt;
    if (static_cast<int>(primes.size()) - (d + 1) < 2) break;
    Multiplicative f;
    // Only the first d + 1 primes fix the polynomial; the loop below tests it on the others.
    f.g = Interpolate(primes, values, d);
    bool fits = true;
    for (std::size_t i = static_cast<std::size_t>(d + 1); i < primes.size(); ++i) {
      fits = fits && PolyAtRat(f.g, primes[i]) == values[i];
    }
    if (!fits) continue;
    f.params = static_cast<int>(f.g.size());
    f.bits = kFamilyBits + kTransformBits + ChoiceBits(d);
    for (const Rat& c : f.g) f.bits += ParameterBits(c);
    TryPowerRules(f, a, best);
    break;  // a higher degree through the same primes is the same polynomial
  }
  if (!best) return std::nullopt;
  // A rule that names no prime power says nothing of a(p^e) beyond the terms: the prime powers
  // past a(4) must check it.
  if (!Accepted(best->params, best->bits, static_cast<int>(n) - best->params, LiteralBits(a), 2)) {
    return std::nullopt;
  }
  Found found;
  found.params = best->params;
  found.bits = best->bits;
  for (int64_t m = n + 1; m <= n + count; ++m) {
    if (watch.Tick()) return std::nullopt;
    // A rule that fits the given terms can still give a fraction further on; then the whole fit is
    // dropped, with no partial answer.
    const std::optional<Int> v = ValueAt(*best, m);
    if (!v) return std::nullopt;
    found.answer.emplace_back(*v);
  }
  bool single = false;
  const std::string g = RatPolyText(best->g, "p", &single);
  const std::string power = PowerText(*best);
  found.rule = "a(n) = " + std::string("Π a(p^e) over the prime powers p^e of n, a(p) = ") + g +
               ", a(p^e) = " + power + " for e ≥ 2";
  found.words =
      found.rule + ": a multiplicative function, a(mn) = a(m)" + kDot + "a(n) for coprime m and n.";
  found.tree.family = static_cast<int>(Family::kMultiplicative);
  found.tree.name = FamilyName(Family::kMultiplicative);
  found.tree.params = {{"formula", found.rule}, {"prime", g}, {"prime-power", power}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

}  // namespace formula
