/*
 * Converts between counting sequences and the sequences behind them by sums over divisors. Each
 * inverse solves for one entry at a time, using the entries already found, so the loops must run
 * upwards in m.
 */
#include "necklaces.h"

#include "core.h"
#include "series.h"

namespace formula {

std::vector<Int> NecklaceInverse(const std::vector<Int>& a) {
  const int64_t n = static_cast<int64_t>(a.size());
  std::vector<Int> c;
  for (int64_t m = 1; m <= n; ++m) {
    // The divisor d = m has φ(1) = 1, so taking off the smaller divisors leaves c(m) alone: a = 2,
    // 3 gives c = 2, 4.
    Int v = m * a[m - 1];
    for (int64_t d = 1; d < m; ++d) {
      if (m % d == 0) v -= Totient(m / d) * c[d - 1];
    }
    c.push_back(v);
  }
  return c;
}

std::optional<Int> NecklaceAt(const std::vector<Int>& c, int64_t m) {
  Int v = 0;
  for (int64_t d = 1; d <= m; ++d) {
    // With c = 2, 4, 8 and m = 3 the sum is 2·2 + 1·8 = 12, so a(3) = 4.
    if (m % d == 0) v += Totient(m / d) * c[d - 1];
  }
  if (v % m != 0) return std::nullopt;
  return Int(v / m);
}

std::optional<std::vector<Int>> WeighInverse(const std::vector<Int>& a) {
  // s(m) = Σ_{d|m} (−1)^(m/d+1)·d·b(d).
  const std::vector<Int> s = LogDerivative(a);
  const int64_t n = static_cast<int64_t>(a.size());
  // The leading 0 lets b[d] stand for b(d); it is erased before returning.
  std::vector<Int> b{0};
  for (int64_t m = 1; m < n; ++m) {
    Int v = s[m];
    for (int64_t d = 1; d < m; ++d) {
      if (m % d != 0) continue;
      if ((m / d) % 2 == 0) {
        v += d * b[d];
      } else {
        v -= d * b[d];
      }
    }
    if (v % m != 0) return std::nullopt;
    b.push_back(v / m);
  }
  b.erase(b.begin());
  return b;
}

std::vector<Int> WeighOf(const std::vector<Int>& b) {
  const int64_t n = static_cast<int64_t>(b.size());
  std::vector<Int> s(n + 1, Int(0)), a{1};
  for (int64_t m = 1; m <= n; ++m) {
    for (int64_t d = 1; d <= m; ++d) {
      if (m % d != 0) continue;
      if ((m / d) % 2 == 0) {
        s[m] -= d * b[d - 1];
      } else {
        s[m] += d * b[d - 1];
      }
    }
    Int v = 0;
    for (int64_t k = 1; k <= m; ++k) v += s[k] * a[m - k];
    // Exact for integer b, because m·a(m) = Σ s(k)·a(m−k).
    a.push_back(v / m);
  }
  return a;
}

}  // namespace formula
