// formula's eta quotients and Eisenstein series.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// a(0) .. a(count−1) of scale·x^shift·Π_{d} Π_k (1 − x^(step·d·k))^(e_d).
std::vector<std::string> Eta(const std::map<int, int>& exps, int count, long long scale = 1,
                             int shift = 0, int step = 1) {
  std::vector<long long> u(static_cast<std::size_t>(count), 0);
  u[0] = 1;
  for (const auto& [d, e] : exps) {
    for (int part = step * d; part < count; part += step * d) {
      for (int i = 0; i < e; ++i) {
        for (int t = count - 1; t >= part; --t) u[t] -= u[t - part];
      }
      for (int i = 0; i < -e; ++i) {
        for (int t = part; t < count; ++t) u[t] += u[t - part];
      }
    }
  }
  std::vector<std::string> out;
  for (int t = 0; t < count; ++t)
    out.push_back(t < shift ? "0" : std::to_string(scale * u[t - shift]));
  return out;
}

long long Sigma(int k, int m) {
  long long s = 0;
  for (int d = 1; d <= m; ++d) {
    if (m % d != 0) continue;
    long long p = 1;
    for (int i = 0; i < k; ++i) p *= d;
    s += p;
  }
  return s;
}

// c1·σ_k(n) + c2·σ_k(n/2) + c4·σ_k(n/4) for n = 1 .. count, after a(0) = zero when asked.
std::vector<std::string> Eisenstein(int k, long long c1, long long c2, long long c4, int count,
                                    bool withZero, long long zero = 1) {
  std::vector<std::string> out;
  if (withZero) out.push_back(std::to_string(zero));
  for (int n = 1; static_cast<int>(out.size()) < count; ++n) {
    long long v = c1 * Sigma(k, n);
    if (n % 2 == 0) v += c2 * Sigma(k, n / 2);
    if (n % 4 == 0) v += c4 * Sigma(k, n / 4);
    out.push_back(std::to_string(v));
  }
  return out;
}

std::vector<std::string> Head(const std::vector<std::string>& all, int given) {
  return std::vector<std::string>(all.begin(), all.begin() + given);
}

std::vector<std::string> Tail(const std::vector<std::string>& all, int given) {
  return std::vector<std::string>(all.begin() + given, all.end());
}

TEST(FormulaEtaQuotient, ContinuesQuotientsOfSeveralLevels) {
  struct Case {
    std::map<int, int> exps;
    long long scale;
    int shift;
  };
  const std::vector<Case> cases = {
      {{{1, -2}, {2, 2}, {5, -2}, {10, 2}}, 1, 0},
      {{{1, 6}, {2, -12}, {3, 6}, {4, 6}, {6, -12}, {12, 6}}, 1, 0},
      {{{1, -2}, {3, 4}, {9, -2}}, 1, 0},
      {{{1, -4}, {2, 8}}, 8, 0},
      {{{1, 6}, {2, 12}}, 1, 1},
      {{{1, -1}, {3, 3}}, 3, 0},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> all = Eta(c.exps, 35, c.scale, c.shift);
    SCOPED_TRACE(all[1] + " " + all[2] + " " + all[3]);
    const engine::Result result = FormulaSolve(Head(all, 15), 20);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ("eta-quotient", result.tree.name) << result.rule;
    EXPECT_EQ(Tail(all, 15), result.answer) << result.rule;
  }
}

TEST(FormulaEtaQuotient, SeriesInAPowerOfX) {
  // Every other term is zero: the quotient of level 6 in x^2, read from 30 terms.
  const std::vector<std::string> all = Eta({{1, -1}, {2, 1}, {3, 1}, {6, -1}}, 50, 1, 0, 2);
  const engine::Result result = FormulaSolve(Head(all, 30), 20);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ(Tail(all, 30), result.answer) << result.rule;
  // Fifteen terms leave seven of the series in x^2: too few to spare.
  EXPECT_NE("eta-quotient", FormulaSolve(Head(all, 15), 3).tree.name);
}

