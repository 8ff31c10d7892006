// formula's n with a factor taken out.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// (n + shift) with m taken out once by the gcd or as often as it goes, n from 1.
std::vector<std::string> Terms(long long m, long long shift, bool repeated, int count) {
  std::vector<std::string> out;
  for (long long n = 1; static_cast<int>(out.size()) < count; ++n) {
    long long x = n + shift;
    if (repeated) {
      while (x % m == 0) x /= m;
    } else {
      x /= std::gcd(x, m);
    }
    out.push_back(std::to_string(x));
  }
  return out;
}

struct Case {
  long long m, shift;
  bool repeated;
  int given;
};

TEST(FormulaFactorRemoved, ContinuesTheNumbers) {
  const Case cases[] = {
      {4, 1, true, 15},    // 16 among the terms tells "every factor" from the gcd
      {12, 0, false, 15},  // the gcd takes out part of m: 8/gcd(8, 12) = 2
      {3, 2, true, 25},    // 9 and 27 divided down to 1
  };
  for (const Case& c : cases) {
    const std::vector<std::string> all = Terms(c.m, c.shift, c.repeated, c.given + 10);
    const std::vector<std::string> given(all.begin(), all.begin() + c.given);
    SCOPED_TRACE(std::to_string(c.m));
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + c.given, all.end()), result.answer)
        << result.rule;
    EXPECT_EQ("factor-removed", result.tree.name) << result.rule;
  }
}

TEST(FormulaFactorRemoved, OnceIsCheaperThanRepeatedWhenTheTermsCannotTell) {
  // No multiple of 25 among 15 terms: n/gcd(n, 5) and n with every 5 out agree on them.
  const std::vector<std::string> all = Terms(5, 0, false, 25);
  const engine::Result result =
      FormulaSolve(std::vector<std::string>(all.begin(), all.begin() + 15), 10);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
}

TEST(FormulaFactorRemoved, NoRuleWhenATermIsOff) {
  std::vector<std::string> given = Terms(4, 1, true, 15);
  given[6] = "8";  // 8 with its factor 4 left in
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("factor-removed", result.tree.name) << result.rule;
}

}  // namespace
