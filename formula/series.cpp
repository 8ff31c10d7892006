#include "series.h"

#include <cstdint>

namespace formula {

std::vector<Int> LogDerivative(const std::vector<Int>& a) {
  const auto n = static_cast<int64_t>(a.size());
  std::vector<Int> s(static_cast<std::size_t>(n), Int(0));
  for (int64_t m = 1; m < n; ++m) {
    Int v = m * a[m];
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
    if (v % m != 0) return std::nullopt;
    b.push_back(v / m);
  }
  return b;
}

}  // namespace formula
