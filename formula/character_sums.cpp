/*
 * Recognises integer terms as a constant times the divisor sums of one quadratic character, and
 * continues them. FitCharacterSums narrows the terms to 64 bits, Match tries the discriminants
 * with and without a free first term, and SumAt with Kronecker produces both the values compared
 * and the new terms. The checks and the continuation must number the terms alike.
 */
#include "character_sums.h"

#include <string>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int64_t kMaxDiscriminant = 400;

bool Squarefree(int64_t m) {
  if (m < 0) m = -m;
  for (int64_t p = 2; p * p <= m; ++p) {
    if (m % (p * p) == 0) return false;
  }
  return true;
}

bool Fundamental(int64_t d) {
  // 1 is left out because its character is 1 everywhere, which gives the plain divisor count. Of
  // the rest, −3 passes as 1 modulo 4, and −4 as 4·(−1) with −1 leaving 3 modulo 4.
  if (d == 0 || d == 1) return false;
  const int64_t r = ((d % 4) + 4) % 4;
  if (r == 1) return Squarefree(d);
  if (r != 0) return false;
  const int64_t m = d / 4, s = ((m % 4) + 4) % 4;
  return (s == 2 || s == 3) && Squarefree(m);
}

int64_t SumAt(int64_t d, int64_t n) {
  int64_t s = 0;
  for (int64_t k = 1; k <= n; ++k) {
    if (n % k == 0) s += Kronecker(d, k);
  }
  return s;
}

struct CharacterSum {
  int64_t d = 0, scale = 0;
  bool zeroth = false;  // the first term is a(0), stated
  double bits = 0;
};

// Needs at least two terms, since the second reading drops one. For 1, 6, 0, 6, 6, 0, 0, 12 that
// reading has scale 6, and D = −3 gives sums 1, 0, 1, 1, 0, 0, 2.
std::optional<CharacterSum> Match(const std::vector<int64_t>& v, Watch& watch) {
  std::optional<CharacterSum> best;
  for (int zeroth = 0; zeroth <= 1; ++zeroth) {
    const std::vector<int64_t> body(v.begin() + zeroth, v.end());
    for (int64_t d = -kMaxDiscriminant; d <= kMaxDiscriminant; ++d) {
      // Running out of time drops even a match already held, because the remaining discriminants
      // could still contradict it.
      if (watch.Tick()) return std::nullopt;
      if (!Fundamental(d)) continue;
      // s(1) = 1: the scale is the first term of the body.
      const int64_t scale = body[0];
      // The scale does not depend on d, so a zero rules out this whole reading and the search
      // moves to the next one.
      if (scale == 0) break;
      bool all = true;
      for (std::size_t i = 1; i < body.size() && all; ++i) {
        all = body[i] == scale * SumAt(d, static_cast<int64_t>(i) + 1);
      }
      if (!all) continue;
      CharacterSum c{d, scale, zeroth == 1, 0};
      c.bits = kFamilyBits + kTransformBits + engine::IntegerBits(d) + engine::IntegerBits(scale) +
               1 + (zeroth ? engine::IntegerBits(v[0]) : 0);
      // Two characters through the same terms part later: the terms do not fix D.
      if (best && best->zeroth == c.zeroth) return std::nullopt;
      // Here a held match comes from the other reading of the first term, and the cheaper of the
      // two wins.
      if (!best || c.bits < best->bits) best = c;
    }
  }
  return best;
}

}  // namespace

// Takes the factors 2 out of n first, then applies quadratic reciprocity. For (5/3), x = 2 and m =
// 3: halving x flips the sign because m is 3 modulo 8, the swap leaves m = 1, and the result is
// −1. With n = 0 the first loop would not end.
int Kronecker(int64_t d, int64_t n) {
  int result = 1;
  while (n % 2 == 0) {
    n /= 2;
    const int64_t r = ((d % 8) + 8) % 8;
    if (r % 2 == 0) return 0;
    if (r == 3 || r == 5) result = -result;
  }
  // The Jacobi symbol (d/n) for odd n.
  int64_t x = ((d % n) + n) % n, m = n;
  while (x != 0) {
    while (x % 2 == 0) {
      x /= 2;
      if (m % 8 == 3 || m % 8 == 5) result = -result;
    }
    std::swap(x, m);
    if (x % 4 == 3 && m % 4 == 3) result = -result;
    x %= m;
  }
  // m ends as the greatest common divisor of d and the odd part of n; above 1 the symbol is 0.
  return m == 1 ? result : 0;
}

std::optional<Found> FitCharacterSums(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  // Measured on known sequences: twelve terms let a character of another modulus pass.
  if (n < 14) return std::nullopt;
  std::vector<int64_t> v;
  for (const Int& x : a) {
    if (abs(x) > 1000000) return std::nullopt;
    v.push_back(x.convert_to<int64_t>());
  }
  const std::optional<CharacterSum> c = Match(v, watch);
  const int params = c && c->zeroth ? 3 : 2;
  if (!c || n - params < 4) return std::nullopt;
  Found found;
  found.params = params;
  found.bits = c->bits;
  const std::string k = c->zeroth ? "n" + std::string(kMinus) + "1" : "n";
  const std::string sum = "Σ_{d|" + k + "} (" + SignedText(c->d) + "/d)";
  found.rule = "a(n) = " + (c->scale == 1 ? "" : SignedText(c->scale) + kDot) + sum;
  if (c->zeroth) found.rule += ", a(1) = " + SignedText(v[0]);
  found.words = found.rule + ": the divisor sums of the Kronecker symbol (" + SignedText(c->d) +
                "/d)" + (c->scale == 1 ? "" : ", times " + SignedText(c->scale)) + ".";
  for (int64_t i = n; i < n + count; ++i) {
    // Index i counts from 0. With 14 given terms the next sum is s(15), or s(14) when the first
    // term was the free a(0).
    found.answer.emplace_back(c->scale * SumAt(c->d, i + (c->zeroth ? 0 : 1)));
  }
  found.tree.family = static_cast<int>(Family::kCharacterSum);
  found.tree.name = FamilyName(Family::kCharacterSum);
  found.tree.params = {{"formula", found.rule},
                       {"discriminant", std::to_string(c->d)},
                       {"scale", std::to_string(c->scale)}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - params;
  return found;
}

}  // namespace formula
