// formula's powers of a square root rounded to integers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

unsigned long long ISqrt(unsigned long long v) {
  // The floating-point root may be rounded, so the loops settle r at r² ≤ v < (r + 1)². They need
  // (r + 1)² to fit 64 bits; the largest v here is 6^24, about 4.7·10^18.
  auto r = static_cast<unsigned long long>(std::sqrt(static_cast<long double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// √d^e rounded by mode ('f' floor, 'c' ceiling, 'r' nearest) for e from shift on, d^e within
// 64 bits.
std::vector<std::string> Terms(int d, int shift, char mode, int count) {
  std::vector<std::string> out;
  for (int e = shift; static_cast<int>(out.size()) < count; ++e) {
    unsigned long long x = 1;
    for (int i = 0; i < e; ++i) x *= d;
    unsigned long long r = ISqrt(x);
    // A perfect square is its own ceiling: 2^2 gives 2, while 2^3 has floor 2 and goes up to 3.
    if (mode == 'c' && r * r != x) ++r;
    // ⌊√(4x)⌋ is ⌊2√x⌋, so adding 1 and halving rounds to nearest in integers: x = 125 gives 22,
    // then 23 / 2 = 11, and √125 is about 11.18.
    if (mode == 'r') r = (ISqrt(4 * x) + 1) / 2;
    out.push_back(std::to_string(r));
  }
  return out;
}

struct Case {
  int d, shift;
  char mode;
};

TEST(FormulaRootPowers, ContinuesTheRoundedPowers) {
  const Case cases[] = {{2, 0, 'c'}, {3, 1, 'f'}, {5, 0, 'r'}, {6, 0, 'c'}};
  for (const Case& c : cases) {
    const std::vector<std::string> all = Terms(c.d, c.shift, c.mode, 25);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    SCOPED_TRACE(std::to_string(c.d) + c.mode);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
    EXPECT_EQ("root-powers", result.tree.name) << result.rule;
  }
}

// 22 is the floor of √512, about 22.63, so a single term is rounded another way than the rest.
TEST(FormulaRootPowers, NoRuleWhenATermIsOff) {
  std::vector<std::string> given = Terms(2, 0, 'c', 15);
  given[9] = "22";  // ⌈√2^9⌉ is 23
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("root-powers", result.tree.name) << result.rule;
}

}  // namespace
