// formula's necklaces over c and partitions into distinct parts of several kinds. The counts
// here are made another way: necklaces by Burnside's lemma over the n rotations, and the
// partitions by multiplying out the product.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

long long Power(long long b, long long e) {
  long long v = 1;
  while (e-- > 0) v *= b;
  return v;
}

// The necklaces of n beads in k colours: the mean over the rotations by j of the colourings
// they fix, k^gcd(j, n).
long long Necklaces(long long k, long long n) {
  long long sum = 0;
  for (long long j = 0; j < n; ++j) sum += Power(k, std::gcd(j, n));
  return sum / n;
}

// Π_k (1 + x^k)^b(k) multiplied out factor by factor: a(0), ..., a(count − 1).
std::vector<long long> Distinct(const std::function<int(int)>& b, int count) {
  std::vector<long long> a(count, 0);
  a[0] = 1;
  for (int k = 1; k < count; ++k) {
    for (int times = 0; times < b(k); ++times) {
      for (int i = count - 1; i >= k; --i) a[i] += a[i - k];
    }
  }
  return a;
}

std::vector<std::string> Texts(const std::vector<long long>& v, std::size_t from,
                               std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < from + count; ++i) out.push_back(std::to_string(v[i]));
  return out;
}

struct Case {
  const char* what;
  std::vector<long long> terms;  // given, then wanted
  std::size_t given;
  const char* family;
};

std::vector<long long> NecklaceTerms(long long k, long long from, int count) {
  std::vector<long long> v;
  for (long long n = from; n < from + count; ++n) v.push_back(n == 0 ? 1 : Necklaces(k, n));
  return v;
}

TEST(FormulaNecklaces, ContinuesNecklacesAndDistinctParts) {
  const Case cases[] = {
      {"necklaces, two colours, from a(0)", NecklaceTerms(2, 0, 18), 15, "necklace"},
      {"necklaces, three colours", NecklaceTerms(3, 1, 17), 15, "necklace"},
      {"necklaces, two colours", NecklaceTerms(2, 1, 18), 15, "necklace"},
      {"necklaces, five colours, 12 given", NecklaceTerms(5, 1, 14), 12, "necklace"},
      {"distinct parts", Distinct([](int) { return 1; }, 18), 15, "weigh"},
      {"distinct parts of two kinds", Distinct([](int) { return 2; }, 18), 15, "weigh"},
      {"distinct parts k of k kinds", Distinct([](int k) { return k; }, 18), 15, "weigh"},
      {"distinct parts from 3, two kinds", Distinct([](int k) { return k >= 3 ? 2 : 0; }, 19), 16,
       "weigh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t wanted = c.terms.size() - c.given;
    const engine::Result result =
        FormulaSolve(Texts(c.terms, 0, c.given), static_cast<int32_t>(wanted));
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(c.family, result.tree.name) << result.rule;
    EXPECT_EQ(Texts(c.terms, c.given, wanted), result.answer) << result.rule;
  }
}

TEST(FormulaNecklaces, StatesTheEmptyNecklace) {
  const engine::Result result = FormulaSolve(Texts(NecklaceTerms(2, 0, 15), 0, 15), 1);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ(0u, result.rule.find("a(0) = 1, a(n) = (1/n)·Σ_{d|n} φ(n/d)·c(d)")) << result.rule;
}

TEST(FormulaNecklaces, NoRuleWhenATermIsOff) {
  std::vector<std::string> necklaces = Texts(NecklaceTerms(3, 1, 15), 0, 15);
  necklaces[12] = std::to_string(std::stoll(necklaces[12]) + 1);
  EXPECT_NE("necklace", FormulaSolve(necklaces, 1).tree.name);
  std::vector<std::string> parts = Texts(Distinct([](int) { return 2; }, 15), 0, 15);
  parts[12] = std::to_string(std::stoll(parts[12]) - 1);
  EXPECT_NE("weigh", FormulaSolve(parts, 1).tree.name);
}

}  // namespace
