// formula's partitions into parts from a named set, distinct or not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// The partitions of 0, 1, 2, ... into parts k with has(k) (distinct parts when asked).
std::vector<std::string> Partitions(const std::function<bool(int)>& has, bool distinct, int count) {
  // ways[v] counts the partitions of v into the parts admitted so far. The empty partition,
  // ways[0] = 1, seeds every other count, so count must be at least 1.
  std::vector<long long> ways(count, 0);
  ways[0] = 1;
  for (int part = 1; part < count; ++part) {
    if (!has(part)) continue;
    if (distinct) {
      // Going down reads ways[v - part] before this part has changed it, so a part is used at most
      // once: with part 3, ways[6] takes the old ways[3] and 3 + 3 is not counted.
      for (int v = count - 1; v >= part; --v) ways[v] += ways[v - part];
    } else {
      // Going up reads entries that already include this part, which allows repeats: part 5 raises
      // ways[5] first, and ways[10] then counts 5 + 5.
      for (int v = part; v < count; ++v) ways[v] += ways[v - part];
    }
  }
  std::vector<std::string> out;
  for (long long w : ways) out.push_back(std::to_string(w));
  return out;
}

// The list may stop at 132 because Partitions asks only about parts below count, at most 25 here.
bool IsCatalan(int k) { return k == 1 || k == 2 || k == 5 || k == 14 || k == 42 || k == 132; }
bool IsPrimePower(int k) {
  for (int p = 2; p <= k; ++p) {
    // The first divisor met is prime, so k is a prime power exactly when dividing it out leaves 1:
    // 8 gives 1, 12 leaves 3. For k = 1 the loop never runs and the answer is false.
    if (k % p != 0) continue;
    while (k % p == 0) k /= p;
    return k == 1;
  }
  return false;
}
bool IsTriangular(int k) {
  for (int i = 1; i * (i + 1) / 2 <= k; ++i) {
    if (i * (i + 1) / 2 == k) return true;
  }
  return false;
}

struct Case {
  const char* what;
  std::function<bool(int)> has;
  bool distinct;
  const char* phrase;
};

TEST(FormulaNamedParts, ContinuesThePartitions) {
  const Case cases[] = {
      {"Catalan parts", IsCatalan, false, "the Catalan numbers"},
      {"prime powers", IsPrimePower, false, "the prime powers"},
      {"distinct triangular parts", IsTriangular, true, "distinct parts from the triangular"},
      {"distinct parts >= 3", [](int k) { return k >= 3; }, true, "distinct parts >= 3"},
      {"parts >= 5", [](int k) { return k >= 5; }, false, "parts >= 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> all = Partitions(c.has, c.distinct, 25);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
    EXPECT_EQ("named-parts", result.tree.name) << result.rule;
    EXPECT_NE(std::string::npos, result.explanation.find(c.phrase)) << result.explanation;
  }
}

TEST(FormulaNamedParts, NoRuleWhenATermIsOff) {
  std::vector<std::string> all = Partitions(IsCatalan, false, 15);
  all[13] = std::to_string(std::stoll(all[13]) + 1);
  const engine::Result result = FormulaSolve(all, 1);
  EXPECT_NE("named-parts", result.tree.name) << result.rule;
}

}  // namespace
