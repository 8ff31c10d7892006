// Power series that the counting transforms share: the logarithmic derivative of a series and
// the exponents of its Euler product, both exact.
#ifndef FORMULA_SERIES_H
#define FORMULA_SERIES_H

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "fit.h"

namespace formula {

// s(0) = 0, s(1), ..., s(N) from a(0) = 1, a(1), ..., a(N): m·a(m) = Σ_{k=1..m} s(k)·a(m−k).
std::vector<Int> LogDerivative(const std::vector<Int>& a);

// b(1), ..., b(N) of Π_k (1 − x^k)^(−b(k)) = Σ a(m)x^m from a(0) = 1, a(1), ..., a(N):
// s(m) = Σ_{d|m} d·b(d). Empty when a b(k) is not an integer.
std::optional<std::vector<Int>> EulerExponents(const std::vector<Int>& a);

// Σ w(v)x^v for v < size: the partitions of v into parts k >= 1 with has(k), distinct or not.
std::vector<Int> PartitionsInto(int64_t size, const std::function<bool(int64_t)>& has,
                                bool distinct);

}  // namespace formula

#endif  // FORMULA_SERIES_H
