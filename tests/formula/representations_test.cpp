// formula's representation counts: the ways to write n by a quadratic form, as a sum of two
// primes, of consecutive primes, as a square plus a triangular number, as a difference of
// squares.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

bool Prime(long long v) {
  if (v < 2) return false;
  for (long long d = 2; d * d <= v; ++d) {
    if (v % d == 0) return false;
  }
  return true;
}

// Integer pairs with a·x² + b·xy + c·y² = n, by a plain search of a box wide enough.
long long Form(long long a, long long b, long long c, long long n) {
  long long r = 0;
  for (long long x = -40; x <= 40; ++x) {
    for (long long y = -40; y <= 40; ++y) r += a * x * x + b * x * y + c * y * y == n ? 1 : 0;
  }
  return r;
}

long long PrimePairs(long long n) {
  long long r = 0;
  for (long long p = 2; p <= n; ++p) r += Prime(p) && Prime(n - p) ? 1 : 0;
  return r;
}

long long ConsecutivePrimes(long long n) {
  long long r = 0;
  for (long long p = 2; p <= n; ++p) {
    if (!Prime(p)) continue;
    long long sum = 0;
    for (long long q = p; sum < n; ++q) sum += Prime(q) ? q : 0;
    r += sum == n ? 1 : 0;
  }
  return r;
}

long long SquareTriangular(long long n) {
  long long r = 0;
  for (long long x = 0; x * x <= n; ++x) {
    for (long long y = 0; y * (y + 1) / 2 <= n; ++y) r += x * x + y * (y + 1) / 2 == n ? 1 : 0;
  }
  return r;
}

long long SquareDifferences(long long n) {
  long long r = 0;
  for (long long x = 1; x <= n; ++x) {
    for (long long y = 0; y < x; ++y) r += x * x - y * y == n ? 1 : 0;
  }
  return r;
}

// f(n)/scale for n from `from`, count terms.
std::vector<std::string> Terms(const std::function<long long(long long)>& f, long long from,
                               long long scale, int count) {
  std::vector<std::string> out;
  for (long long n = from; static_cast<int>(out.size()) < count; ++n) {
    out.push_back(std::to_string(f(n) / scale));
  }
  return out;
}

struct Case {
  const char* name;
  std::function<long long(long long)> f;
  long long from, scale;
  int given;
};

TEST(FormulaRepresentations, ContinuesTheCounts) {
  const Case cases[] = {
      {"2x² + xy + 3y²", [](long long n) { return Form(2, 1, 3, n); }, 0, 1, 15},
      {"x² + 7y²", [](long long n) { return Form(1, 0, 7, n); }, 0, 1, 15},
      {"2x² + 3y²", [](long long n) { return Form(2, 0, 3, n); }, 0, 1, 12},
      {"x² + 3y², halved", [](long long n) { return Form(1, 0, 3, n); }, 1, 2, 15},
      {"x² + xy + y² at 3n + 1, halved", [](long long n) { return Form(1, 1, 1, 3 * n + 1); }, 0, 2,
       15},
      {"two primes", PrimePairs, 1, 1, 15},
      {"consecutive primes", ConsecutivePrimes, 0, 1, 15},
      {"square and triangular", SquareTriangular, 0, 1, 15},
      {"difference of squares", SquareDifferences, 1, 1, 15},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> all = Terms(c.f, c.from, c.scale, c.given + 10);
    const std::vector<std::string> given(all.begin(), all.begin() + c.given);
    SCOPED_TRACE(c.name);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + c.given, all.end()), result.answer)
        << result.rule;
    // The counts of x² + xy + y² at 3n + 1 are also an eta quotient, an identity: either
    // family may state them.
    if (result.tree.name != "eta-quotient" ||
        std::string(c.name).find("3n + 1") == std::string::npos) {
      EXPECT_EQ("representations", result.tree.name) << result.rule;
    }
  }
}

TEST(FormulaRepresentations, StatesTheForm) {
  const engine::Result result = FormulaSolve(Terms(PrimePairs, 1, 1, 15), 3);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ("a(n) = #{(p, q) primes: p + q = n}", result.rule);
  const engine::Result form =
      FormulaSolve(Terms([](long long n) { return Form(1, 0, 3, n); }, 1, 2, 15), 3);
  EXPECT_EQ("a(n) = #{(x, y) ∈ ℤ²: x² + 3y² = n}/2", form.rule);
}

TEST(FormulaRepresentations, NoRuleWhenATermIsOff) {
  std::vector<std::string> given = Terms([](long long n) { return Form(2, 1, 3, n); }, 0, 1, 15);
  given[12] = "2";  // 4: 12 = 2·(±2)² + 0 + 3·0² and 2·0² + 0 + 3·(±2)²
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("representations", result.tree.name) << result.rule;
}

TEST(FormulaRepresentations, NoRuleOnFewNonzeroCounts) {
  // Sums of two primes up to 8 leave five counts that are not 0: too few to tell the set.
  const engine::Result result = FormulaSolve(Terms(PrimePairs, 1, 1, 8), 3);
  EXPECT_NE("representations", result.tree.name) << result.rule;
}

}  // namespace
