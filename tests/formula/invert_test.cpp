// formula's invert transform: Σ a(n)x^n = 1/(1 − Σ b(n)x^n), the compositions into parts that
// b counts.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

using Int = boost::multiprecision::cpp_int;

// a(0) = 1, a(m) = Σ b(k)·a(m − k) over k = 1 .. m: count terms.
std::vector<std::string> Compositions(const std::function<Int(int)>& b, int count) {
  std::vector<Int> a{Int(1)};
  for (int m = 1; m < count; ++m) {
    Int v = 0;
    for (int k = 1; k <= m; ++k) v += b(k) * a[m - k];
    a.push_back(v);
  }
  std::vector<std::string> out;
  for (const Int& v : a) out.push_back(v.str());
  return out;
}

bool IsTriangular(int k) {
  for (int t = 1, i = 1; t <= k; t += ++i) {
    if (t == k) return true;
  }
  return false;
}

bool IsSquare(int k) {
  for (int i = 1; i * i <= k; ++i) {
    if (i * i == k) return true;
  }
  return false;
}

// The partitions of k, by the pentagonal-free sum over the largest part.
Int Partitions(int k) {
  std::vector<Int> p(k + 1, Int(0));
  p[0] = 1;
  for (int part = 1; part <= k; ++part) {
    for (int v = part; v <= k; ++v) p[v] += p[v - part];
  }
  return p[k];
}

int Divisors(int k) {
  int d = 0;
  for (int i = 1; i <= k; ++i) d += k % i == 0 ? 1 : 0;
  return d;
}

struct Case {
  std::function<Int(int)> b;
  const char* what;
};

const Case kCases[] = {
    {[](int k) { return Int(IsTriangular(k) ? 1 : 0); }, "compositions into triangular numbers"},
    {[](int k) { return Int(IsSquare(k) ? 1 : 0); }, "compositions into squares"},
    {Partitions, "sequences of partitions"},
};

TEST(FormulaInvert, ContinuesCompositions) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> all = Compositions(c.b, 20);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    const engine::Result result = FormulaSolve(given, 5);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ("invert", result.tree.name) << result.rule;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
  }
}

TEST(FormulaInvert, StatesTheParts) {
  const engine::Result result = FormulaSolve(Compositions(kCases[0].b, 15), 1);
  EXPECT_NE(std::string::npos, result.rule.find("1/(1 − Σ b(n)x^n); b(n) = istriangular(n)"))
      << result.rule;
}

TEST(FormulaInvert, NoRuleWhenATermIsOff) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> given = Compositions(c.b, 15);
    given[10] = (Int(given[10]) + 1).str();
    EXPECT_NE("invert", FormulaSolve(given, 1).tree.name);
  }
}

TEST(FormulaInvert, NoMovedOrScaledCoreParts) {
  // b(k) = 3 − d(k + 2) is no count of parts: such fits were noise on few terms.
  const std::vector<std::string> given =
      Compositions([](int k) { return Int(3 - Divisors(k + 2)); }, 15);
  EXPECT_NE("invert", FormulaSolve(given, 1).tree.name);
}

}  // namespace
