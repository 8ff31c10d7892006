// formula's convergents: a(n) = q(n)·a(n−1) + a(n−2) with q the partial quotients of √d, or q
// by the base families; and the partial quotients of √d themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// The terms a(1) = first, a(2) = second, a(n) = q(n − 3)·a(n−1) + a(n−2) for the quotients q,
// count of them.
std::vector<std::string> Convergents(long long first, long long second,
                                     const std::vector<long long>& q, std::size_t count) {
  std::vector<long long> a{first, second};
  for (std::size_t i = 0; a.size() < count; ++i) {
    a.push_back(q[i % q.size()] * a.back() + a[a.size() - 2]);
  }
  std::vector<std::string> out;
  for (long long v : a) out.push_back(std::to_string(v));
  return out;
}

struct Case {
  std::vector<std::string> all;  // the given terms, then the wanted ones
  std::size_t given;
  const char* words;  // what the explanation must contain
};

TEST(FormulaConvergents, SquareRootsOfEveryPeriod) {
  const std::vector<Case> cases = {
      // √43 = [6; 1, 1, 3, 1, 5, 1, 3, 1, 1, 12]: numerators 6, 7, 13, ...; the period of 10
      // is not seen twice in 15 terms.
      {Convergents(6, 7, {1, 3, 1, 5, 1, 3, 1, 1, 12, 1}, 25), 15, "√43 = [6; 1, 1, 3, 1, 5"},
      // √10 = [3; 6]: denominators 1, 6, 37, ...
      {Convergents(1, 6, {6}, 14), 10, "√10 = [3; 6]"},
      // √7 = [2; 1, 1, 1, 4] from the quotient a2: denominators 1, 1, 2, 3, 14, ...
      {Convergents(1, 1, {1, 1, 4, 1}, 22), 12, "√7 = [2; 1, 1, 1, 4]"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> given(c.all.begin(), c.all.begin() + c.given);
    const std::vector<std::string> wanted(c.all.begin() + c.given, c.all.end());
    SCOPED_TRACE(testing::PrintToString(given));
    const engine::Result result = FormulaSolve(given, static_cast<int32_t>(wanted.size()));
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(wanted, result.answer) << result.rule;
    if (c.given == 15) {
      EXPECT_EQ("convergents", result.tree.name) << result.rule;
    }
    if (result.tree.name == "convergents") {
      EXPECT_NE(std::string::npos, result.explanation.find(c.words)) << result.explanation;
    }
  }
}

TEST(FormulaConvergents, QuotientsByTheBaseFamilies) {
  // q runs along the primes: 2, 3, 5, 7, ...
  const std::vector<std::string> all = Convergents(
      1, 1, {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61, 67}, 16);
  const std::vector<std::string> given(all.begin(), all.begin() + 13);
  const engine::Result result = FormulaSolve(given, 3);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ(std::vector<std::string>(all.begin() + 13, all.end()), result.answer);
  EXPECT_EQ("convergents", result.tree.name);
  ASSERT_EQ(1u, result.tree.children.size());
  EXPECT_EQ("partial quotients", result.tree.children[0].part.name);
}

TEST(FormulaConvergents, NoRuleWhenAQuotientBreaksTheExpansion) {
  // √43's numerators with the quotient 5 made 4: no square root expands so.
  const std::vector<std::string> given = Convergents(6, 7, {1, 3, 1, 4, 1, 3, 1, 1, 12, 1}, 15);
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("convergents", result.tree.name) << result.rule;
}

TEST(FormulaConvergents, TheExpansionOfASquareRootItself) {
  // √997 = [31; 1, 1, 2, 1, 4, 1, 1, 4, 1, 2, 1, 1, 62]: a period of 13 seen once.
  const std::vector<std::string> given = {"31", "1", "1", "2", "1", "4",  "1", "1",
                                          "4",  "1", "2", "1", "1", "62", "1"};
  const engine::Result result = FormulaSolve(given, 5);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ((std::vector<std::string>{"1", "2", "1", "4", "1"}), result.answer) << result.rule;
  EXPECT_EQ("root-expansion", result.tree.name);
  EXPECT_EQ("a(n) = the partial quotient n − 1 of √997", result.rule);
}

}  // namespace
