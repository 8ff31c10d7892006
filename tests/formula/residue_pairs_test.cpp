// formula's partitions into parts from two residue classes, at least one part of each kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// The partitions of k = start, start + 1, ... into parts ≡ r and parts ≡ s (mod m), both
// kinds used; count terms.
std::vector<std::string> Pairs(int m, int r, int s, int start, int count) {
  const int size = start + count;
  auto ways = [&](int cls) {
    std::vector<long long> w(size, 0);
    w[0] = 1;
    for (int part = cls == 0 ? m : cls; part < size; part += m) {
      for (int v = part; v < size; ++v) w[v] += w[v - part];
    }
    w[0] = 0;
    return w;
  };
  const std::vector<long long> x = ways(r), y = ways(s);
  std::vector<std::string> out;
  for (int k = start; k < size; ++k) {
    long long c = 0;
    for (int i = 1; i < k; ++i) c += x[i] * y[k - i];
    out.push_back(std::to_string(c));
  }
  return out;
}

struct Case {
  int m, r, s, start;
};

TEST(FormulaResiduePairs, ContinuesThePartitions) {
  const Case cases[] = {
      {5, 1, 3, 1},  // parts ≡ 1 and ≡ 3 (mod 5), a(1) for n = 1
      {6, 2, 3, 1},
      {5, 3, 4, 0},  // a(1) counts the partitions of 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.m) + ": " + std::to_string(c.r) + ", " + std::to_string(c.s));
    const std::vector<std::string> all = Pairs(c.m, c.r, c.s, c.start, 25);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
    EXPECT_EQ("residue-pairs", result.tree.name) << result.rule;
    EXPECT_NE(std::string::npos, result.explanation.find("at least one of each")) << result.rule;
  }
}

TEST(FormulaResiduePairs, NoRuleWhenTheClassesAreOpen) {
  // Parts ≡ 3 and ≡ 7 (mod 8), (mod 9) or (mod 10) alike give the first 15 terms, and the
  // next terms differ: the rule is open.
  const std::vector<std::string> all = Pairs(8, 3, 7, 1, 15);
  const engine::Result result = FormulaSolve(all, 10);
  EXPECT_NE("residue-pairs", result.tree.name) << result.rule;
}

TEST(FormulaResiduePairs, NoRuleWhenATermIsOff) {
  std::vector<std::string> all = Pairs(5, 1, 3, 1, 15);
  all[12] = std::to_string(std::stoll(all[12]) + 1);
  const engine::Result result = FormulaSolve(all, 1);
  EXPECT_NE("residue-pairs", result.tree.name) << result.rule;
}

}  // namespace
