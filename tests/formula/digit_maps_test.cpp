// formula's maps of the position's digits: XOR with a mask, and digits read in another base.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

std::vector<std::string> Terms(const std::function<long long(long long)>& f, int first, int count) {
  std::vector<std::string> out;
  for (int i = first; i < first + count; ++i) out.push_back(std::to_string(f(i)));
  return out;
}

// Takes the digits of x in base from, lowest first, and weighs them by powers of to. Digits are
// not limited to those of base to: from 10 to 3, 9 stays 9, 10 gives 3 and 14 gives 4 + 1·3 = 7.
// Zero skips the loop and gives 0.
long long Reread(long long x, int from, int to) {
  long long v = 0, place = 1;
  for (; x > 0; x /= from, place *= to) v += (x % from) * place;
  return v;
}

struct Case {
  std::function<long long(long long)> f;
  // The rule counts n from 1, so a start at 0 is stated in n−1 and a start at 1 in n.
  int first;  // x for the first given term
  const char* rule;
};

TEST(FormulaDigitMaps, MasksAndBases) {
  const std::vector<Case> cases = {
      {[](long long x) { return x ^ 9; }, 0, "a(n) = (n−1) XOR 9"},
      {[](long long x) { return x ^ 41; }, 1, "a(n) = n XOR 41"},
      {[](long long x) { return Reread(x, 10, 3); }, 0, "a(n) = (n−1) in base 10 read in base 3"},
      {[](long long x) { return Reread(x, 3, 7); }, 1, "a(n) = n in base 3 read in base 7"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> given = Terms(c.f, c.first, 15);
    SCOPED_TRACE(testing::PrintToString(given));
    const engine::Result result = FormulaSolve(given, 8);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    // The wanted terms go on at x = first + 15; for the mask 9 that is 15 to 22, past the four
    // binary digits seen so far.
    EXPECT_EQ(Terms(c.f, c.first + 15, 8), result.answer) << result.rule;
    EXPECT_EQ("digit-map", result.tree.name);
    EXPECT_EQ(c.rule, result.rule);
    EXPECT_EQ(result.explanation, result.tree.words);
  }
}

TEST(FormulaDigitMaps, NoMapWhenOneTermIsOff) {
  std::vector<std::string> given = Terms([](long long x) { return x ^ 9; }, 0, 15);
  given[13] = "5";  // 13 XOR 9 is 4
  const engine::Result result = FormulaSolve(given, 3);
  // Only the family is checked, so another kind of rule may still fit.
  EXPECT_NE("digit-map", result.tree.name) << result.rule;
}

}  // namespace
