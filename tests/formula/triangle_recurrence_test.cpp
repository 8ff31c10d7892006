// formula's triangles read by rows whose edges follow the same step as the inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// A triangle from rows 0 and 1 by T(n, k) = Σ c·T(n − up, k − left), outside terms 0; count
// terms read by rows.
struct Step {
  int up, left;
  long long c;
};

std::vector<std::string> Grow(const std::vector<long long>& first, const std::vector<Step>& step,
                              int count) {
  std::vector<long long> t = first;
  auto at = [&t](int n, int k) { return k < 0 || k > n || n < 0 ? 0 : t[n * (n + 1) / 2 + k]; };
  for (int n = 2; static_cast<int>(t.size()) < count; ++n) {
    for (int k = 0; k <= n; ++k) {
      long long v = 0;
      for (const Step& s : step) v += s.c * at(n - s.up, k - s.left);
      t.push_back(v);
    }
  }
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(std::to_string(t[i]));
  return out;
}

struct Case {
  std::vector<long long> first;
  std::vector<Step> step;
};

TEST(FormulaTriangleRecurrence, EdgesByTheInsideStep) {
  const std::vector<Case> cases = {
      {{1, 1, 1}, {{1, 1, 1}, {1, 0, 1}, {2, 1, 1}}},   // 1; 1, 1; 1, 3, 1; 1, 5, 5, 1
      {{1, 2, 2}, {{1, 1, 2}, {1, 0, 2}, {2, 1, 2}}},   // edges the powers of 2
      {{1, 1, 1}, {{1, 1, 1}, {1, 0, 2}, {2, 0, -1}}},  // left edge n + 1
      {{1, 1, -1}, {{2, 2, -1}, {2, 0, 1}}},
      {{1, 3, 1}, {{1, 1, 1}, {1, 0, 2}, {2, 1, 1}, {2, 0, 1}}},  // four neighbours            //
                                                                  // signs, rows two above only
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const std::vector<std::string> all = Grow(cases[c].first, cases[c].step, 25);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    SCOPED_TRACE(c);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
    // The third is C(n + k, 2k) as well, which triangle-form states for fewer bits.
    EXPECT_EQ(c == 2 ? "triangle-form" : "triangle", result.tree.name) << result.rule;
  }
}

TEST(FormulaTriangleRecurrence, StatesTheStepAndTheFirstRows) {
  const engine::Result result =
      FormulaSolve(Grow({1, 2, 2}, {{1, 1, 2}, {1, 0, 2}, {2, 1, 2}}, 15), 3);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_NE(std::string::npos, result.rule.find("T(1, 0) = 2, T(1, 1) = 2")) << result.rule;
}

TEST(FormulaTriangleRecurrence, NoRuleWhenAnEdgeTermIsOff) {
  std::vector<std::string> given = Grow({1, 2, 2}, {{1, 1, 2}, {1, 0, 2}, {2, 1, 2}}, 15);
  given[10] = "17";  // T(4, 0) is 16
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("triangle", result.tree.name) << result.rule;
}

}  // namespace
