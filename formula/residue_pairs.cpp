#include "residue_pairs.h"

#include <cmath>
#include <string>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "series.h"
#include "text.h"

namespace formula {

namespace {

constexpr int64_t kMinModulus = 3;
constexpr int64_t kMaxModulus = 12;
constexpr int kMinNonzero = 6;
// Each new term takes every earlier one: longer answers are left to other families.
constexpr int64_t kMaxCount = 2000;

struct Pair {
  int64_t m = 0, r = 0, s = 0;
  int64_t start = 0;  // a(1) counts the partitions of start
};

// The least part of class r (mod m): r, or m for the multiples of m.
int64_t LeastPart(int64_t m, int64_t r) { return r == 0 ? m : r; }

// c(0), ..., c(size − 1) of (P_r − 1)·(P_s − 1).
std::vector<Int> Coefficients(const Pair& p, int64_t size) {
  // The partitions into parts ≡ r (mod m), the empty one left out.
  auto classes = [&](int64_t r) {
    std::vector<Int> ways = PartitionsInto(
        size, [&](int64_t k) { return k % p.m == r; }, false);
    ways[0] = 0;
    return ways;
  };
  const std::vector<Int> x = classes(p.r), y = classes(p.s);
  std::vector<Int> c(static_cast<std::size_t>(size), Int(0));
  for (int64_t i = 1; i < size; ++i) {
    if (x[i] == 0) continue;
    for (int64_t j = 1; i + j < size; ++j) c[i + j] += x[i] * y[j];
  }
  return c;
}

bool Fits(const Pair& p, const std::vector<Int>& a) {
  const auto n = static_cast<int64_t>(a.size());
  const std::vector<Int> c = Coefficients(p, n + p.start);
  for (int64_t i = 0; i < n; ++i) {
    if (c[i + p.start] != a[i]) return false;
  }
  return true;
}

std::string ClassText(int64_t m, int64_t r) {
  return "k ≡ " + std::to_string(r) + " (mod " + std::to_string(m) + ")";
}

Found Describe(const Pair& p, int64_t n, std::vector<Rat> answer) {
  const std::string pr = "P_" + std::to_string(p.r), ps = "P_" + std::to_string(p.s);
  Found found;
  found.params = 4;
  found.bits = kFamilyBits + kTransformBits + ChoiceBits(static_cast<int>(p.m)) +
               2 * std::log2(static_cast<double>(p.m)) + 1;
  // a(1) counts the partitions of 1 (n itself) or of 0 (then x shifts the series by one).
  found.rule = "Σ a(n)x^n = " + std::string(p.start == 1 ? "" : "x·") + "(" + pr + "(x) " + kMinus +
               " 1)·(" + ps + "(x) " + kMinus + " 1), P_r(x) = Π_{k ≡ r (mod " +
               std::to_string(p.m) + ")} 1/(1 " + kMinus + " x^k)";
  found.words = "a(n) counts the partitions of " + std::string(p.start == 1 ? "n" : "n − 1") +
                " into parts " + ClassText(p.m, p.r) + " and parts " + ClassText(p.m, p.s) +
                ", at least one of each kind: " + found.rule + ".";
  found.answer = std::move(answer);
  found.tree.family = static_cast<int>(Family::kResiduePairs);
  found.tree.name = FamilyName(Family::kResiduePairs);
  found.tree.params = {{"formula", found.rule},
                       {"modulus", std::to_string(p.m)},
                       {"first-class", std::to_string(p.r)},
                       {"second-class", std::to_string(p.s)},
                       {"first-counted", std::to_string(p.start)}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

}  // namespace

std::optional<Found> FitResiduePairs(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (count > kMaxCount || n < 12 || a[0] != 0) return std::nullopt;
  int nonzero = 0;
  for (const Int& v : a) {
    if (v < 0) return std::nullopt;
    nonzero += v != 0 ? 1 : 0;
  }
  if (nonzero < kMinNonzero) return std::nullopt;
  std::optional<Pair> best;
  std::vector<Int> bestNext;
  for (int64_t m = kMinModulus; m <= kMaxModulus; ++m) {
    for (int64_t r = 0; r < m; ++r) {
      for (int64_t s = r + 1; s < m; ++s) {
        if (watch.Tick()) return std::nullopt;
        for (int64_t start = 0; start <= 1; ++start) {
          const Pair p{m, r, s, start};
          if (!Fits(p, a)) continue;
          // Another fit that continues otherwise leaves the rule open.
          const std::vector<Int> c = Coefficients(p, n + start + count);
          const std::vector<Int> next(c.begin() + n + start, c.end());
          if (best && next != bestNext) return std::nullopt;
          if (!best) best = p, bestNext = next;
        }
      }
    }
  }
  if (!best) return std::nullopt;
  // Every part the rule names must have shown: the least part of either class fits the terms.
  if (LeastPart(best->m, best->s) + LeastPart(best->m, best->r) >= n + best->start - 3) {
    return std::nullopt;
  }
  std::vector<Rat> answer;
  for (const Int& v : bestNext) answer.emplace_back(v);
  return Describe(*best, n, std::move(answer));
}

}  // namespace formula
