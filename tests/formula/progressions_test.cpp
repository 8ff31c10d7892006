// formula's sets from arithmetic progressions: the primes of one residue class, and the
// numbers divisible by one of two numbers.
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

// The members of a set from `from` on, count of them.
std::vector<std::string> Members(const std::function<bool(long long)>& has, long long from,
                                 int count) {
  std::vector<std::string> out;
  for (long long x = from; static_cast<int>(out.size()) < count; ++x) {
    if (has(x)) out.push_back(std::to_string(x));
  }
  return out;
}

struct Case {
  const char* name;
  std::function<bool(long long)> has;
  long long from;
};

TEST(FormulaProgressions, ContinuesTheSets) {
  const Case cases[] = {
      {"primes 1 mod 60", [](long long x) { return x % 60 == 1 && Prime(x); }, 0},
      {"primes 13 mod 42", [](long long x) { return x % 42 == 13 && Prime(x); }, 0},
      {"primes 7 mod 10 from 100", [](long long x) { return x % 10 == 7 && Prime(x); }, 100},
      {"multiples of 5 or 6", [](long long x) { return x % 5 == 0 || x % 6 == 0; }, 0},
      {"multiples of 7 or 11", [](long long x) { return x % 7 == 0 || x % 11 == 0; }, 1},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> all = Members(c.has, c.from, 25);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    SCOPED_TRACE(c.name);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
  }
}

TEST(FormulaProgressions, StatesTheClass) {
  const engine::Result result =
      FormulaSolve(Members([](long long x) { return x % 60 == 1 && Prime(x); }, 0, 15), 3);
  EXPECT_EQ("progressions", result.tree.name) << result.rule;
  EXPECT_EQ("a(n) = the n-th prime ≡ 1 (mod 60) from 61 on", result.rule);
}

TEST(FormulaProgressions, NoRuleWhenAMemberIsSkipped) {
  // 541 left out: the terms are not every prime 1 mod 60 from 61 to the last.
  std::vector<std::string> given =
      Members([](long long x) { return x % 60 == 1 && Prime(x) && x != 541; }, 0, 15);
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("progressions", result.tree.name) << result.rule;
}

}  // namespace
