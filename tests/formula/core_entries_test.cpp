// formula's core sequences: the golden Beatty sequence with a slope beside it, c·⌊nφ⌋ + s·n + b,
// the distances to the next square and to the nearest power of 2, and the digital root of n².
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// ⌊nφ⌋ = ⌊(n + √(5n²))/2⌋, exactly: √(5n²) is never an integer for n > 0.
long long Golden(long long n) {
  auto r = static_cast<long long>(std::sqrt(static_cast<double>(5 * n * n)));
  while (r * r > 5 * n * n) --r;
  while ((r + 1) * (r + 1) <= 5 * n * n) ++r;
  return (n + r) / 2;
}

std::vector<std::string> Terms(long long c, long long s, long long b, int count) {
  std::vector<std::string> out;
  for (long long n = 1; n <= count; ++n) out.push_back(std::to_string(c * Golden(n) + s * n + b));
  return out;
}

TEST(FormulaCoreEntries, ContinuesWithASlope) {
  const long long cases[][3] = {{1, 2, -1}, {4, 2, -2}, {1, 1, 0}, {-1, 3, 0}};
  for (const auto& c : cases) {
    const std::vector<std::string> all = Terms(c[0], c[1], c[2], 25);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    SCOPED_TRACE(std::to_string(c[0]) + "⌊nφ⌋ + " + std::to_string(c[1]) + "n");
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
  }
}

TEST(FormulaCoreEntries, NoGoldenRuleWhenATermIsOff) {
  std::vector<std::string> given = Terms(1, 2, -1, 15);
  given[9] = std::to_string(std::stoll(given[9]) + 1);
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_EQ(std::string::npos, result.rule.find("φ")) << result.rule;
}

// ⌈√k⌉² − k and the distance from k to the nearest power of 2, for k from `from`.
std::vector<std::string> Distances(bool square, long long from, int count) {
  std::vector<std::string> out;
  for (long long k = from; static_cast<int>(out.size()) < count; ++k) {
    long long d = 0;
    if (square) {
      long long r = 0;
      while (r * r < k) ++r;
      d = r * r - k;
    } else {
      long long low = 1;
      while (2 * low <= k) low *= 2;
      d = k - low < 2 * low - k ? k - low : 2 * low - k;
    }
    out.push_back(std::to_string(d));
  }
  return out;
}

TEST(FormulaCoreEntries, ContinuesTheDistances) {
  for (bool square : {true, false}) {
    const std::vector<std::string> all = Distances(square, square ? 0 : 1, 25);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    SCOPED_TRACE(square ? "square" : "power of 2");
    const engine::Result result = FormulaSolve(given, 10);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
  }
}

TEST(FormulaCoreEntries, ContinuesTheDigitalRootOfASquare) {
  // Period 9 shows only once and a half in 15 terms: the digits of n² say the rest.
  std::vector<std::string> all;
  for (long long n = 1; n <= 25; ++n) {
    long long v = n * n;
    while (v > 9) {
      long long s = 0;
      for (; v > 0; v /= 10) s += v % 10;
      v = s;
    }
    all.push_back(std::to_string(v));
  }
  const std::vector<std::string> given(all.begin(), all.begin() + 15);
  const engine::Result result = FormulaSolve(given, 10);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
}

TEST(FormulaCoreEntries, NoSlopeBesideADistance) {
  // 2n − dist₂(n + 38) + 6 is a broken line of two pieces: the distance far along.
  std::vector<std::string> given;
  for (int n = 1; n <= 15; ++n) given.push_back(std::to_string(n <= 10 ? n : 10 + 3 * (n - 10)));
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_EQ(std::string::npos, result.rule.find("dist")) << result.rule;
}

TEST(FormulaCoreEntries, TermsNear2To62TimesAnEntry) {
  // A scale near 10^18 times an entry's larger values passes 64 bits while it is checked.
  std::vector<std::string> alternating, sigma;
  for (int n = 1; n <= 23; ++n) {
    alternating.push_back(std::string(n % 2 == 1 ? "" : "-") + "1000000000000000000");
    long long s = 0;
    for (int d = 1; d <= n; ++d) s += n % d == 0 ? d : 0;
    sigma.push_back(std::to_string(s) + "00000000000000000");  // σ(n)·10^17
  }
  for (const std::vector<std::string>* all : {&alternating, &sigma}) {
    SCOPED_TRACE(all->at(1));
    const std::vector<std::string> given(all->begin(), all->begin() + 20);
    const engine::Result result = FormulaSolve(given, 3);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all->begin() + 20, all->end()), result.answer)
        << result.rule;
  }
}

}  // namespace
