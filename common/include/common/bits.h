// The one coding of choices and integers in which every engine prices its rules, so that the
// costs of different engines compare: a rule's cost is the bits to name each family among the
// choices at its place plus the bits of every parameter it fixes.
#ifndef COMMON_BITS_H
#define COMMON_BITS_H

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

// An integer v costs about 2*log2(|v|+1)+1 bits (an Elias-gamma-like code with a sign bit):
// 0 costs 1, 1 costs 3, 1000 about 21. Small parameters are cheap; large ones pay their digits.
inline double IntegerBits(long long v) {
  const double magnitude = v < 0 ? -static_cast<double>(v) : static_cast<double>(v);
  return 2 * std::log2(magnitude + 1) + 1;
}

// An integer that cannot be 0, such as the increment of a sequence that is not constant: its
// magnitude less one, with the sign bit: 1 and -1 cost 1 bit, 2 costs 3.
inline double NonzeroIntegerBits(long long v) {
  const long long magnitude = v < 0 ? -v : v;
  return IntegerBits(magnitude - 1);
}

// The same for an integer too large for a long long, given log2(|v|+1).
inline double IntegerBitsFromLog2(double log2OfMagnitudePlusOne) {
  return 2 * log2OfMagnitudePlusOne + 1;
}

// An integer written in decimal ("-123456789012345678901234567890"), of any length.
inline double DecimalIntegerBits(const std::string& decimal) {
  size_t start = !decimal.empty() && (decimal[0] == '-' || decimal[0] == '+') ? 1 : 0;
  while (start + 1 < decimal.size() && decimal[start] == '0') ++start;
  const size_t digits = decimal.size() - start;
  if (digits <= 15) return IntegerBits(std::strtoll(decimal.c_str() + start, nullptr, 10));
  // log2 of the leading 15 digits plus the rest's powers of ten.
  const double lead = std::strtod(decimal.substr(start, 15).c_str(), nullptr);
  return IntegerBitsFromLog2(std::log2(lead) + static_cast<double>(digits - 15) * std::log2(10.0));
}

// A fraction p/q (q > 0) costs its numerator and its denominator less one.
inline double FractionBits(long long numerator, long long denominator) {
  return IntegerBits(numerator) + IntegerBits(denominator - 1);
}

// Picking one of `among` equally likely choices: log2(among) bits, none for a single choice.
inline double ChoiceBits(double among) { return among > 1 ? std::log2(among) : 0; }

// A letter of the alphabet, as a parameter: one of 26.
inline double LetterBits() { return ChoiceBits(26); }

// A term written out plainly, the price a rule must beat: each number by its IntegerBits, each
// other character one of the 95 printable ones, and a bit to end the term.
inline double PlainTermBits(const std::string& term) {
  double bits = 1;
  size_t i = 0;
  while (i < term.size()) {
    size_t j = i + (term[i] == '-' ? 1 : 0);
    size_t k = j;
    while (k < term.size() && term[k] >= '0' && term[k] <= '9') ++k;
    if (k > j) {
      bits += DecimalIntegerBits(term.substr(i, k - i));
      i = k;
    } else {
      bits += ChoiceBits(95);
      ++i;
    }
  }
  return bits;
}

}  // namespace engine

#endif  // COMMON_BITS_H
