/*
 * Fits terms with a power of the position reduced modulo m, and continues them by the same
 * formula. FitPowerResidues tries each power with both starting positions and keeps the cheapest
 * fit. For one such pair, FitPower narrows the moduli to divisors of a gcd, gets the candidates
 * for c from Solutions and d from the first term, and checks them against all the terms. The cap
 * on the modulus also caps the terms, which keeps the modular products small enough for int64_t.
 */
#include "residues.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int64_t kMaxModulus = 10000;
constexpr int kMaxPower = 6;

int64_t PowMod(int64_t x, int k, int64_t m) {
  int64_t r = 1 % m;
  // Both factors are below m, at most 10^4, so the product stays below 10^8.
  for (int i = 0; i < k; ++i) r = r * (x % m) % m;
  return r;
}

// Every c in [0, m) with step·c ≡ rest (mod m).
std::vector<int64_t> Solutions(int64_t step, int64_t rest, int64_t m) {
  // In C++ % keeps the sign of its left operand, so both values are moved into [0, m) first.
  step = ((step % m) + m) % m;
  rest = ((rest % m) + m) % m;
  std::vector<int64_t> out;
  // A step of 0 gives g = m: rest must then be 0 as well, and every c in [0, m) is a solution.
  const int64_t g = std::gcd(step, m);
  if (rest % g != 0) return out;
  const int64_t mg = m / g;
  // The inverse of step/g modulo m/g by the extended Euclidean algorithm.
  int64_t r0 = mg, r1 = (step / g) % mg, s0 = 0, s1 = 1;
  // Throughout, r0 ≡ s0·(step/g) and r1 ≡ s1·(step/g) modulo mg, so s0 is the inverse once r0 has
  // come down to 1.
  while (r1 != 0) {
    const int64_t q = r0 / r1;
    std::tie(r0, r1) = std::make_pair(r1, r0 - q * r1);
    std::tie(s0, s1) = std::make_pair(s1, s0 - q * s1);
  }
  const int64_t inv = ((s0 % mg) + mg) % mg;
  const int64_t c0 = (rest / g) % mg * inv % mg;
  // With step 15, rest 6 and m = 21: g = 3, the inverse of 5 modulo 7 is 3, c0 = 2·3 mod 7 = 6,
  // and the solutions are 6, 13 and 20.
  for (int64_t j = 0; j < g; ++j) out.push_back(c0 + j * mg);
  return out;
}

struct Residue {
  int64_t m = 0, c = 0, d = 0;
  int k = 1, from = 0;  // x = n − 1 + from
  double bits = 0;
};

// The smallest modulus above top that every term follows for the power k and start from.
std::optional<Residue> FitPower(const std::vector<int64_t>& v, int64_t top, int k, int from) {
  const int64_t n = static_cast<int64_t>(v.size());
  std::vector<int64_t> y;
  for (int64_t i = 0; i < n; ++i) {
    int64_t p = 1;
    for (int j = 0; j < k; ++j) p *= i + from;
    y.push_back(p);
  }
  // m divides every (a_i − a_0)(y_1 − y_0) − (a_1 − a_0)(y_i − y_0); none of them non-zero: no
  // wrap, a polynomial. Terms below 10^4 and y below 64^6 keep these within 2^51.
  int64_t g = 0;
  for (int64_t i = 2; i < n; ++i) {
    // For 1, 4, 9, 3, 12, ... with k = 2 and from = 1, i = 3 gives 2·3 − 3·15 = −39. g stays 39,
    // whose smallest divisor above the top term 12 is 13.
    const int64_t e = (v[i] - v[0]) * (y[1] - y[0]) - (v[1] - v[0]) * (y[i] - y[0]);
    g = std::gcd(g, e < 0 ? -e : e);
    // The modulus has to divide g and exceed top, so a g this small rules out this power and
    // start.
    if (g != 0 && g <= top) return std::nullopt;
  }
  if (g == 0) return std::nullopt;
  for (int64_t m = top + 1; m <= std::min(kMaxModulus, g); ++m) {
    if (g % m != 0) continue;
    for (int64_t c : Solutions(y[1] - y[0], v[1] - v[0], m)) {
      if (c == 0) continue;
      const int64_t d = (((v[0] - c * (y[0] % m)) % m) + m) % m;
      bool all = true;
      // Dividing g is necessary but not sufficient, since y_1 − y_0 may share a factor with m;
      // only this check settles a candidate.
      for (int64_t i = 0; i < n && all; ++i) all = v[i] == (c * PowMod(i + from, k, m) + d) % m;
      if (!all) continue;
      Residue r{m, c, d, k, from, 0};
      r.bits = kFamilyBits + kTransformBits + engine::IntegerBits(m) + engine::IntegerBits(c) +
               engine::IntegerBits(d) + ChoiceBits(k) + 1;
      return r;
    }
  }
  return std::nullopt;
}

