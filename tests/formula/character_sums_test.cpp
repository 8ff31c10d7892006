// formula's divisor sums of quadratic characters: representations by binary quadratic forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// The number of (x, y) with x² + xy + y² = n, for n = 0, 1, ..., count − 1, counted directly.
std::vector<std::string> HexagonalCounts(int count) {
  std::vector<std::string> out;
  for (int n = 0; n < count; ++n) {
    int ways = 0;
    for (int x = -n - 1; x <= n + 1; ++x) {
      for (int y = -n - 1; y <= n + 1; ++y) ways += x * x + x * y + y * y == n ? 1 : 0;
    }
    out.push_back(std::to_string(ways));
  }
  return out;
}

TEST(FormulaCharacterSums, RepresentationsByTheHexagonalForm) {
  const std::vector<std::string> all = HexagonalCounts(25);
  const std::vector<std::string> given(all.begin(), all.begin() + 15);
  const engine::Result result = FormulaSolve(given, 10);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
  EXPECT_EQ("character-sum", result.tree.name) << result.rule;
  // Without a(0), from n = 1: the same sum, six times (−3/d) summed.
  const std::vector<std::string> fromOne(all.begin() + 1, all.begin() + 16);
  const engine::Result plain = FormulaSolve(fromOne, 9);
  ASSERT_EQ(engine::Status::Rule, plain.status) << plain.explanation;
  EXPECT_EQ(std::vector<std::string>(all.begin() + 16, all.end()), plain.answer) << plain.rule;
  EXPECT_EQ("a(n) = 6·Σ_{d|n} (−3/d)", plain.rule);
}

TEST(FormulaCharacterSums, KroneckerSymbolsAtTwoAndOddPrimes) {
  // Σ (−4/d) counts a quarter of the ways to write n as x² + y², n = 1 to 15, then 16 to 20.
  const std::vector<std::string> quarter = {"1", "1", "0", "1", "2", "0", "0", "1",
                                            "1", "2", "0", "0", "2", "0", "0"};
  const engine::Result result = FormulaSolve(quarter, 5);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ((std::vector<std::string>{"1", "2", "1", "0", "2"}), result.answer) << result.rule;
}

}  // namespace
