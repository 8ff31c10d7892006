// formula's floors of a power, a binomial or a falling product over a small modulus.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

long long Falling(long long x, int k) {
  long long v = 1;
  for (int j = 0; j < k; ++j) v *= x - j;
  return v;
}

long long Binomial(long long x, int k) {
  long long f = 1;
  for (int j = 2; j <= k; ++j) f *= j;
  return Falling(x, k) / f;
}

// ⌊v/m⌋ for m > 0, v of any sign.
long long Floor(long long v, long long m) { return v >= 0 ? v / m : -((-v + m - 1) / m); }

// f(n) for n from 0, count terms.
std::vector<std::string> Terms(const std::function<long long(long long)>& f, int count) {
  std::vector<std::string> out;
  for (long long n = 0; static_cast<int>(out.size()) < count; ++n) {
    out.push_back(std::to_string(f(n)));
  }
  return out;
}

struct Case {
  std::string what;
  std::function<long long(long long)> f;
  int given;
};

TEST(FormulaFloorPoly, ContinuesTheFloorOfAPolynomial) {
  const Case cases[] = {
      {"⌊C(n,5)/5⌋", [](long long n) { return Binomial(n, 5) / 5; }, 15},
      {"⌊n(n−1)(n−2)/11⌋", [](long long n) { return Falling(n, 3) / 11; }, 15},
      {"⌊n(n−1)(n−2)(n−3)/19⌋", [](long long n) { return Falling(n, 4) / 19; }, 15},
      {"⌊3n²/7⌋", [](long long n) { return 3 * n * n / 7; }, 15},
      {"⌊5n/9⌋", [](long long n) { return 5 * n / 9; }, 15},
      {"round((n+3)²/9)", [](long long n) { return ((n + 3) * (n + 3) + 4) / 9; }, 15},
      {"⌈2·C(n,3)/9⌉", [](long long n) { return Floor(2 * Binomial(n, 3) + 8, 9); }, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> all = Terms(c.f, c.given + 10);
    const std::vector<std::string> given(all.begin(), all.begin() + c.given);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + c.given, all.end()), result.answer)
        << result.rule;
    EXPECT_EQ("floor-poly", result.tree.name) << result.rule;
  }
}

TEST(FormulaFloorPoly, StatesTheFloor) {
  const engine::Result result =
      FormulaSolve(Terms([](long long n) { return Falling(n, 3) / 11; }, 15), 3);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  // n = 1 at the first given term.
  EXPECT_EQ("a(n) = ⌊(n−1)(n−2)(n−3)/11⌋", result.rule);
}

TEST(FormulaFloorPoly, NoRuleWhenATermIsOff) {
  std::vector<std::string> given = Terms([](long long n) { return Falling(n, 3) / 11; }, 15);
  given[9] = std::to_string(std::stoll(given[9]) + 1);
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("floor-poly", result.tree.name) << result.rule;
}

TEST(FormulaFloorPoly, NoRuleWhenTwoFitsPartWays) {
  // round(C(n,2)/6) and round(C(n+1,2)/7) agree up to n = 14, differ at 15 and cost about the
  // same; so do ⌊C(n+1,2)/11⌋ and ⌊(n+1)^2/20⌋.
  const std::vector<std::string> rounded =
      Terms([](long long n) { return (Binomial(n, 2) + 3) / 6; }, 15);
  EXPECT_NE("floor-poly", FormulaSolve(rounded, 3).tree.name);
  const std::vector<std::string> floored =
      Terms([](long long n) { return Binomial(n + 1, 2) / 11; }, 15);
  EXPECT_NE("floor-poly", FormulaSolve(floored, 3).tree.name);
}

TEST(FormulaFloorPoly, NoRuleWhenTheModulusPassesTheTerms) {
  // ⌊5n/14⌋ on 15 terms: a linear floor's steps repeat with period m, which the terms must
  // show with two to spare; m may be the terms less two at most.
  const engine::Result result = FormulaSolve(Terms([](long long n) { return 5 * n / 14; }, 15), 3);
  EXPECT_NE("floor-poly", result.tree.name) << result.rule;
}

TEST(FormulaFloorPoly, NoRuleWhenTheTermsLeaveTheFractionLoose) {
  // ⌈(n+4)^2/57⌉ from n = 0 takes the values 1 to 6 on 15 terms: many fractions near 1/57
  // floor them alike, and which one is the rule the terms do not tell.
  const engine::Result result =
      FormulaSolve(Terms([](long long n) { return Floor((n + 4) * (n + 4) + 56, 57); }, 15), 3);
  EXPECT_NE("floor-poly", result.tree.name) << result.rule;
}

}  // namespace
