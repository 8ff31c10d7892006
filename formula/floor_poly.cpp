#include "floor_poly.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "bounds.h"
#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

using Wide = __int128;  // a sixth power of 70 or less times c: near m times a term, < 2^60

constexpr int64_t kMaxTerm = 1000000000000000;  // 10^15
constexpr int64_t kMaxModulus = 64;
constexpr int kLeastValues = 5;
constexpr int kParams = 4;  // c, m, e and s: k and the basis are choices
constexpr int kLeastSpare = 4;
// A rival fit that continues the terms otherwise must cost this much more (odds of 4 to 1).
constexpr double kRivalBits = 2;
// The terms on which a rival's continuation is compared.
constexpr int64_t kCompared = 20;
// The offset e: the floor is the common rule, rounding up or to the nearest integer less so,
// any other offset below m costs its value besides.
constexpr double kFloorBits = 1;
constexpr double kRoundBits = 3;
constexpr double kOtherBits = 3;
// How closely the terms must pin c/m down beyond degree 1, in units of 1/m^2 (Pinned).
constexpr long double kPinned = 2;

enum class Basis { kPower, kBinomial, kFalling };
const char* const kBasisNames[] = {"power", "binomial", "falling"};

struct Shape {
  Basis basis = Basis::kPower;
  int k = 1;
  int s = 0;
};

std::vector<Shape> MakeShapes() {
  std::vector<Shape> shapes;
  for (int k = 1; k <= 4; ++k) {
    for (int s = -3; s <= 3; ++s) shapes.push_back({Basis::kPower, k, s});
  }
  for (int k = 2; k <= 6; ++k) {
    for (int s = -1; s <= 2; ++s) {
      shapes.push_back({Basis::kBinomial, k, s});
      shapes.push_back({Basis::kFalling, k, s});
    }
  }
  return shapes;
}

// B(x) for the shape's basis and degree (x = n + s), exactly; T is Wide or Int.
template <typename T>
T Basic(const Shape& shape, int64_t x) {
  T v = 1;
  for (int j = 0; j < shape.k; ++j) v *= T(shape.basis == Basis::kPower ? x : x - j);
  if (shape.basis == Basis::kBinomial) {
    T factorial = 1;
    for (int j = 2; j <= shape.k; ++j) factorial *= T(j);
    v /= factorial;  // exact: a product of k consecutive integers
  }
  return v;
}

// ⌊x/d⌋ for d > 0.
template <typename T, typename D>
T FloorDiv(const T& x, D d) {
  return x >= 0 ? T(x / d) : T(-((-x + (d - 1)) / d));
}

// 0 and −1 alike: n from 1 or from 0 at the first given term.
double ShiftBits(int s) { return s == 0 || s == -1 ? 1 : 1 + engine::IntegerBits(s); }

double OffsetBits(int64_t e, int64_t m) {
  double bits = kOtherBits + engine::IntegerBits(e);
  if (e == 0) bits = std::min(bits, kFloorBits);
  if (e == m - 1 || (m > 2 && e == m / 2)) bits = std::min(bits, kRoundBits);
  return bits;
}

struct Candidate {
  Shape shape;
  int64_t c = 1, m = 2, e = 0;
  double bits = 0;
};

// Every c and e that fit the terms v for the basis values b and modulus m, appended to out.
void FitModulus(const Shape& shape, const std::vector<Wide>& b, const std::vector<Wide>& v,
                int64_t m, double shapeBits, std::vector<Candidate>& out) {
  const std::size_t n = v.size();
  // e drops out of the first and last terms: c·(b_last − b_first) lies within m − 1 of
  // m·(v_last − v_first).
  const Wide span = b[n - 1] - b[0];
  const Wide rise = m * (v[n - 1] - v[0]);
  const Wide from = std::max<Wide>(1, -FloorDiv<Wide>(-(rise - (m - 1)), span));
  const Wide to = FloorDiv<Wide>(rise + (m - 1), span);
  for (Wide c = from; c <= to; ++c) {
    if (std::gcd(static_cast<int64_t>(c), m) != 1) continue;
    // m·v_i <= c·b_i + e <= m·v_i + m − 1 for every i.
    Wide lo = -m + 1, hi = m - 1;
    for (std::size_t i = 0; i < n && lo <= hi; ++i) {
      lo = std::max(lo, m * v[i] - c * b[i]);
      hi = std::min(hi, m * v[i] + m - 1 - c * b[i]);
    }
    for (Wide e = lo; e <= hi; ++e) {
      const auto e64 = static_cast<int64_t>(e);
      const auto c64 = static_cast<int64_t>(c);
      out.push_back(
          {shape, c64, m, e64,
           shapeBits + engine::IntegerBits(c64) + engine::IntegerBits(m - 1) + OffsetBits(e64, m)});
    }
  }
}

