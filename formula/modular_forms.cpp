#include "modular_forms.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "bounds.h"
#include "common/bits.h"
#include "core.h"
#include "formula/formula_api.h"
#include "series.h"
#include "text.h"

namespace formula {

namespace {

// Measured on known sequences: a longer shift is a count of partitions with a least part,
// whose exponents look periodic in the first terms and then are not.
constexpr int64_t kMaxShift = 2;
constexpr int64_t kEtaMinSpare = 5;
// Theta series take exponents up to a few dozen; larger ones are another product's.
constexpr int64_t kMaxEtaExponent = 64;
// Each new term takes every earlier one: longer answers are left to other families.
constexpr int64_t kMostCount = 2000;
constexpr int64_t kMinTerms = 10;

struct Eta {
  int64_t shift = 0;  // leading zeros
  int64_t step = 1;   // the terms are a series in x^step
  int64_t level = 1;
  Int scale = 1;
  std::vector<int64_t> divisors;  // of level
  std::vector<int64_t> exps;      // the exponent of Π_k (1 − x^(dk)) for each divisor d
  int spare = 0;
  double bits = 0;
};

std::vector<int64_t> DivisorsOf(int64_t m) {
  std::vector<int64_t> out;
  for (int64_t d = 1; d <= m; ++d) {
    if (m % d == 0) out.push_back(d);
  }
  return out;
}

// The shift, step and scale of the terms and the series u they leave, or none.
std::optional<std::vector<Int>> Reduce(const std::vector<Int>& a, Eta& eta) {
  const auto n = static_cast<int64_t>(a.size());
  while (eta.shift < n && a[eta.shift] == 0) ++eta.shift;
  if (eta.shift > kMaxShift) return std::nullopt;
  eta.scale = a[eta.shift];
  int64_t step = 0;
  for (int64_t i = eta.shift + 1; i < n; ++i) {
    if (a[i] == 0) continue;
    if (a[i] % eta.scale != 0) return std::nullopt;
    step = std::gcd(step, i - eta.shift);
  }
  if (step == 0) return std::nullopt;  // c·x^s alone
  eta.step = step;
  std::vector<Int> u;
  for (int64_t i = eta.shift; i < n; i += step) u.push_back(a[i] / eta.scale);
  return u;
}

// The level and its exponents from the Möbius inverse r of b: e_d = −r(d).
bool FindLevel(const std::vector<Int>& b, Eta& eta) {
  const auto known = static_cast<int64_t>(b.size());  // b(k) at b[k − 1]
  std::vector<int64_t> r(static_cast<std::size_t>(known + 1), 0);
  for (int64_t d = 1; d <= known; ++d) {
    Int v = 0;
    for (int64_t e = 1; e <= d; ++e) {
      if (d % e == 0) v += Moebius(d / e) * b[e - 1];
    }
    if (abs(v) > kMaxEtaExponent) return false;
    r[d] = v.convert_to<int64_t>();
    if (r[d] != 0) eta.level = eta.level / std::gcd(eta.level, d) * d;
    // Every divisor of the level is seen, so each exponent is known.
    if (eta.level > known) return false;
  }
  if (std::all_of(r.begin(), r.end(), [](int64_t x) { return x == 0; })) return false;
  eta.divisors = DivisorsOf(eta.level);
  for (int64_t d : eta.divisors) eta.exps.push_back(-r[d]);
  eta.spare = static_cast<int>(known - static_cast<int64_t>(eta.divisors.size()));
  return true;
}

// u(0..last) from the exponents.
std::vector<Int> EtaSeries(const Eta& eta, int64_t last, Watch& watch) {
  // b(k) = −Σ e_d over the divisors d of gcd(k, level); c(k) = Σ_{d|k} d·b(d).
  std::vector<Int> b(static_cast<std::size_t>(last + 1), Int(0));
  for (int64_t k = 1; k <= last; ++k) {
    for (std::size_t i = 0; i < eta.divisors.size(); ++i) {
      if (k % eta.divisors[i] == 0) b[k] -= eta.exps[i];
    }
  }
  std::vector<Int> c(static_cast<std::size_t>(last + 1), Int(0));
  for (int64_t d = 1; d <= last; ++d) {
    if (b[d] == 0) continue;
    for (int64_t k = d; k <= last; k += d) c[k] += d * b[d];
  }
  std::vector<Int> u(1, Int(1));
  for (int64_t j = 1; j <= last; ++j) {
    if (watch.Tick()) return {};
    Int v = 0;
    for (int64_t k = 1; k <= j; ++k) v += c[k] * u[j - k];
    u.push_back(v / j);
  }
  return u;
}

std::string EtaText(const Eta& eta) {
  std::string text = "Σ a(n)x^n = ";
  if (eta.scale != 1) text += SignedText(eta.scale) + kDot;
  if (eta.shift == 1) text += "x" + std::string(kDot);
  if (eta.shift > 1) text += "x^" + std::to_string(eta.shift) + kDot;
  text += "Π_k ";
  bool first = true;
  for (std::size_t i = 0; i < eta.divisors.size(); ++i) {
    if (eta.exps[i] == 0) continue;
    const int64_t d = eta.divisors[i] * eta.step;
    const std::string power = d == 1 ? "x^k" : "x^(" + std::to_string(d) + "k)";
    text += (first ? "" : kDot) + std::string("(1 ") + kMinus + " " + power + ")";
    if (eta.exps[i] < 0) text += "^(" + SignedText(eta.exps[i]) + ")";
    if (eta.exps[i] > 1) text += "^" + SignedText(eta.exps[i]);
    first = false;
  }
  return text;
}

void DescribeEta(const Eta& eta, int64_t n, Found& found) {
  found.rule = EtaText(eta);
  found.words = found.rule + ": an eta quotient of level " + std::to_string(eta.level) +
                ", a product of powers of the Euler products Π_k (1 " + kMinus +
                " x^(dk)) over the divisors d of " + std::to_string(eta.level) + ".";
  std::string list;
  for (std::size_t i = 0; i < eta.divisors.size(); ++i) {
    list += (i ? ", " : "") + std::to_string(eta.divisors[i]) + ": " + SignedText(eta.exps[i]);
  }
  found.tree.family = static_cast<int>(Family::kEtaQuotient);
  found.tree.name = FamilyName(Family::kEtaQuotient);
  found.tree.params = {{"formula", found.rule},
                       {"level", std::to_string(eta.level)},
                       {"exponents", list},
                       {"scale", eta.scale.str()},
                       {"shift", std::to_string(eta.shift)},
                       {"step", std::to_string(eta.step)}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
}

}  // namespace

std::optional<Found> FitEtaQuotient(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < kMinTerms || count > kMostCount || watch.Tick()) return std::nullopt;
  Eta eta;
  const std::optional<std::vector<Int>> u = Reduce(a, eta);
  if (!u || static_cast<int64_t>(u->size()) <= kEtaMinSpare + 1) return std::nullopt;
  const std::optional<std::vector<Int>> b = EulerExponents(*u);
  if (!b || !FindLevel(*b, eta) || eta.spare < kEtaMinSpare) return std::nullopt;
  // A level of 1 or 2 alone is the Euler transform of a constant or alternating exponent,
  // which that family names (partitions into distinct parts, ...).
  if (eta.level <= 2 && eta.shift == 0 && eta.step == 1 && eta.scale == 1) return std::nullopt;
  eta.bits = kFamilyBits + kTransformBits + engine::IntegerBits(eta.level) +
             ChoiceBits(static_cast<int>(eta.shift)) + ChoiceBits(static_cast<int>(eta.step - 1));
  for (int64_t e : eta.exps) eta.bits += engine::IntegerBits(e);
  if (eta.scale != 1) eta.bits += ParameterBits(Rat(eta.scale));
  Found found;
  found.params = static_cast<int>(n) - eta.spare;
  found.bits = eta.bits;
  if (!Accepted(found.params, found.bits, eta.spare, LiteralBits(a), 2)) return std::nullopt;
  const int64_t last = (n + count - 1 - eta.shift) / eta.step;
  const std::vector<Int> series = EtaSeries(eta, last, watch);
  if (watch.Stopped() || static_cast<int64_t>(series.size()) <= last) return std::nullopt;
  // A scale of many digits makes every term as long: the answer stops at the digit bound.
  std::size_t digits = 0;
  for (int64_t t = n; t < n + count && !found.tooLong; ++t) {
    const bool on = (t - eta.shift) % eta.step == 0;
    const Int v = on ? Int(eta.scale * series[(t - eta.shift) / eta.step]) : Int(0);
    digits += DigitCount(v) + 1;
    found.tooLong = digits > kMaxAnswerDigits;
    if (!found.tooLong) found.answer.emplace_back(v);
  }
  DescribeEta(eta, n, found);
  return found;
}

namespace {

constexpr int kMaxWeight = 11;
constexpr int64_t kEisensteinMinSpare = 4;

struct Eisenstein {
  int k = 0;
  int offset = 0;  // 0: the first term is a(0), free; 1: it is a(1)
  Int zero = 0;    // a(0)
  Int c1 = 0, c2 = 0, c4 = 0;
  int params = 0;
  double bits = 0;
};

// σ_k(m) for m >= 1.
Int Sigma(int k, int64_t m) {
  Int s = 0;
  for (int64_t d = 1; d * d <= m; ++d) {
    if (m % d != 0) continue;
    s += boost::multiprecision::pow(Int(d), static_cast<unsigned>(k));
    if (d * d != m) s += boost::multiprecision::pow(Int(m / d), static_cast<unsigned>(k));
  }
  return s;
}

Int EisensteinAt(const Eisenstein& e, int64_t m) {
  Int v = e.c1 * Sigma(e.k, m);
  if (m % 2 == 0 && e.c2 != 0) v += e.c2 * Sigma(e.k, m / 2);
  if (m % 4 == 0 && e.c4 != 0) v += e.c4 * Sigma(e.k, m / 4);
  return v;
}

// The series of weight k through v(1), v(2), v(4) that every v(m) follows, or none.
std::optional<Eisenstein> FitWeight(const std::vector<Int>& v, int k, int offset) {
  Eisenstein e;
  e.k = k;
  e.offset = offset;
  e.zero = offset == 0 ? v[0] : Int(0);
  e.c1 = v[1];
  if (e.c1 == 0 || v[3] != e.c1 * Sigma(k, 3)) return std::nullopt;
  e.c2 = v[2] - e.c1 * Sigma(k, 2);
  e.c4 = v[4] - e.c1 * Sigma(k, 4) - e.c2 * Sigma(k, 2);
  for (std::size_t m = 5; m < v.size(); ++m) {
    if (EisensteinAt(e, static_cast<int64_t>(m)) != v[m]) return std::nullopt;
  }
  const int level = e.c4 != 0 ? 2 : (e.c2 != 0 ? 1 : 0);
  // c·σ_k(n) alone is the divisor sums of c·n^k, which that family names.
  if (level == 0 && offset == 1) return std::nullopt;
  e.params = 2 + level + (offset == 0 ? 1 : 0);
  e.bits = kFamilyBits + kTransformBits + ChoiceBits(k) + ChoiceBits(level) + ChoiceBits(offset) +
           ParameterBits(Rat(e.c1));
  if (level >= 1) e.bits += ParameterBits(Rat(e.c2));
  if (level >= 2) e.bits += ParameterBits(Rat(e.c4));
  if (offset == 0) e.bits += ParameterBits(Rat(e.zero));
  return e;
}

std::string EisensteinText(const Eisenstein& e) {
  const std::string sigma = "σ_" + std::to_string(e.k);
  std::vector<Term> terms;
  const std::pair<const Int*, std::string> parts[] = {
      {&e.c1, "(n)"}, {&e.c2, "(n/2)"}, {&e.c4, "(n/4)"}};
  for (const auto& [c, arg] : parts) {
    if (*c == 0) continue;
    const Int size = abs(*c);
    terms.push_back({*c < 0, (size == 1 ? "" : size.str() + kDot) + sigma + arg});
  }
  std::string text = "a(n) = " + JoinTerms(terms, true) + " for n ≥ 1";
  if (e.offset == 0) text += ", a(0) = " + SignedText(e.zero);
  if (e.c2 != 0 || e.c4 != 0) text += ", " + sigma + "(x) = 0 unless x is an integer";
  return text;
}

}  // namespace

std::optional<Found> FitEisenstein(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < kMinTerms || count > kMostCount || watch.Tick()) return std::nullopt;
  std::optional<Eisenstein> best;
  for (int offset = 0; offset <= 1; ++offset) {
    // v[m] = a(m); v[0] is a(0) when the terms open with it.
    std::vector<Int> v(1, offset == 0 ? a[0] : Int(0));
    for (int64_t i = 1 - offset; i < n; ++i) v.push_back(a[i]);
    for (int k = 0; k <= kMaxWeight; ++k) {
      if (watch.Tick()) return std::nullopt;
      std::optional<Eisenstein> e = FitWeight(v, k, offset);
      if (!e) continue;
      if (!best || e->bits < best->bits) best = e;
    }
  }
  if (!best || n - best->params < kEisensteinMinSpare) return std::nullopt;
  if (!Accepted(best->params, best->bits, static_cast<int>(n) - best->params, LiteralBits(a), 2)) {
    return std::nullopt;
  }
  Found found;
  found.params = best->params;
  found.bits = best->bits;
  std::size_t digits = 0;
  for (int64_t t = n; t < n + count && !found.tooLong; ++t) {
    if (watch.Tick()) return std::nullopt;
    const Int v = EisensteinAt(*best, t + best->offset);
    digits += DigitCount(v) + 1;
    found.tooLong = digits > kMaxAnswerDigits;
    if (!found.tooLong) found.answer.emplace_back(v);
  }
  found.rule = EisensteinText(*best);
  found.words = found.rule + ": the divisor power sums σ_" + std::to_string(best->k) +
                "(n) = Σ_{d|n} d^" + std::to_string(best->k) +
                " at n, n/2 and n/4, as in the Eisenstein series of level 4.";
  found.tree.family = static_cast<int>(Family::kEisenstein);
  found.tree.name = FamilyName(Family::kEisenstein);
  found.tree.params = {
      {"formula", found.rule},
      {"power", std::to_string(best->k)},
      {"coefficients", best->c1.str() + ", " + best->c2.str() + ", " + best->c4.str()},
      {"first", best->offset == 0 ? "a(0)" : "a(1)"}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

}  // namespace formula
