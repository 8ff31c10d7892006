// Two transforms of counting: the necklaces over c, n·a(n) = Σ_{d|n} φ(n/d)·c(d) (c(d) = k^d
// for the necklaces of k colours), and the weigh transform 1 + Σ a(n)x^n = Π_k (1 + x^k)^b(k), the
// partitions into distinct parts with b(k) kinds of part k. Each one both ways, exactly.
#ifndef FORMULA_NECKLACES_H
#define FORMULA_NECKLACES_H

#include <cstdint>
#include <optional>
#include <vector>

#include "fit.h"

namespace formula {

// c(1), ..., c(N) from a(1), ..., a(N): c(n) = n·a(n) − Σ φ(n/d)·c(d) over the divisors d < n.
std::vector<Int> NecklaceInverse(const std::vector<Int>& a);

// a(m) from c(1), ..., c(m) (at least): empty when the sum is not a multiple of m.
std::optional<Int> NecklaceAt(const std::vector<Int>& c, int64_t m);

// b(1), ..., b(N) from a(0) = 1, a(1), ..., a(N): empty when a b(k) is not an integer.
std::optional<std::vector<Int>> WeighInverse(const std::vector<Int>& a);

// a(0), ..., a(N) from b(1), ..., b(N).
std::vector<Int> WeighOf(const std::vector<Int>& b);

}  // namespace formula

#endif  // FORMULA_NECKLACES_H
