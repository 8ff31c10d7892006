// How formula writes numbers and formulas: "−" (U+2212) for minus and "·" for products, as in
// "a(n) = 3·a(n−1) + 1" and "a(n) = (2n−1)·a(n−1)".
#ifndef FORMULA_TEXT_H
#define FORMULA_TEXT_H

#include <boost/multiprecision/cpp_int.hpp>
#include <string>
#include <vector>

namespace formula {

inline constexpr const char* kMinus = "\xE2\x88\x92";
inline constexpr const char* kDot = "\xC2\xB7";

// One summand of a formula: its text without sign, and whether it is subtracted.
struct Term {
  bool negative = false;
  std::string text;
};

// The non-zero monomials of an integer polynomial in var (coefficients lowest power first),
// highest power first: "3n^2", "n", "7".
std::vector<Term> PolynomialTerms(const std::vector<boost::multiprecision::cpp_int>& coeffs,
                                  const std::string& var);

// The terms joined: " + " and " − " between them when spaced ("n^3 + 1"), "+" and "−" when not
// ("2n−1"); a first negative term starts with "−". No terms give "0".
std::string JoinTerms(const std::vector<Term>& terms, bool spaced);

// The decimal text of v with "−" for a negative sign.
std::string SignedText(const boost::multiprecision::cpp_int& v);

}  // namespace formula

#endif  // FORMULA_TEXT_H