std::vector<Candidate> Candidates(const std::vector<Wide>& v, Watch& watch) {
  static const std::vector<Shape> shapes = MakeShapes();
  const auto n = static_cast<int64_t>(v.size());
  std::vector<Candidate> out;
  for (const Shape& shape : shapes) {
    if (watch.Tick()) return {};
    std::vector<Wide> b;
    for (int64_t i = 1; i <= n; ++i) b.push_back(Basic<Wide>(shape, i + shape.s));
    if (b.back() <= b.front()) continue;
    const double shapeBits = kFamilyBits + kTransformBits + engine::ChoiceBits(3.0) +
                             engine::IntegerBits(shape.k) + ShiftBits(shape.s);
    const int64_t top = shape.k == 1 ? std::min(kMaxModulus, n - 2) : kMaxModulus;
    for (int64_t m = 2; m <= top; ++m) FitModulus(shape, b, v, m, shapeBits, out);
  }
  return out;
}

// Whether the terms pin c/m down to less than kPinned/m^2 over the real slopes r and constants t
// with ⌊r·b_i + t⌋ = v_i: two fractions of denominator m or less lie 1/m^2 apart at least, so
// few others fit as well. Slowly growing terms leave r loose, and some fraction of a large m
// then fits them by chance.
bool Pinned(const Candidate& f, const std::vector<Wide>& v) {
  const auto n = static_cast<int64_t>(v.size());
  std::vector<long double> b;
  for (int64_t i = 1; i <= n; ++i) {
    b.push_back(static_cast<long double>(Basic<Wide>(f.shape, i + f.shape.s)));
  }
  long double lo = -1e300L, hi = 1e300L;
  for (int64_t i = 0; i < n; ++i) {
    for (int64_t j = i + 1; j < n; ++j) {
      // r·(b_j − b_i) lies strictly within 1 of v_j − v_i.
      const long double db = b[j] - b[i], dv = static_cast<long double>(v[j] - v[i]);
      if (db == 0) continue;
      const long double x = (dv - 1) / db, y = (dv + 1) / db;
      lo = std::max(lo, std::min(x, y));
      hi = std::min(hi, std::max(x, y));
    }
  }
  const auto m = static_cast<long double>(f.m);
  return (hi - lo) * m * m < kPinned;
}

// The candidate's terms from position n + 1 on.
std::vector<Rat> Continue(const Candidate& f, int64_t n, int64_t count, bool* tooLong) {
  std::vector<Rat> answer;
  std::size_t digits = 0;
  for (int64_t x = n + 1; x <= n + count; ++x) {
    const Int v = FloorDiv<Int>(Int(f.c) * Basic<Int>(f.shape, x + f.shape.s) + f.e, f.m);
    digits += DigitCount(v) + 1;
    if (digits > kMaxAnswerDigits) {
      if (tooLong != nullptr) *tooLong = true;
      break;
    }
    answer.emplace_back(v);
  }
  return answer;
}

// "n", "(n+2)", "(n−1)".
std::string Shifted(int s) {
  if (s == 0) return "n";
  return "(n" + std::string(s < 0 ? kMinus : "+") + std::to_string(std::abs(s)) + ")";
}