TEST(FormulaEtaQuotient, NoRuleWhenATermIsOff) {
  std::vector<std::string> given = Eta({{1, -2}, {2, 2}, {5, -2}, {10, 2}}, 15);
  given[12] = std::to_string(std::stoll(given[12]) + 1);
  EXPECT_NE("eta-quotient", FormulaSolve(given, 3).tree.name);
}

TEST(FormulaEtaQuotient, UnseenDivisorOrLongShiftIsNoRule) {
  // Level 20 through fourteen exponents: the exponent of Π (1 − x^(20k)) is never seen.
  const engine::Result level = FormulaSolve(Eta({{1, -1}, {4, 1}, {5, 1}, {20, -1}}, 15), 3);
  EXPECT_NE("eta-quotient", level.tree.name) << level.rule;
  // Three leading zeros.
  const engine::Result shift = FormulaSolve(Eta({{1, -2}, {2, 2}, {5, -2}, {10, 2}}, 15, 1, 3), 3);
  EXPECT_NE("eta-quotient", shift.tree.name) << shift.rule;
}

TEST(FormulaEisenstein, ContinuesDivisorSumsOfLevelFour) {
  struct Case {
    int k;
    long long c1, c2, c4;
    bool withZero;
  };
  const std::vector<Case> cases = {
      {3, 48, 192, 0, true}, {5, 1, -1, 0, false}, {1, -24, 96, -96, true}, {3, 1, -2, 16, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c1);
    const std::vector<std::string> all = Eisenstein(c.k, c.c1, c.c2, c.c4, 30, c.withZero);
    const engine::Result result = FormulaSolve(Head(all, 15), 15);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ("eisenstein", result.tree.name) << result.rule;
    EXPECT_EQ(Tail(all, 15), result.answer) << result.rule;
  }
  const engine::Result named = FormulaSolve(Head(Eisenstein(3, 48, 192, 0, 16, true), 15), 1);
  EXPECT_NE(std::string::npos, named.rule.find("192·σ_3(n/2)")) << named.rule;
  EXPECT_NE(std::string::npos, named.rule.find("a(0) = 1")) << named.rule;
}

TEST(FormulaEisenstein, NoRuleWhenATermIsOff) {
  std::vector<std::string> given = Eisenstein(3, 48, 192, 0, 15, true);
  given[13] = std::to_string(std::stoll(given[13]) - 48);
  EXPECT_NE("eisenstein", FormulaSolve(given, 3).tree.name);
}

// The terms times 10^950, each nonzero one written with the zeros after it.
std::vector<std::string> TimesBig(std::vector<std::string> terms) {
  for (std::string& t : terms) {
    if (t != "0") t += std::string(950, '0');
  }
  return terms;
}

TEST(FormulaModularForms, ALongScaleStopsAtTheDigitBound) {
  // Every term holds the scale's 950 digits: 2000 of them pass the answer bound.
  const std::vector<std::vector<std::string>> cases = {
      TimesBig(Eta({{1, -2}, {2, 2}, {5, -2}, {10, 2}}, 30)),
      TimesBig(Eisenstein(3, 48, 192, 0, 30, true)),
  };
  for (const std::vector<std::string>& all : cases) {
    SCOPED_TRACE(all[1].substr(0, 8));
    const engine::Result some = FormulaSolve(Head(all, 15), 15);
    ASSERT_EQ(engine::Status::Rule, some.status) << some.explanation;
    EXPECT_EQ(Tail(all, 15), some.answer) << some.rule;
    const engine::Result many = FormulaSolve(Head(all, 15), 2000);
    EXPECT_EQ(engine::StatusName(engine::Status::Refused), engine::StatusName(many.status))
        << many.rule;
    EXPECT_NE(std::string::npos, many.explanation.find("would pass")) << many.explanation;
    EXPECT_TRUE(many.answer.empty());
  }
}

}  // namespace
