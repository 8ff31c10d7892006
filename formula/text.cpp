/*
 * Builds formula text in two stages: PolynomialTerms keeps each sign apart from its magnitude, and
 * JoinTerms then decides how the signs are written, so other code can join terms of its own making
 * in the same style.
 */
#include "text.h"

namespace formula {

std::vector<Term> PolynomialTerms(const std::vector<boost::multiprecision::cpp_int>& coeffs,
                                  const std::string& var) {
  std::vector<Term> terms;
  // The test comes before the decrement, so the unsigned index reaches 0 without wrapping and an
  // empty list yields no terms.
  for (std::size_t j = coeffs.size(); j-- > 0;) {
    const boost::multiprecision::cpp_int& c = coeffs[j];
    if (c == 0) continue;
    Term term;
    term.negative = c < 0;
    const boost::multiprecision::cpp_int size = abs(c);
    if (j == 0) {
      term.text = size.str();
    } else {
      // A coefficient of 1 is dropped before var only; a constant 1 keeps its digit.
      term.text = (size == 1 ? std::string() : size.str()) + var;
      if (j > 1) term.text += "^" + std::to_string(j);
    }
    terms.push_back(term);
  }
  return terms;
}

std::string JoinTerms(const std::vector<Term>& terms, bool spaced) {
  if (terms.empty()) return "0";
  std::string text = terms[0].negative ? kMinus : "";
  text += terms[0].text;
  for (std::size_t i = 1; i < terms.size(); ++i) {
    const std::string sign = terms[i].negative ? kMinus : "+";
    text += spaced ? " " + sign + " " : sign;
    text += terms[i].text;
  }
  return text;
}

std::string SignedText(const boost::multiprecision::cpp_int& v) {
  return v < 0 ? kMinus + boost::multiprecision::cpp_int(-v).str() : v.str();
}

}  // namespace formula
