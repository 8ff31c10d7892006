#include "residue_parts.h"

#include <cmath>
#include <string>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "series.h"
#include "text.h"

namespace formula {

namespace {

// Measured on known sequences: the periodic fit of the exponents answers periods up to four
// as well.
constexpr int64_t kMinModulus = 5;
constexpr int64_t kMaxModulus = 8;
constexpr int64_t kMinSpare = 6;
constexpr int64_t kMinFactors = 4;
// Each new term takes every earlier one: longer answers are left to other families.
constexpr int64_t kMaxCount = 2000;

// Exponents from −2 to 3: larger ones are the Euler transform's with a periodic exponent.
constexpr int kMinExponent = -2;
constexpr int kMaxExponent = 3;

// The exponents b(1), b(2), ... of Π (1 − x^k)^(−b(k)) = Σ a(n)x^n, a(0) = 1; none when one
// is not an integer from kMinExponent to kMaxExponent.
std::optional<std::vector<int>> Exponents(const std::vector<Int>& a) {
  const std::optional<std::vector<Int>> all = EulerExponents(a);
  if (!all) return std::nullopt;
  std::vector<int> b;
  for (const Int& v : *all) {
    if (v < kMinExponent || v > kMaxExponent) return std::nullopt;
    b.push_back(v.convert_to<int>());
  }
  return b;
}

std::string SetText(const std::vector<int>& inSet, int64_t m) {
  std::string text;
  for (int64_t r = 0; r < m; ++r) {
    if (inSet[r]) text += (text.empty() ? "" : ", ") + std::to_string(r);
  }
  return "{" + text + "}";
}

// The rule and its words: the classes when every exponent is 0 or 1, else the exponents.
void Describe(const std::vector<int>& exps, bool zeroOne, Found& found) {
  const auto m = static_cast<int64_t>(exps.size());
  const std::string factor = "Σ a(n)x^n = Π (1 " + std::string(kMinus) + " x^k)^(" + kMinus;
  if (zeroOne) {
    const std::string set = SetText(exps, m);
    found.rule = factor + "1) over k ≥ 1 with k mod " + std::to_string(m) + " in " + set;
    found.words = found.rule + ": a(n) counts the partitions of n into parts whose remainder mod " +
                  std::to_string(m) + " is in " + set + ".";
    found.tree.params.emplace_back("classes", set);
    return;
  }
  std::string list;
  for (int64_t r = 0; r < m; ++r) {
    list += (r ? ", " : "") + SignedText(exps[static_cast<std::size_t>(r)]);
  }
  found.rule = factor + "b(k)), b(k) = (" + list + ")[k mod " + std::to_string(m) + "]";
  found.words = found.rule + ": the Euler transform of exponents b(k) that depend on k mod " +
                std::to_string(m) + " alone.";
  found.tree.params.emplace_back("exponents", list);
}

}  // namespace

std::optional<Found> FitResidueParts(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < 12 || a[0] != 1 || count > kMaxCount) return std::nullopt;
  if (watch.Tick()) return std::nullopt;
  const std::optional<std::vector<int>> b = Exponents(a);
  if (!b) return std::nullopt;
  const auto known = static_cast<int64_t>(b->size());
  // The least period: a short one is the Euler transform's with a periodic exponent.
  int64_t m = 1;
  for (; m <= kMaxModulus && known - m >= kMinSpare; ++m) {
    bool periodic = true;
    for (int64_t k = m; k < known; ++k) periodic = periodic && (*b)[k] == (*b)[k - m];
    if (periodic) break;
  }
  if (m < kMinModulus || m > kMaxModulus || known - m < kMinSpare) return std::nullopt;
  // A few factors alone are a finite product's, which other families state as cheaply, and
  // measured on known sequences they continue otherwise as often as not.
  int64_t factors = 0;
  for (int x : *b) factors += x != 0 ? 1 : 0;
  if (factors < kMinFactors) return std::nullopt;
  // exps[r]: the exponent of parts k ≡ r (mod m); b(k) sits at index k − 1. The least period
  // is five at least, so the exponents are not all one value.
  std::vector<int> exps(static_cast<std::size_t>(m), 0);
  bool zeroOne = true;
  for (int64_t k = 1; k <= m; ++k) {
    exps[k % m] = (*b)[k - 1];
    zeroOne = zeroOne && (exps[k % m] == 0 || exps[k % m] == 1);
  }
  Found found;
  found.params = static_cast<int>(m);
  // A class set takes a bit a residue; an exponent one of six values.
  const double perResidue = zeroOne ? 1 : std::log2(kMaxExponent - kMinExponent + 1);
  found.bits =
      kFamilyBits + kTransformBits + engine::IntegerBits(m) + perResidue * static_cast<double>(m);
  found.tree.params.emplace_back("modulus", std::to_string(m));
  Describe(exps, zeroOne, found);
  // a(N) = Σ_{k=1..N} c(k)·a(N−k)/N with c(k) the sum of the divisors of k in the classes.
  std::vector<Int> all = a;
  std::vector<Int> c(1, Int(0));
  for (int64_t k = 1; k < n + count; ++k) {
    Int v = 0;
    for (int64_t d = 1; d <= k; ++d) {
      if (k % d == 0) v += d * exps[d % m];
    }
    c.push_back(v);
  }
  for (int64_t t = n; t < n + count; ++t) {
    if (watch.Tick()) return std::nullopt;
    Int v = 0;
    for (int64_t k = 1; k <= t; ++k) v += c[k] * all[t - k];
    all.push_back(v / t);
    found.answer.emplace_back(all.back());
  }
  found.tree.family = static_cast<int>(Family::kResidueParts);
  found.tree.name = FamilyName(Family::kResidueParts);
  found.tree.params.insert(found.tree.params.begin(), {"formula", found.rule});
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n - m);
  return found;
}

}  // namespace formula
