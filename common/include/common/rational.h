// Terms as exact numbers: integers, terminating decimals ("12.5", "-0.25") and fractions
// ("3/4"), read without rounding and written back in the form the given terms use. For the
// numeric engines and the front end; the pattern programs read terms as text and never use it.
#ifndef COMMON_RATIONAL_H
#define COMMON_RATIONAL_H

#include <boost/multiprecision/cpp_int.hpp>
#include <string>
#include <vector>

namespace engine {

namespace detail {
// A run of decimal digits as an integer; leading zeros are not an octal prefix here.
inline boost::multiprecision::cpp_int Decimal(const std::string& digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? boost::multiprecision::cpp_int(0)
                                    : boost::multiprecision::cpp_int(digits.substr(first));
}
}  // namespace detail

using Rational = boost::multiprecision::cpp_rational;
using BigInt = boost::multiprecision::cpp_int;

// How a number was written.
enum class NumberForm { Integer, Decimal, Fraction };

// Reads "12", "-7", "12.5", "-0.25", ".5", "3/4", "-3/4" as an exact rational. A leading '+' is
// not taken (the pattern engines read "+5" as text); nor are exponents, thousands separators,
// a zero denominator, or more than maxDigits digits in all. Returns false for anything else.
inline bool ParseRational(const std::string& text, Rational& value, NumberForm* form = nullptr,
                          size_t maxDigits = 1000) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  const size_t slash = text.find('/');
  auto digitsOnly = [&](size_t from, size_t to) {
    if (from >= to) return false;
    for (size_t k = from; k < to; ++k) {
      if (text[k] < '0' || text[k] > '9') return false;
    }
    return true;
  };
  if (text.size() - i > maxDigits + 1) return false;
  if (slash != std::string::npos) {
    if (!digitsOnly(i, slash) || !digitsOnly(slash + 1, text.size())) return false;
    const BigInt numerator = detail::Decimal(text.substr(i, slash - i));
    const BigInt denominator = detail::Decimal(text.substr(slash + 1));
    if (denominator == 0) return false;
    value = Rational(negative ? BigInt(-numerator) : numerator, denominator);
    if (form) *form = NumberForm::Fraction;
    return true;
  }
  const size_t dot = text.find('.');
  if (dot == std::string::npos) {
    if (!digitsOnly(i, text.size())) return false;
    const BigInt whole = detail::Decimal(text.substr(i));
    value = negative ? Rational(-whole) : Rational(whole);
    if (form) *form = NumberForm::Integer;
    return true;
  }
  const bool wholeOk = dot == i || digitsOnly(i, dot);
  if (!wholeOk || !digitsOnly(dot + 1, text.size())) return false;
  const std::string digits = text.substr(i, dot - i) + text.substr(dot + 1);
  BigInt scale = 1;
  for (size_t k = dot + 1; k < text.size(); ++k) scale *= 10;
  const BigInt whole = detail::Decimal(digits);
  value = Rational(negative ? BigInt(-whole) : whole, scale);
  if (form) *form = NumberForm::Decimal;
  return true;
}

// True when v has a finite decimal expansion (its reduced denominator has no prime but 2, 5).
inline bool Terminates(const Rational& v) {
  BigInt d = boost::multiprecision::denominator(v);
  while (d % 2 == 0) d /= 2;
  while (d % 5 == 0) d /= 5;
  return d == 1;
}

// Writes v in the given form: an integer as an integer whatever the form; a Decimal as a
// decimal when it terminates and as a fraction when it does not; a Fraction as p/q.
inline std::string FormatRational(const Rational& v, NumberForm form) {
  const BigInt numerator = boost::multiprecision::numerator(v);
  const BigInt denominator = boost::multiprecision::denominator(v);
  if (denominator == 1) return numerator.str();
  if (form != NumberForm::Decimal || !Terminates(v)) {
    return numerator.str() + "/" + denominator.str();
  }
  BigInt scale = 1;
  int places = 0;
  while (boost::multiprecision::denominator(v * Rational(scale)) != 1) {
    scale *= 10;
    ++places;
  }
  const BigInt scaled = boost::multiprecision::numerator(v * Rational(scale));
  const bool negative = scaled < 0;
  std::string digits = (negative ? BigInt(-scaled) : scaled).str();
  if (digits.size() <= static_cast<size_t>(places)) {
    digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<size_t>(places), ".");
  return (negative ? "-" : "") + digits;
}

// The form in which to write answers to these given terms: Fraction when any term is a
// fraction, else Decimal when any is a decimal, else Integer.
inline NumberForm AnswerForm(const std::vector<NumberForm>& given) {
  NumberForm form = NumberForm::Integer;
  for (NumberForm f : given) {
    if (f == NumberForm::Fraction) return NumberForm::Fraction;
    if (f == NumberForm::Decimal) form = NumberForm::Decimal;
  }
  return form;
}

}  // namespace engine

#endif  // COMMON_RATIONAL_H
