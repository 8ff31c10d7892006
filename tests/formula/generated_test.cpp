// formula on sequences made by random rules of each family (fixed seed): given the terms that
// fix the rule and two more, it must continue them as the rule does.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <random>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

using Int = boost::multiprecision::cpp_int;

struct Made {
  std::vector<Int> terms;
  std::string how;
};

// a(n) = sum of c[i]·a(n−1−i), times (lead·n + base) when lead is not 0, plus q; a(1..r) = init.
Made Recurrence(std::mt19937& random, bool polynomialCoefficient, int length) {
  auto pick = [&](int low, int high) {
    return low + static_cast<int>(random() % (high - low + 1));
  };
  Made made;
  const int order = polynomialCoefficient ? 1 : pick(1, 3);
  std::vector<int> c(order);
  for (int& v : c) v = pick(-3, 3);
  if (c.back() == 0) c.back() = 2;
  const int lead = polynomialCoefficient ? pick(1, 3) : 0;
  const int base = polynomialCoefficient ? pick(-1, 2) : 0;
  const bool constant = random() % 2 == 0;
  const int q = constant ? pick(-3, 3) : 0;
  for (int i = 0; i < order; ++i) made.terms.push_back(pick(-5, 5));
  if (made.terms.back() == 0) made.terms.back() = 1;
  while (static_cast<int>(made.terms.size()) < length) {
    const int64_t n = static_cast<int64_t>(made.terms.size()) + 1;
    Int v = 0;
    for (int i = 0; i < order; ++i) v += c[i] * made.terms[n - 2 - i];
    if (polynomialCoefficient) v *= lead * n + base;
    made.terms.push_back(v + q);
  }
  made.how = "order " + std::to_string(order) + " c0 " + std::to_string(c[0]) + " lead " +
             std::to_string(lead) + " base " + std::to_string(base) + " q " + std::to_string(q);
  return made;
}

Made Polynomial(std::mt19937& random, int length) {
  auto pick = [&](int low, int high) {
    return low + static_cast<int>(random() % (high - low + 1));
  };
  Made made;
  const int degree = pick(0, 4);
  std::vector<int> c(degree + 1);
  for (int& v : c) v = pick(-5, 5);
  if (c.back() == 0) c.back() = 1;
  for (int64_t n = 1; n <= length; ++n) {
    Int v = 0;
    for (int j = degree; j >= 0; --j) v = v * n + c[j];
    made.terms.push_back(v);
  }
  made.how = "degree " + std::to_string(degree);
  return made;
}

TEST(FormulaGenerated, ContinuesRandomRulesOfEachFamily) {
  std::mt19937 random(2026);
  for (int t = 0; t < 600; ++t) {
    const int family = t % 3;
    // Long enough for any rule of the family to have two terms to spare, and two to predict.
    Made made = family == 0   ? Polynomial(random, 9)
                : family == 1 ? Recurrence(random, false, 11)
                              : Recurrence(random, true, 8);
    std::vector<std::string> given;
    for (std::size_t i = 0; i + 2 < made.terms.size(); ++i) given.push_back(made.terms[i].str());
    const std::vector<std::string> wanted{made.terms[made.terms.size() - 2].str(),
                                          made.terms.back().str()};
    SCOPED_TRACE(made.how + ": " + testing::PrintToString(given));
    const engine::Result result = FormulaSolve(given, 2);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(wanted, result.answer) << result.rule;
  }
}

}  // namespace
