// formula's convolutions of a well-known sequence (σ, d, φ, the partition numbers) with a
// sequence that follows the base families.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

using Seq = std::function<long long(int)>;

// Tries every d from 1 to k, so k = 6 gives 1 + 2 + 3 + 6 = 12. k = 0 would give the empty sum 0,
// which is why the callers pass i + 1 for an index i that starts at 0.
long long Sigma(int k) {
  long long s = 0;
  for (int d = 1; d <= k; ++d) s += k % d == 0 ? d : 0;
  return s;
}

// Counts the d from 1 to k with gcd(d, k) = 1: for k = 6 those are 1 and 5, so 2. For k = 1 the
// gcd of 1 with itself counts, giving 1.
long long Phi(int k) {
  long long c = 0;
  for (int d = 1; d <= k; ++d) c += std::gcd(d, k) == 1 ? 1 : 0;
  return c;
}

long long Partitions(int k) {
  // Parts of at most m, by dynamic programming.
  std::vector<long long> ways(k + 1, 0);
  // The empty partition of 0. Every other count grows out of this 1, and without it all would stay
  // 0. It also makes k = 0 a valid argument, so a case can pass this function unshifted.
  ways[0] = 1;
  for (int part = 1; part <= k; ++part) {
    // v must rise: ways[v - part] then already counts sums using this part, so the part may
    // repeat. Running downwards would count partitions into distinct parts instead.
    for (int v = part; v <= k; ++v) ways[v] += ways[v - part];
  }
  return ways[k];
}

// zeros zeros, then Σ f(i)·g(m − i) over i = 0 to m, count terms in all.
std::vector<std::string> Convolution(const Seq& f, const Seq& g, int zeros, int count) {
  // The zeros count towards count: with one zero and 25 terms, 24 sums follow.
  std::vector<std::string> out(zeros, "0");
  for (int m = 0; static_cast<int>(out.size()) < count; ++m) {
    long long v = 0;
    // For σ(i+1) with itself, m = 1 gives 1·3 + 3·1 = 6.
    for (int i = 0; i <= m; ++i) v += f(i) * g(m - i);
    out.push_back(std::to_string(v));
  }
  return out;
}

struct Case {
  const char* what;
  Seq f, g;
  int zeros;
};

TEST(FormulaConvolution, ContinuesTheConvolution) {
  const Case cases[] = {
      {"σ with itself", [](int i) { return Sigma(i + 1); }, [](int i) { return Sigma(i + 1); }, 0},
      {"p with n, after a zero", Partitions, [](int i) { return i + 1LL; }, 1},
      {"φ with 2^k", [](int i) { return Phi(i + 1); }, [](int i) { return 1LL << i; }, 0},
      {"p(k+1) with σ", [](int i) { return Partitions(i + 1); }, [](int i) { return Sigma(i + 1); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> all = Convolution(c.f, c.g, c.zeros, 25);
    // The solver sees 15 terms; the other 10 are held back to compare with its answer.
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
    EXPECT_EQ("convolution", result.tree.name) << result.rule;
    // Must stop the test on failure, since the next line reads children[0].
    ASSERT_EQ(1u, result.tree.children.size());
    EXPECT_EQ("convolution factor", result.tree.children[0].part.name);
  }
}

TEST(FormulaConvolution, StatesTheFactor) {
  const std::vector<std::string> all =
      Convolution([](int i) { return Sigma(i + 1); }, [](int i) { return Sigma(i + 1); }, 0, 15);
  const engine::Result result = FormulaSolve(all, 1);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_NE(std::string::npos, result.rule.find("σ(k+1)")) << result.rule;
  EXPECT_NE(std::string::npos, result.explanation.find("divisor sums")) << result.explanation;
}

TEST(FormulaConvolution, NoRuleWhenATermIsOff) {
  std::vector<std::string> all =
      Convolution([](int i) { return Sigma(i + 1); }, [](int i) { return Sigma(i + 1); }, 0, 15);
  // One more on the twelfth term leaves eleven true terms before it and three after.
  all[11] = std::to_string(std::stoll(all[11]) + 1);
  const engine::Result result = FormulaSolve(all, 1);
  EXPECT_NE("convolution", result.tree.name) << result.rule;
}

TEST(FormulaConvolution, StopsAtTheDigitBound) {
  // 3·10^215 times the convolution of σ with 2^k: b alone keeps within the bound over 2000
  // terms, and the product's terms, a digit longer here and there, pass it.
  std::vector<std::string> all =
      Convolution([](int i) { return Sigma(i + 1); }, [](int i) { return 1LL << i; }, 0, 30);
  // The zeros are appended as text because 10^215 is far beyond long long; only the small product
  // by 3 is done in numbers.
  for (std::string& t : all) t = std::to_string(3 * std::stoll(t)) + std::string(215, '0');
  const std::vector<std::string> given(all.begin(), all.begin() + 20);
  const engine::Result some = FormulaSolve(given, 10);
  ASSERT_EQ(engine::Status::Rule, some.status) << some.explanation;
  EXPECT_EQ(std::vector<std::string>(all.begin() + 20, all.end()), some.answer) << some.rule;
  // The same terms were just continued by 10, so the refusal comes from the number of terms asked
  // for. The terms roughly double each step, and 2000 steps add about 600 digits.
  const engine::Result many = FormulaSolve(given, 2000);
  EXPECT_EQ(engine::StatusName(engine::Status::Refused), engine::StatusName(many.status))
      << many.rule;
  EXPECT_NE(std::string::npos, many.explanation.find("would pass")) << many.explanation;
  EXPECT_TRUE(many.answer.empty());
}

}  // namespace
