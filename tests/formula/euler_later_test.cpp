// formula's Euler transform from a later given term on, the terms before it stated.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// Π_k (1 − x^k)^(−b(k)) multiplied out factor by factor: its terms from x^0, count of them.
std::vector<long long> Product(const std::function<int(int)>& b, int count) {
  // Needs count of at least 1, as a[0] is set to 1, the constant term of the product.
  std::vector<long long> a(count, 0);
  a[0] = 1;
  for (int k = 1; k < count; ++k) {
    for (int times = 0; times < b(k); ++times) {
      // One rising pass multiplies by 1/(1 − x^k), and b(k) passes give the power. With b(k) = k,
      // the pass for k = 1 gives 1, 1, 1, 1, two for k = 2 give 1, 1, 3, 3, and three for k = 3
      // give 1, 1, 3, 6.
      for (int i = k; i < count; ++i) a[i] += a[i - k];
    }
  }
  return a;
}

// With an empty head this yields the expected answer, a plain slice of v, which must hold at least
// from + count terms.
std::vector<std::string> Texts(const std::vector<long long>& head, const std::vector<long long>& v,
                               std::size_t from, std::size_t count) {
  std::vector<std::string> out;
  for (long long x : head) out.push_back(std::to_string(x));
  for (std::size_t i = from; i < from + count; ++i) out.push_back(std::to_string(v[i]));
  return out;
}

TEST(FormulaEulerLater, StatesTheTermsBeforeTheProduct) {
  // 0, then the plane partitions Π (1 − x^k)^(−k); 5, 0, then Π (1 − x^k)^(−(k+1)).
  const std::vector<long long> plane = Product([](int k) { return k; }, 20);
  // One stated term and 14 of the product make 15 given, so the answer starts at index 14 of
  // plane.
  engine::Result result = FormulaSolve(Texts({0}, plane, 0, 14), 4);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ("euler", result.tree.name) << result.rule;
  EXPECT_EQ(Texts({}, plane, 14, 4), result.answer) << result.rule;
  // Position 0 means the rule must open with the stated term.
  EXPECT_EQ(0u, result.rule.find("a(1) = 0, then Σ t(n)x^n = Π_k")) << result.rule;

  const std::vector<long long> more = Product([](int k) { return k + 1; }, 20);
  result = FormulaSolve(Texts({5, 0}, more, 0, 13), 4);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ(Texts({}, more, 13, 4), result.answer) << result.rule;
  EXPECT_EQ(0u, result.rule.find("a(1) = 5, a(2) = 0, then Σ t(n)x^n")) << result.rule;
}

TEST(FormulaEulerLater, NoRuleWhenATermIsOff) {
  std::vector<std::string> given = Texts({0}, Product([](int k) { return k; }, 20), 0, 14);
  // The leading 0 shifts the index: given[11] is the coefficient of x^10, 500, and becomes 501.
  given[11] = std::to_string(std::stoll(given[11]) + 1);
  const engine::Result result = FormulaSolve(given, 1);
  EXPECT_EQ(std::string::npos, result.rule.find("then Σ t(n)x^n")) << result.rule;
}

}  // namespace
