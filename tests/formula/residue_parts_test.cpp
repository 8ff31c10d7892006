// formula's partitions into parts from residue classes mod m.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// a(0) .. a(count−1) of Π (1 − x^k)^(−b(k)), b(k) = exps[k mod m].
std::vector<std::string> Euler(const std::vector<int>& exps, int count) {
  const int m = static_cast<int>(exps.size());
  std::vector<long long> a(static_cast<std::size_t>(count), 0);
  a[0] = 1;
  // Parts enter one size at a time, and a(0) stays 1 because k starts at 1. The multiples of m
  // read exps[0].
  for (int k = 1; k < count; ++k) {
    const int e = exps[k % m];
    for (int i = 0; i < e; ++i) {
      // Ascending t reads a[t − k] already updated in this pass, which divides by (1 − x^k): part
      // k may be used any number of times. From 1, 0, 0, 0 the pass for k = 1 gives 1, 1, 1, 1,
      // and the one for k = 2 then gives 1, 1, 2, 2.
      for (int t = k; t < count; ++t) a[t] += a[t - k];
    }
    for (int i = 0; i < -e; ++i) {
      // Descending t reads a[t − k] before this pass changes it, which multiplies by (1 − x^k)
      // once. Ascending order would divide by (1 + x^k) instead.
      for (int t = count - 1; t >= k; --t) a[t] -= a[t - k];
    }
  }
  std::vector<std::string> out;
  for (long long v : a) out.push_back(std::to_string(v));
  return out;
}

// The partitions of 0 .. count−1 into parts k with k mod m in classes.
std::vector<std::string> Parts(int m, const std::set<int>& classes, int count) {
  std::vector<int> exps(static_cast<std::size_t>(m), 0);
  for (int r : classes) exps[r] = 1;
  return Euler(exps, count);
}

TEST(FormulaResidueParts, PeriodShownLessThanTwice) {
  struct Case {
    int m;
    std::set<int> classes;
  };
  // The 15 given terms depend on the exponents at k = 1 to 14, so modulus 8 shows less than two
  // periods. Class 0 in the last case stands for the parts 7, 14, 21, ...
  for (const Case& c : std::vector<Case>{{7, {1, 2, 5, 6}}, {8, {1, 3, 4, 5, 7}}, {7, {0, 3}}}) {
    SCOPED_TRACE(c.m);
    const std::vector<std::string> all = Parts(c.m, c.classes, 40);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    const engine::Result result = FormulaSolve(given, 25);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
  }
}

TEST(FormulaResidueParts, ExponentsByResidue) {
  for (const std::vector<int>& exps :
       std::vector<std::vector<int>>{{0, 1, -1, -1, 1}, {-1, 0, 1, 2, 1, 0}, {2, 1, 2, 2, 2, 1}}) {
    SCOPED_TRACE(exps.size());
    const std::vector<std::string> all = Euler(exps, 40);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    const engine::Result result = FormulaSolve(given, 25);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
  }
}

// With modulus 7, residue 1 also sets the exponent at k = 15, which a(14), the last given term,
// does not reach.
TEST(FormulaResidueParts, TwoFactorsAreNoPeriod) {
  // (1 − x)^(−2)·(1 − x^8)^(−2) through fifteen terms: exponents 2 at k = 1 and 8 only.
  const engine::Result result = FormulaSolve(Euler({0, 2, 0, 0, 0, 0, 0}, 15), 3);
  EXPECT_NE("residue-parts", result.tree.name) << result.rule;
}

TEST(FormulaResidueParts, RuleNamesModulusAndClasses) {
  const engine::Result result = FormulaSolve(Parts(7, {1, 2, 5, 6}, 15), 2);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ("residue-parts", result.tree.name);
  EXPECT_NE(std::string::npos, result.rule.find("k mod 7 in {1, 2, 5, 6}")) << result.rule;
}

TEST(FormulaResidueParts, NoRuleWhenAPartBreaksThePeriod) {
  // Parts 1, 2, 5, 6 mod 7, and 10 as well: the exponents lose their period at k = 10.
  std::vector<std::string> given = Parts(7, {1, 2, 5, 6}, 15);
  std::vector<long long> v;
  for (const std::string& s : given) v.push_back(std::stoll(s));
  // With t at most 14, t − 10 is at most 4, so a(0) to a(9) stay as they were. 10 mod 7 is 3, a
  // class outside the set.
  for (int t = 14; t >= 10; --t) v[t] += v[t - 10];
  for (std::size_t i = 0; i < v.size(); ++i) given[i] = std::to_string(v[i]);
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("residue-parts", result.tree.name) << result.rule;
}

}  // namespace
