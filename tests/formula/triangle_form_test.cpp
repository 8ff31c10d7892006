// formula's triangles read by rows whose cells have a closed form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

long long Choose(long long x, long long y) {
  if (y < 0 || x < 0 || y > x) return 0;
  long long v = 1;
  // Multiplying before dividing keeps each step whole, since v is itself a binomial coefficient
  // after every pass: C(5, 2) goes 1·4/1 = 4, then 4·5/2 = 10.
  for (long long i = 1; i <= y; ++i) v = v * (x - y + i) / i;
  return v;
}

using Cell = std::function<long long(long long, long long)>;

// The triangle read by rows from row first, count terms.
std::vector<std::string> Rows(const Cell& cell, int first, int count) {
  std::vector<std::string> out;
  for (long long n = first; static_cast<int>(out.size()) < count; ++n) {
    // The count is checked here too, so the last row may be cut short. Row n has n + 1 cells: 15
    // terms from row 0 end with row 4, and 25 stop after four cells of row 6.
    for (long long k = 0; k <= n && static_cast<int>(out.size()) < count; ++k) {
      out.push_back(std::to_string(cell(n, k)));
    }
  }
  return out;
}

// The quotient is taken once at the end because a single factor need not be whole: for n = 4, k =
// 2 the factors are 15/1 and 7/3, yet 105/3 = 35.
long long Gaussian2(long long n, long long k) {
  long long num = 1, den = 1;
  for (long long i = 0; i < k; ++i) {
    num *= (1LL << (n - i)) - 1;
    den *= (1LL << (i + 1)) - 1;
  }
  return num / den;
}

struct Case {
  const char* name;
  Cell cell;
  int first;
  int given;
};

TEST(FormulaTriangleForm, ContinuesClosedForms) {
  // The Narayana cell divides by n, so its rows must start at 1; its last cell, k = n, is 0
  // because Choose(n, n + 1) is. The quotients rely on integer division rounding down, as in (4 +
  // 1)/(2 + 1) = 1. Each given count ends on a full row, such as 20 = 2 + 3 + 4 + 5 + 6 from row
  // 1.
  const Case cases[] = {
      {"C(2n − k, n)", [](long long n, long long k) { return Choose(2 * n - k, n); }, 0, 15},
      {"ballot numbers",
       [](long long n, long long k) { return (k + 2) * Choose(2 * n + 1 - k, n - k) / (n + 2); }, 0,
       15},
      {"diagonal dissections",
       [](long long n, long long k) { return Choose(n, k) * Choose(n + k + 2, k) / (k + 1); }, 0,
       15},
      {"Narayana numbers from row 1",
       [](long long n, long long k) { return Choose(n, k) * Choose(n, k + 1) / n; }, 1, 20},
      {"Gaussian binomials, q = 2", Gaussian2, 0, 15},
      {"a product of a function of k and one of n − k",
       [](long long n, long long k) { return Choose(k + 2, 2) * Choose(n - k + 2, 2); }, 0, 15},
      {"quotients", [](long long n, long long k) { return (n + 1) / (k + 1); }, 0, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> all = Rows(c.cell, c.first, c.given + 10);
    const std::vector<std::string> given(all.begin(), all.begin() + c.given);
    const engine::Result result = FormulaSolve(given, 10);
    // A failed ASSERT leaves the whole test, so the cases after it are not run; the EXPECT checks
    // below let the loop go on.
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + c.given, all.end()), result.answer)
        << result.rule;
    EXPECT_EQ("triangle-form", result.tree.name) << result.rule;
  }
}

// Rows of 2n + 1 cells (wide) or of ⌊n/2⌋ + 1 cells, read from row 0.
std::vector<std::string> Irregular(const Cell& cell, bool wide, int count) {
  std::vector<std::string> out;
  for (long long n = 0; static_cast<int>(out.size()) < count; ++n) {
    // Wide rows have 1, 3, 5, 7, ... cells and the others 1, 1, 2, 2, 3, 3, ..., so 15 given terms
    // break off inside a row either way: after six of the seven cells of wide row 3, or three of
    // the four of narrow row 6.
    const long long last = wide ? 2 * n : n / 2;
    for (long long k = 0; k <= last && static_cast<int>(out.size()) < count; ++k) {
      out.push_back(std::to_string(cell(n, k)));
    }
  }
  return out;
}

TEST(FormulaTriangleForm, ContinuesRowsOfOtherLengths) {
  const std::vector<std::string> even =
      Irregular([](long long n, long long k) { return Choose(2 * n, k); }, true, 26);
  const std::vector<std::string> odd =
      Irregular([](long long n, long long k) { return Choose(n + 1, 2 * k + 1); }, false, 25);
  for (const std::vector<std::string>* all : {&even, &odd}) {
    const std::vector<std::string> given(all->begin(), all->begin() + 15);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    // The end is begin() + 25 rather than end() because even holds 26 terms, one more than the 15
    // given and 10 asked for.
    EXPECT_EQ(std::vector<std::string>(all->begin() + 15, all->begin() + 25), result.answer)
        << result.rule;
    EXPECT_EQ("triangle-form", result.tree.name) << result.rule;
  }
}

TEST(FormulaTriangleForm, StatesTheForm) {
  const Cell cell = [](long long n, long long k) { return Choose(2 * n - k, n); };
  const engine::Result result = FormulaSolve(Rows(cell, 0, 15), 3);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ("T(n, k) = C(2n − k, n), 0 ≤ k ≤ n", result.rule);
  EXPECT_EQ(15 - 3, result.tree.spare);
}

TEST(FormulaTriangleForm, ClaimsNoFormForAnOffTerm) {
  const Cell cell = [](long long n, long long k) {
    return Choose(n, k) * Choose(n + k + 2, k) / (k + 1);
  };
  std::vector<std::string> terms = Rows(cell, 0, 15);
  // Rows 0 to 3 fill the first ten places, so index 12 is T(4, 2) = 6·28/3 = 56, which becomes 57.
  // The two cells after it still fit the form.
  terms[12] = std::to_string(std::stoll(terms[12]) + 1);
  const engine::Result result = FormulaSolve(terms, 3);
  EXPECT_NE("triangle-form", result.tree.name) << result.rule;
}

TEST(FormulaTriangleForm, NeedsTermsToSpare) {
  // Ten terms leave too few beyond the seven parameters of the diagonal dissections.
  const Cell cell = [](long long n, long long k) {
    return Choose(n, k) * Choose(n + k + 2, k) / (k + 1);
  };
  // Ten terms are exactly rows 0 to 3. ContinuesClosedForms expects this same cell to be solved
  // from 15 terms, so only the number of terms differs.
  const engine::Result result = FormulaSolve(Rows(cell, 0, 10), 3);
  EXPECT_NE("triangle-form", result.tree.name) << result.rule;
}

}  // namespace
