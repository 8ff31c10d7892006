// formula's families of residues and periodic steps: powers of the position modulo m, and
// linear steps modulo m whose first step shares a factor with m.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

struct Case {
  std::vector<std::string> terms;
  std::vector<std::string> answer;
  const char* family;  // the root's family name
  const char* rule;
};

void ExpectSolves(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.terms));
    const engine::Result result = FormulaSolve(c.terms, static_cast<int32_t>(c.answer.size()));
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(c.answer, result.answer) << result.rule;
    EXPECT_EQ(c.family, result.tree.name) << result.rule;
    EXPECT_EQ(c.rule, result.rule);
    EXPECT_EQ(result.explanation, result.tree.words);
    EXPECT_EQ(result.spare, result.tree.spare);
    EXPECT_EQ(result.cost, result.tree.cost);
    EXPECT_GE(result.spare, 4);
  }
}

std::vector<std::string> Texts(const std::vector<long long>& v) {
  std::vector<std::string> out;
  for (long long x : v) out.push_back(std::to_string(x));
  return out;
}

// Terms first, first + 1, ... of f.
template <typename F>
std::vector<std::string> Terms(F f, int first, int count) {
  std::vector<long long> v;
  for (int i = first; i < first + count; ++i) v.push_back(f(i));
  return Texts(v);
}

TEST(FormulaResidues, PowersOfThePositionModuloM) {
  auto squares13 = [](int n) { return n * n % 13; };
  auto cubes20 = [](int n) { return n * n * n % 20; };
  auto twice19 = [](int n) { return 2 * n % 19; };
  auto shifted = [](int n) { return (3 * n * n + 5) % 41; };
  ExpectSolves({
      {Terms(squares13, 0, 15), Terms(squares13, 15, 6), "power-residue", "a(n) = (n−1)^2 mod 13"},
      {Terms(cubes20, 1, 15), Terms(cubes20, 16, 6), "power-residue", "a(n) = n^3 mod 20"},
      {Terms(twice19, 0, 15), Terms(twice19, 15, 6), "power-residue", "a(n) = 2·(n−1) mod 19"},
      {Terms(shifted, 1, 15), Terms(shifted, 16, 6), "power-residue", "a(n) = (3·n^2 + 5) mod 41"},
  });
}

TEST(FormulaResidues, StepsModuloMWhoseFirstStepIsNotInvertible) {
  // 3^n mod 44: the first step, 2, shares the factor 2 with 44.
  auto threes = [](int n) {
    long long v = 1;
    for (int i = 0; i < n; ++i) v = v * 3 % 44;
    return v;
  };
  ExpectSolves({
      {Terms(threes, 0, 12), Terms(threes, 12, 5), "modular", "a(n) = 3·a(n−1) mod 44, a(1) = 1"},
  });
}

TEST(FormulaResidues, NoRuleWhenOneTermBreaksThePattern) {
  std::vector<std::string> terms = Terms([](int n) { return n * n % 13; }, 0, 15);
  terms[11] = "5";  // 121 mod 13 is 4
  const engine::Result result = FormulaSolve(terms, 3);
  EXPECT_NE("power-residue", result.tree.name) << result.rule;
  // A square that never wraps is a polynomial, not a residue.
  const engine::Result plain = FormulaSolve(Terms([](int n) { return n * n; }, 0, 12), 2);
  EXPECT_EQ("polynomial", plain.tree.name);
}

}  // namespace
