// The numbers coprime to m: an increasing run of the integers that share no prime with m,
// from the first given term on (1, 7, 11, 13, 17, 19, 23, 29, 31, ... for m = 30).
#ifndef FORMULA_COPRIME_H
#define FORMULA_COPRIME_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// m is the product of the primes that divide no term and, alone, a number the terms skip; every
// skipped number must have one of them, and m at most six primes. Eight terms at least, four
// to spare beyond m's primes and the start.
std::optional<Found> FitCoprime(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_COPRIME_H
