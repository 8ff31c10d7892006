// formula's algebraic generating functions: P0 + P1·A + P2·A² (+ P3·A³) = 0.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

using Int = boost::multiprecision::cpp_int;
using Poly = std::vector<long long>;  // lowest power of x first

// The coefficient of x^m in A^k.
Int PowerAt(const std::vector<Int>& a, int k, int m) {
  std::vector<Int> p(m + 1, Int(0));
  p[0] = 1;
  for (int step = 0; step < k; ++step) {
    std::vector<Int> next(m + 1, Int(0));
    for (int i = 0; i <= m; ++i) {
      for (int j = 0; i + j <= m && j < static_cast<int>(a.size()); ++j) next[i + j] += p[i] * a[j];
    }
    p = next;
  }
  return p[m];
}

// The series A with A(0) = a0 that solves Σ p[k](x)·A^k = 0, count terms: each term from the
// coefficient of x^m with that term 0, over the equation's derivative in A at x = 0.
std::vector<std::string> Terms(const std::vector<Poly>& p, long long a0, int count) {
  std::vector<Int> a{Int(a0)};
  Int slope = 0, power = 1;
  for (std::size_t k = 1; k < p.size(); ++k, power *= a0) slope += Int(k) * p[k][0] * power;
  for (int m = 1; m < count; ++m) {
    a.push_back(0);
    Int rest = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
      for (std::size_t j = 0; j < p[k].size() && static_cast<int>(j) <= m; ++j) {
        rest += p[k][j] * PowerAt(a, static_cast<int>(k), m - static_cast<int>(j));
      }
    }
    EXPECT_EQ(0, rest % slope) << "not an integer series";
    a[m] = -rest / slope;
  }
  std::vector<std::string> out;
  for (const Int& v : a) out.push_back(v.str());
  return out;
}

struct Case {
  std::vector<Poly> p;
  long long a0;
  const char* what;
};

const Case kCases[] = {
    {{{1, 1}, {-1, 0}, {0, 0}, {0, 1}}, 1, "A = 1 + x + x·A³"},
    {{{0, 1}, {-1, 1}, {0, 0}, {0, 1}}, 0, "A = x + x·A + x·A³, from 0"},
    {{{1, 0, 1}, {-1, 2}, {0, 1, -1}}, 1, "coefficients of degree 2"},
    {{{-2, 1}, {1, -2}, {0, 1}}, 2, "x·A² + (1 − 2x)·A + x − 2 = 0, from 2"},
};

TEST(FormulaAlgebraic, ContinuesAlgebraicSeries) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> all = Terms(c.p, c.a0, 20);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    const engine::Result result = FormulaSolve(given, 5);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ("algebraic", result.tree.name) << result.rule;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
  }
}

TEST(FormulaAlgebraic, StatesTheEquation) {
  const engine::Result result = FormulaSolve(Terms(kCases[0].p, 1, 15), 1);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_NE(std::string::npos, result.rule.find("x·A³ − A + x + 1 = 0")) << result.rule;
  EXPECT_NE(std::string::npos, result.rule.find("a(1) = 1")) << result.rule;
}

TEST(FormulaAlgebraic, NoRuleWhenATermIsOff) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> given = Terms(c.p, c.a0, 15);
    given[11] = (Int(given[11]) + 1).str();
    const engine::Result result = FormulaSolve(given, 1);
    EXPECT_NE("algebraic", result.tree.name) << result.rule;
  }
}

TEST(FormulaAlgebraic, NeedsThreeTermsToSpare) {
  // A quadratic of degree 1 has five coefficients up to scale and its first term: eight terms
  // leave two, too few.
  const std::vector<std::string> eight = Terms(kCases[3].p, 2, 8);
  EXPECT_NE("algebraic", FormulaSolve(eight, 1).tree.name);
  const std::vector<std::string> all = Terms(kCases[3].p, 2, 10);
  const engine::Result nine =
      FormulaSolve(std::vector<std::string>(all.begin(), all.begin() + 9), 1);
  ASSERT_EQ(engine::Status::Rule, nine.status) << nine.explanation;
  EXPECT_EQ("algebraic", nine.tree.name) << nine.rule;
  EXPECT_EQ(all[9], nine.answer.at(0)) << nine.rule;
}

}  // namespace
