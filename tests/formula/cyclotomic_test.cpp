// formula's generating functions over factors (1 − x^k): partitions into parts from a set and
// quasi-polynomials, continued far, checked against the counts computed here; and the near
// misses that must get no such rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// The first count coefficients of N(x)/Π (1 − x^k), numerator N lowest power first: with
// N = 1 the partitions of 0, 1, ... into the given parts, a part listed twice in two kinds.
std::vector<int64_t> Series(const std::vector<int64_t>& numerator, const std::vector<int>& parts,
                            int count) {
  std::vector<int64_t> ways(count, 0);
  for (std::size_t i = 0; i < numerator.size(); ++i) ways[i] = numerator[i];
  for (int k : parts) {
    for (int n = k; n < count; ++n) ways[n] += ways[n - k];
  }
  return ways;
}

std::vector<std::string> Texts(const std::vector<int64_t>& v, std::size_t from, std::size_t to) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < to; ++i) out.push_back(std::to_string(v[i]));
  return out;
}

struct Case {
  std::vector<int64_t> terms;  // the given ones and the wanted ones
  const char* rule;
  const char* words;
};

TEST(FormulaCyclotomic, ContinuesFarFromFifteenTerms) {
  const std::vector<Case> cases = {
      {Series({1}, {1, 3, 5}, 300), "Σ a(n)x^n = 1/((1 − x)·(1 − x^3)·(1 − x^5))",
       "the number of partitions of n into parts 1, 3 and 5"},
      {Series({1}, {2, 4, 5}, 300), "Σ a(n)x^n = 1/((1 − x^2)·(1 − x^4)·(1 − x^5))",
       "partitions of n into parts 2, 4 and 5"},
      // parts 2 in two kinds, and 5, from n = 1 on
      {Series({0, 1}, {2, 2, 5}, 300), "Σ a(n)x^n = x/((1 − x^2)^2·(1 − x^5))",
       "partitions of n − 1 into parts 2, 2 and 5, a part listed k times coming in k kinds"},
      {Series({1, 0, -1, 0, 1}, {1, 2, 3, 6}, 300),
       "Σ a(n)x^n = (x^4 − x^2 + 1)/((1 − x)·(1 − x^2)·(1 − x^3)·(1 − x^6))",
       "a quasi-polynomial in n of degree at most 3 and period 6"},
      {Series({2, 1, 0, 0, 0, -1}, {1, 4}, 300), "",
       "quasi-polynomial in n of degree at most 1 and period 4 from n = 1 on"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> given = Texts(c.terms, 0, 15);
    SCOPED_TRACE(testing::PrintToString(given));
    const engine::Result result = FormulaSolve(given, 285);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(Texts(c.terms, 15, 300), result.answer) << result.rule;
    EXPECT_EQ("cyclotomic", result.tree.name) << result.rule;
    if (*c.rule != '\0') {
      EXPECT_EQ(c.rule, result.rule);
    }
    EXPECT_NE(std::string::npos, result.explanation.find(c.words)) << result.explanation;
    EXPECT_NE(std::string::npos, result.explanation.find("n = 0 at the first given term"));
    EXPECT_EQ(result.explanation, result.tree.words);
    EXPECT_EQ(result.spare, result.tree.spare);
    EXPECT_GE(result.spare, 2);
    EXPECT_EQ(result.cost, result.tree.cost);
  }
}

TEST(FormulaCyclotomic, TheTreeStatesTheParts) {
  const std::vector<int64_t> terms = Series({1}, {1, 3, 5}, 15);
  const engine::Result result = FormulaSolve(Texts(terms, 0, 15), 1);
  ASSERT_EQ("cyclotomic", result.tree.name);
  EXPECT_EQ(static_cast<int>(formula::Family::kCyclotomic), result.tree.family);
  const std::vector<std::pair<std::string, std::string>> params = {
      {"formula", result.rule}, {"parts", "1,3,5"}, {"numerator", "1"}};
  EXPECT_EQ(params, result.tree.params);
  EXPECT_EQ(14, result.spare);
}

TEST(FormulaCyclotomic, NoSuchRuleOnNearMisses) {
  std::vector<std::vector<std::string>> cases;
  // One term off, early or late.
  for (std::size_t off : {5, 14}) {
    std::vector<int64_t> terms = Series({1}, {1, 3, 5}, 15);
    terms[off] += 1;
    cases.push_back(Texts(terms, 0, 15));
  }
  // The part 9 shows once only among 15 terms: too little to tell it from noise.
  const std::vector<int64_t> nine = Series({1}, {1, 9}, 15);
  cases.push_back(Texts(nine, 0, 15));
  // Too few terms for the family.
  cases.push_back(Texts(Series({1}, {2, 3, 5}, 7), 0, 7));
  for (const auto& terms : cases) {
    SCOPED_TRACE(testing::PrintToString(terms));
    const engine::Result result = FormulaSolve(terms, 1);
    EXPECT_NE("cyclotomic", result.tree.name) << result.rule;
  }
}

}  // namespace
