// Partitions into parts from a named set: Σ a(n)x^(n−1) = Π_{k ∈ S} 1/(1 − x^k), or with
// distinct parts Π_{k ∈ S} (1 + x^k), where S is one of a few well-known sets (the parts
// >= s, the squares, the triangular numbers, the Fibonacci numbers, the Catalan numbers, the
// primes, the prime powers, ...). The set is read from the terms through the Euler transform:
// its exponents must be 1 on S and 0 elsewhere.
#ifndef FORMULA_NAMED_PARTS_H
#define FORMULA_NAMED_PARTS_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// a(1) = 1 counts the empty partition. At least three members of S must show within the
// terms, with four terms to spare beyond the set's choice; sets that agree on the terms but
// continue them apart leave the rule open (none then).
std::optional<Found> FitNamedParts(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_NAMED_PARTS_H
