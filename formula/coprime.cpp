#include "coprime.h"

#include <numeric>
#include <string>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int64_t kMaxTerm = 1000000;
constexpr std::size_t kMaxPrimes = 6;
// Skipped numbers the terms may leave out in all: sparser runs are other families'.
constexpr std::size_t kMaxGaps = 2000;

// The primes of m, from the terms v (increasing, positive): empty when the terms are not the
// numbers coprime to any m.
std::vector<int64_t> Primes(const std::vector<int64_t>& v, Watch& watch) {
  std::vector<int64_t> gaps;
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (gaps.size() + static_cast<std::size_t>(v[i] - v[i - 1]) > kMaxGaps) return {};
    for (int64_t x = v[i - 1] + 1; x < v[i]; ++x) gaps.push_back(x);
  }
  if (gaps.empty()) return {};
  // A prime of m divides a skipped number: the primes up to the largest, by a sieve.
  const int64_t top = gaps.back();
  std::vector<bool> composite(static_cast<std::size_t>(top + 1), false);
  std::vector<int64_t> candidates;
  for (int64_t p = 2; p <= top; ++p) {
    if (watch.Tick()) return {};
    if (composite[p]) continue;
    for (int64_t q = p * p; q <= top; q += p) composite[q] = true;
    bool dividesTerm = false;
    for (int64_t t : v) dividesTerm = dividesTerm || t % p == 0;
    if (dividesTerm) continue;
    bool dividesGap = false;
    for (int64_t g : gaps) dividesGap = dividesGap || g % p == 0;
    if (dividesGap) candidates.push_back(p);
    // A prime that divides no term is m's or skipped alone: a few at most.
    if (candidates.size() > kMaxPrimes + 2) return {};
  }
  // A prime of m must be the only candidate dividing some skipped number other than itself: a
  // prime skipped alone says nothing of its multiples.
  std::vector<int64_t> primes;
  for (int64_t p : candidates) {
    bool needed = false;
    for (int64_t g : gaps) {
      if (g == p || g % p != 0) continue;
      bool alone = true;
      for (int64_t q : candidates) alone = alone && (q == p || g % q != 0);
      needed = needed || alone;
    }
    if (!needed) continue;
    primes.push_back(p);
    if (primes.size() > kMaxPrimes) return {};
  }
  for (int64_t g : gaps) {
    bool explained = false;
    for (int64_t p : primes) explained = explained || g % p == 0;
    if (!explained) return {};
  }
  return primes;
}

}  // namespace

std::optional<Found> FitCoprime(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < 8) return std::nullopt;
  std::vector<int64_t> v;
  for (const Int& x : a) {
    if (x < 1 || x > kMaxTerm || (!v.empty() && x <= v.back())) return std::nullopt;
    v.push_back(x.convert_to<int64_t>());
  }
  const std::vector<int64_t> primes = Primes(v, watch);
  // Two primes at least: the odd numbers and the like are plainer rules'.
  if (primes.size() < 2) return std::nullopt;
  const int params = static_cast<int>(primes.size()) + 1;
  if (n - params < 4) return std::nullopt;
  int64_t m = 1;
  for (int64_t p : primes) m *= p;
  Found found;
  found.params = params;
  found.bits = kFamilyBits + kTransformBits + engine::IntegerBits(m) + ParameterBits(Rat(a[0]));
  found.rule =
      "a(n) = the n-th number from " + std::to_string(v[0]) + " on coprime to " + std::to_string(m);
  std::string factors;
  for (int64_t p : primes) factors += (factors.empty() ? "" : ", ") + std::to_string(p);
  found.words = found.rule + ": the numbers divisible by none of " + factors + ".";
  for (int64_t x = v.back() + 1; static_cast<int64_t>(found.answer.size()) < count; ++x) {
    if (std::gcd(x, m) == 1) found.answer.emplace_back(x);
  }
  found.tree.family = static_cast<int>(Family::kCoprime);
  found.tree.name = FamilyName(Family::kCoprime);
  found.tree.params = {{"formula", found.rule}, {"modulus", std::to_string(m)}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - params;
  return found;
}

}  // namespace formula
