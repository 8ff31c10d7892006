// formula's numbers coprime to m.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// The numbers from `from` on coprime to m, count of them.
std::vector<std::string> Coprime(long long m, long long from, int count) {
  std::vector<std::string> out;
  for (long long x = from; static_cast<int>(out.size()) < count; ++x) {
    if (std::gcd(x, m) == 1) out.push_back(std::to_string(x));
  }
  return out;
}

TEST(FormulaCoprime, TheNumbersCoprimeToM) {
  // m = 210 has a period of 48 terms, m = 30 one of 8: 15 terms see neither twice.
  for (long long m : {210LL, 30LL, 1155LL}) {
    const std::vector<std::string> all = Coprime(m, 1, 25);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    SCOPED_TRACE(m);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
    EXPECT_EQ("coprime", result.tree.name) << result.rule;
    EXPECT_NE(std::string::npos, result.rule.find("coprime to " + std::to_string(m)));
  }
}

TEST(FormulaCoprime, NoRuleWhenASkippedNumberIsCoprime) {
  std::vector<std::string> given = Coprime(210, 1, 15);
  given.erase(given.begin() + 6);  // 29 left out though prime to 210
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("coprime", result.tree.name) << result.rule;
}

}  // namespace
