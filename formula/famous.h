// Classic sequences that no recurrence of the searched shapes captures, matched at any offset:
// the primes, the composite numbers, the partition numbers, the Bell numbers, the decimal
// digits of π and the look-and-say sequence.
#ifndef FORMULA_FAMOUS_H
#define FORMULA_FAMOUS_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fit.h"

namespace formula {

enum class Classic { kPrimes, kComposites, kPartitions, kBell, kPiDigits, kLookAndSay };

// A classic sequence found in the terms: a(1) is its entry at index start (the primes and the
// composites are named by the value a(1) instead).
struct ClassicMatch {
  Classic which = Classic::kPrimes;
  int64_t start = 0;
  int params = 1;   // where the terms begin in it
  double bits = 0;  // naming the sequence, and the start
};

// Bounds on the search, so that no input runs away: primes and composites up to 10^18, the
// partition numbers up to index 2000, the Bell numbers up to index 300, the first 200 digits of
// π and the first 30 look-and-say terms. At least five terms must match: four spare terms
// beyond the start, since a classic is chosen among several and short runs of small numbers
// sit in many of them.
std::optional<ClassicMatch> MatchClassic(const std::vector<Int>& a);

// Appends count further terms to a: kDone, or kTooLong when they would pass maxDigits digits
// with a line end each.
Grow ExtendClassic(const ClassicMatch& match, std::vector<Int>& a, int64_t count,
                   std::size_t maxDigits);

std::string ClassicText(const ClassicMatch& match, const std::string& name, const std::string& var);
std::string ClassicWords(const ClassicMatch& match);

// p(0), ..., p(count − 1): the partition numbers, exactly.
std::vector<Int> PartitionNumbersTo(int64_t count);

// Exposed for tests: primality for 0 <= v < 2^64, exact.
bool IsPrime(uint64_t v);
// The first digits of π ("31415..."), count of them.
std::string PiDigits(std::size_t count);

}  // namespace formula

#endif  // FORMULA_FAMOUS_H