// A factor of 1 and an addend of 0 are left out: "a(n) = (n^3 + 1) mod 20", "a(n) = 2·n mod 19".
std::string ResidueText(const Residue& r) {
  std::string x = r.from == 1 ? "n" : "(n" + std::string(kMinus) + "1)";
  if (r.k > 1) x += "^" + std::to_string(r.k);
  std::string inner = (r.c == 1 ? "" : std::to_string(r.c) + kDot) + x;
  if (r.d != 0) inner = "(" + inner + " + " + std::to_string(r.d) + ")";
  return "a(n) = " + inner + " mod " + std::to_string(r.m);
}

// "the squares of n − 1", "n".
std::string PowerWords(int k, int from) {
  const std::string x = from == 1 ? "n" : "n " + std::string(kMinus) + " 1";
  switch (k) {
    case 1:
      return x;
    case 2:
      return "the squares of " + x;
    case 3:
      return "the cubes of " + x;
    default:
      return "the " + std::to_string(k) + "th powers of " + x;
  }
}

}  // namespace

std::optional<Found> FitPowerResidues(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int64_t n = static_cast<int64_t>(a.size());
  if (n < 10) return std::nullopt;
  std::vector<int64_t> v;
  for (const Int& x : a) {
    if (x < 0 || x >= kMaxModulus) return std::nullopt;
    v.push_back(x.convert_to<int64_t>());
  }
  const int64_t top = *std::max_element(v.begin(), v.end());
  if (top < 2) return std::nullopt;
  std::optional<Residue> best;
  for (int k = 1; k <= kMaxPower; ++k) {
    for (int from = 0; from <= 1; ++from) {
      if (watch.Tick()) return std::nullopt;
      const std::optional<Residue> r = FitPower(v, top, k, from);
      // The comparison is strict, so on equal cost the lower power stays, and from = 0 before from
      // = 1.
      if (r && (!best || r->bits < best->bits)) best = r;
    }
  }
  constexpr int kParams = 4;  // c, d, m and k
  if (!best || n - kParams < 4) return std::nullopt;
  const Residue& r = *best;
  Found found;
  found.params = kParams;
  found.bits = r.bits;
  found.rule = ResidueText(r);
  found.words = found.rule + ": " + PowerWords(r.k, r.from) +
                (r.c == 1 ? "" : " times " + std::to_string(r.c)) +
                (r.d == 0 ? "" : " plus " + std::to_string(r.d)) + ", modulo " +
                std::to_string(r.m) + ".";
  for (int64_t i = n; i < n + count; ++i) {
    found.answer.emplace_back((r.c * PowMod(i + r.from, r.k, r.m) + r.d) % r.m);
  }
  found.tree.family = static_cast<int>(Family::kPowerResidue);
  found.tree.name = FamilyName(Family::kPowerResidue);
  found.tree.params = {{"formula", found.rule},
                       {"modulus", std::to_string(r.m)},
                       {"power", std::to_string(r.k)},
                       {"factor", std::to_string(r.c)},
                       {"add", std::to_string(r.d)}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - kParams;
  return found;
}

}  // namespace formula
