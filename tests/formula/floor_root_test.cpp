// formula's floors of square roots of a linear function of n.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

long long ISqrt(long long v) {
  auto r = static_cast<long long>(std::sqrt(static_cast<double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// ⌊(√(a·n + b) + c)/d⌋ + e for n from 0, count terms.
std::vector<std::string> Terms(long long a, long long b, long long c, long long d, long long e,
                               int count) {
  std::vector<std::string> out;
  for (long long n = 0; static_cast<int>(out.size()) < count; ++n) {
    out.push_back(std::to_string((ISqrt(a * n + b) + c) / d + e));
  }
  return out;
}

struct Case {
  long long a, b, c, d, e;
  int given;
};

TEST(FormulaFloorRoot, ContinuesTheFloorOfARoot) {
  const Case cases[] = {
      {4, 1, 0, 1, 0, 15},    // ⌊√(4n+1)⌋
      {3, 7, 0, 1, 0, 20},    // a B that is not 0
      {12, 5, 0, 1, -1, 20},  // a constant after the floor
      {8, 1, 1, 2, 0, 24},    // ⌊(√(8n+1) + 1)/2⌋, a divisor
  };
  for (const Case& c : cases) {
    const std::vector<std::string> all = Terms(c.a, c.b, c.c, c.d, c.e, c.given + 10);
    const std::vector<std::string> given(all.begin(), all.begin() + c.given);
    SCOPED_TRACE(std::to_string(c.a) + "n+" + std::to_string(c.b));
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + c.given, all.end()), result.answer)
        << result.rule;
    EXPECT_EQ("floor-root", result.tree.name) << result.rule;
  }
}

TEST(FormulaFloorRoot, StatesTheRoot) {
  const engine::Result result = FormulaSolve(Terms(4, 1, 0, 1, 0, 15), 3);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ("floor-root", result.tree.name) << result.rule;
  // 4n−3, 4n−2 and 4n−1 floor alike: a square is 0 or 1 mod 4.
  EXPECT_NE(std::string::npos, result.rule.find("a(n) = ⌊√(4n−")) << result.rule;
}

TEST(FormulaFloorRoot, NoRuleWhenTwoRootsPartWays) {
  // ⌊√(4n+1)⌋ + 1 and ⌊√(5n+6)⌋ agree on 15 terms and cost about the same.
  const engine::Result result = FormulaSolve(Terms(4, 1, 0, 1, 1, 15), 3);
  EXPECT_NE("floor-root", result.tree.name) << result.rule;
}

TEST(FormulaFloorRoot, NoRuleWhenATermIsOff) {
  std::vector<std::string> given = Terms(4, 1, 0, 1, 0, 20);
  given[12] = "8";  // 7 before and after
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("floor-root", result.tree.name) << result.rule;
}

}  // namespace
