/*
 * Recovers Euler product exponents from a series by two exact recurrences, the first feeding the
 * second, and counts partitions in one array, part by part.
 */
#include "series.h"

#include <cstdint>

namespace formula {

std::vector<Int> LogDerivative(const std::vector<Int>& a) {
  const auto n = static_cast<int64_t>(a.size());
  std::vector<Int> s(static_cast<std::size_t>(n), Int(0));
  for (int64_t m = 1; m < n; ++m) {
    Int v = m * a[m];
    // a[0] is never read, only taken as 1: 1, 1, 2, 3 gives s = 0, 1, 3, 4.
    for (int64_t k = 1; k < m; ++k) v -= s[k] * a[m - k];
    s[m] = v;
  }
  return s;
}

std::optional<std::vector<Int>> EulerExponents(const std::vector<Int>& a) {
  const std::vector<Int> s = LogDerivative(a);
  const auto n = static_cast<int64_t>(a.size());
  std::vector<Int> b;  // b(k) at b[k − 1]
  for (int64_t m = 1; m < n; ++m) {
    Int v = s[m];
    for (int64_t d = 1; d < m; ++d) {
      if (m % d == 0) v -= d * b[d - 1];
    }
    // What remains is m·b(m): s(3) = 4 less b(1) = 1 leaves 3, so b(3) = 1.
    if (v % m != 0) return std::nullopt;
    b.push_back(v / m);
  }
  return b;
}

std::vector<Int> PartitionsInto(int64_t size, const std::function<bool(int64_t)>& has,
                                bool distinct) {
  std::vector<Int> ways(static_cast<std::size_t>(size), Int(0));
  // The empty partition; size must be at least 1.
  ways[0] = 1;
  for (int64_t part = 1; part < size; ++part) {
    if (!has(part)) continue;
    if (distinct) {
      // Downwards, ways[v − part] does not yet hold this part, so it is used once; upwards it may
      // repeat.
      for (int64_t v = size - 1; v >= part; --v) ways[v] += ways[v - part];
    } else {
      for (int64_t v = part; v < size; ++v) ways[v] += ways[v - part];
    }
  }
  return ways;
}

}  // namespace formula
