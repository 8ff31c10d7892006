// formula's triangles read by rows whose inside follows a step from the two rows above.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// The terms T(0, 0), T(1, 0), T(1, 1), ... of t, count of them.
std::vector<std::string> ByRows(const std::function<long long(int, int)>& t, int count) {
  std::vector<std::string> out;
  for (int n = 0; static_cast<int>(out.size()) < count; ++n) {
    for (int k = 0; k <= n && static_cast<int>(out.size()) < count; ++k) {
      out.push_back(std::to_string(t(n, k)));
    }
  }
  return out;
}

long long Choose(int n, int k) {
  long long c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

struct Case {
  std::function<long long(int, int)> t;
  const char* rule;  // what the rule text opens with
};

TEST(FormulaTriangleStep, InsideStepsFromTheRowsAbove) {
  const std::vector<Case> cases = {
      // min(k, n − k) + 1: one more than the term two rows up and one to the left
      {[](int n, int k) { return std::min(k, n - k) + 1LL; }, "T(n, k) = T(n−2, k−1) + 1"},
      // C(n/2, k/2) for even k or n odd, else 0: the rows two above, as Pascal's
      {[](int n, int k) { return (n % 2 == 0 && k % 2 == 1) ? 0 : Choose(n / 2, k / 2); },
       "T(n, k) = T(n−2, k−2) + T(n−2, k)"},
      // 6^k·3^(n−k)... only the left neighbour: T(n, k) = 6·T(n−1, k−1)
      {[](int n, int k) {
         long long v = 1;
         for (int i = 0; i < n - k; ++i) v *= 3;
         for (int i = 0; i < k; ++i) v *= 6;
         return k == 0 ? v : 6 * (v / 6);
       },
       "T(n, k) = 6·T(n−1, k−1)"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> all = ByRows(c.t, 25);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    SCOPED_TRACE(testing::PrintToString(given));
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
    EXPECT_EQ("triangle", result.tree.name);
    EXPECT_EQ(0u, result.rule.find(c.rule)) << result.rule;
    // The edges by rules of their own, or by the step too from the first two rows.
    if (result.rule.find("T(1, 1) = ") == std::string::npos) {
      EXPECT_EQ(2u, result.tree.children.size()) << result.rule;
    }
    EXPECT_GE(result.spare, 4);
  }
}

TEST(FormulaTriangleStep, NoStepWhenOneInsideTermIsOff) {
  std::vector<std::string> given =
      ByRows([](int n, int k) { return std::min(k, n - k) + 1LL; }, 15);
  given[11] = "5";  // T(4, 1) is 2
  const engine::Result result = FormulaSolve(given, 5);
  EXPECT_NE("triangle", result.tree.name) << result.rule;
}

}  // namespace