// c·B(n) as written: "3n^2", "(n−1)(n−2)(n−3)", "2·C(n−1, 5)".
std::string PolyText(const Candidate& f) {
  const Shape& s = f.shape;
  const std::string factor = f.c == 1 ? "" : std::to_string(f.c);
  switch (s.basis) {
    case Basis::kPower:
      return factor + Shifted(s.s) + (s.k > 1 ? "^" + std::to_string(s.k) : "");
    case Basis::kBinomial: {
      const std::string inner = Shifted(s.s);
      const std::string arg = s.s == 0 ? inner : inner.substr(1, inner.size() - 2);
      return (f.c == 1 ? "" : factor + kDot) + "C(" + arg + ", " + std::to_string(s.k) + ")";
    }
    case Basis::kFalling: {
      std::string text = factor;
      for (int j = 0; j < s.k; ++j) text += Shifted(s.s - j);
      return text;
    }
  }
  return "";
}

std::string Text(const Candidate& f) {
  const std::string p = PolyText(f), m = std::to_string(f.m);
  if (f.e == 0) return "a(n) = ⌊" + p + "/" + m + "⌋";
  if (f.e == f.m - 1) return "a(n) = ⌈" + p + "/" + m + "⌉";
  if (f.e == f.m / 2) return "a(n) = round(" + p + "/" + m + ")";
  const std::string sign = f.e < 0 ? std::string(" ") + kMinus + " " : " + ";
  return "a(n) = ⌊(" + p + sign + std::to_string(std::abs(f.e)) + ")/" + m + "⌋";
}

Found Finish(const Candidate& f, int64_t n, int64_t count) {
  Found found;
  found.params = kParams;
  found.bits = f.bits;
  found.answer = Continue(f, n, count, &found.tooLong);
  found.rule = Text(f);
  const char* how = f.e == 0         ? "rounded down"
                    : f.e == f.m - 1 ? "rounded up"
                    : f.e == f.m / 2 ? "rounded to the nearest integer"
                                     : "with an offset, rounded down";
  found.words = found.rule + ": a polynomial in n over " + std::to_string(f.m) + ", " + how +
                ", n = 1 at the first given term.";
  found.tree.family = static_cast<int>(Family::kFloorPoly);
  found.tree.name = FamilyName(Family::kFloorPoly);
  found.tree.params = {{"formula", found.rule},
                       {"basis", kBasisNames[static_cast<int>(f.shape.basis)]},
                       {"degree", std::to_string(f.shape.k)},
                       {"shift", std::to_string(f.shape.s)},
                       {"factor", std::to_string(f.c)},
                       {"modulus", std::to_string(f.m)},
                       {"offset", std::to_string(f.e)}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - kParams;
  return found;
}

}  // namespace

std::optional<Found> FitFloorPoly(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n - kParams < kLeastSpare || count < 1) return std::nullopt;
  std::vector<Wide> v;
  for (const Int& x : a) {
    if (x < 0 || x > kMaxTerm) return std::nullopt;
    v.push_back(static_cast<Wide>(x.convert_to<int64_t>()));
  }
  std::vector<Wide> values = v;
  std::sort(values.begin(), values.end());
  if (std::unique(values.begin(), values.end()) - values.begin() < kLeastValues) {
    return std::nullopt;
  }
  std::vector<Candidate> fits = Candidates(v, watch);
  if (watch.Stopped() || fits.empty()) return std::nullopt;
  std::stable_sort(fits.begin(), fits.end(),
                   [](const Candidate& x, const Candidate& y) { return x.bits < y.bits; });
  const Candidate& best = fits.front();
  if (2 * best.bits >= LiteralBits(a)) return std::nullopt;
  // A linear floor's steps repeat with period m, which the terms show (m is two below them).
  if (best.shape.k > 1 && !Pinned(best, v)) return std::nullopt;
  // A fit nearly as cheap that continues the terms otherwise leaves the rule open.
  const int64_t compared = std::min(count, kCompared);
  const std::vector<Rat> mine = Continue(best, n, compared, nullptr);
  for (std::size_t i = 1; i < fits.size() && fits[i].bits < best.bits + kRivalBits; ++i) {
    if (watch.Tick()) return std::nullopt;
    if (Continue(fits[i], n, compared, nullptr) != mine) return std::nullopt;
  }
  return Finish(best, n, count);
}

}  // namespace formula
