#include "floor_root.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "common/bits.h"
#include "core.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int64_t kMaxTerm = 1000000;
constexpr int64_t kMaxA = 64;
constexpr int kLeastValues = 6;
constexpr int kLeastSpare = 4;
// A rival fit that continues the terms otherwise must cost this much more (odds of 8 to 1).
constexpr double kRivalBits = 3;

// The shape ⌊√(A·n + B)⌋ + C (D = 1) or ⌊(√(A·n + B) + C)/D⌋, with B left open.
struct RootShape {
  int64_t a = 1, c = 0, d = 1;
  int Params() const { return 2 + (c != 0 ? 1 : 0) + (d != 1 ? 1 : 0); }
};

const RootShape kShapes[] = {{1, 0, 1}, {1, 1, 1}, {1, -1, 1}, {1, 0, 2}, {1, 1, 2}, {1, -1, 2}};

// ⌊√v⌋ + c when d is 1, else ⌊(√v + c)/d⌋, for v >= 0.
int64_t Value(const RootShape& s, int64_t v) {
  // √v + c in [r + c, r + 1 + c) with r = ⌊√v⌋, and d divides at integers only when √v is one.
  const int64_t r = ISqrt(v);
  if (s.d == 1) return r + s.c;
  const int64_t top = r + s.c;
  return top >= 0 ? top / s.d : -((-top + s.d - 1) / s.d);
}

// The range of B that gives a(n) for n = 1, 2, ...: empty (lo > hi) when none does.
std::pair<int64_t, int64_t> Range(const RootShape& s, const std::vector<int64_t>& v) {
  int64_t lo = std::numeric_limits<int64_t>::min() / 4,
          hi = std::numeric_limits<int64_t>::max() / 4;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const int64_t n = static_cast<int64_t>(i) + 1;
    // low <= √x < high, with x = A·n + B >= 0: a − c <= √x < a − c + 1 when d is 1 (c is
    // added after the floor), a·d − c <= √x < (a + 1)·d − c otherwise.
    const int64_t low = s.d == 1 ? v[i] - s.c : v[i] * s.d - s.c;
    const int64_t high = low + s.d;
    if (high <= 0) return {1, 0};
    const int64_t least = low <= 0 ? 0 : low * low;
    lo = std::max(lo, least - s.a * n);
    hi = std::min(hi, high * high - 1 - s.a * n);
    if (lo > hi) return {1, 0};
  }
  return {lo, hi};
}

std::string Text(const RootShape& s, int64_t b) {
  std::string inner = (s.a == 1 ? std::string("n") : std::to_string(s.a) + "n");
  if (b != 0) inner += (b < 0 ? kMinus : "+") + std::to_string(b < 0 ? -b : b);
  std::string root = "√(" + inner + ")";
  if (s.d == 1) {
    const std::string add = s.c == 0 ? "" : (s.c < 0 ? " " + std::string(kMinus) : " +") + " 1";
    return "a(n) = ⌊" + root + "⌋" + add;
  }
  if (s.c != 0) root = "(" + root + (s.c < 0 ? " " + std::string(kMinus) + " " : " + ") + "1)";
  return "a(n) = ⌊" + root + "/" + std::to_string(s.d) + "⌋";
}

// One shape with its B fitted to the terms v, its cost and count further terms.
struct Fit {
  RootShape shape;
  int64_t b = 0;
  double bits = 0;
  std::vector<Rat> answer;
};

std::optional<Fit> FitShape(const RootShape& s, const std::vector<int64_t>& v, int64_t count) {
  const auto [lo, hi] = Range(s, v);
  if (lo > hi) return std::nullopt;
  // Every B in the range fits; a(n) grows with B, so the ends agree on the answer only when all
  // of it does.
  Fit fit;
  fit.shape = s;
  for (auto k = static_cast<int64_t>(v.size()) + 1; static_cast<int64_t>(fit.answer.size()) < count;
       ++k) {
    const int64_t x = Value(s, s.a * k + lo);
    if (x != Value(s, s.a * k + hi)) return std::nullopt;
    fit.answer.emplace_back(x);
  }
  fit.b = lo <= 0 && hi >= 0 ? 0 : (hi < 0 ? hi : lo);
  fit.bits = kFamilyBits + kTransformBits + engine::IntegerBits(s.a) + engine::IntegerBits(fit.b);
  if (s.c != 0) fit.bits += engine::IntegerBits(s.c);
  if (s.d != 1) fit.bits += engine::IntegerBits(s.d);
  return fit;
}

}  // namespace

std::optional<Found> FitFloorRoot(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  std::vector<int64_t> v;
  int values = 0;
  for (const Int& x : a) {
    if (x < 0 || x > kMaxTerm || (!v.empty() && x < v.back())) return std::nullopt;
    if (v.empty() || x != v.back()) ++values;
    v.push_back(x.convert_to<int64_t>());
  }
  if (values < kLeastValues) return std::nullopt;
  std::vector<Fit> fits;
  for (const RootShape& shape : kShapes) {
    if (n - shape.Params() < kLeastSpare) continue;
    for (int64_t slope = 1; slope <= kMaxA; ++slope) {
      if (watch.Tick()) return std::nullopt;
      RootShape s = shape;
      s.a = slope;
      std::optional<Fit> fit = FitShape(s, v, count);
      if (fit) fits.push_back(std::move(*fit));
    }
  }
  if (fits.empty()) return std::nullopt;
  const Fit& best = *std::min_element(fits.begin(), fits.end(),
                                      [](const Fit& x, const Fit& y) { return x.bits < y.bits; });
  // A fit nearly as cheap that continues the terms otherwise leaves the rule open.
  for (const Fit& other : fits) {
    if (other.answer != best.answer && other.bits < best.bits + kRivalBits) return std::nullopt;
  }
  const RootShape& s = best.shape;
  Found found;
  found.params = s.Params();
  found.bits = best.bits;
  found.rule = Text(s, best.b);
  found.words = found.rule + ": the square root of a linear function of n, rounded down.";
  found.answer = best.answer;
  found.tree.family = static_cast<int>(Family::kFloorRoot);
  found.tree.name = FamilyName(Family::kFloorRoot);
  found.tree.params = {{"formula", found.rule},
                       {"slope", std::to_string(s.a)},
                       {"constant", std::to_string(best.b)},
                       {"offset", std::to_string(s.c)},
                       {"divisor", std::to_string(s.d)}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

}  // namespace formula
