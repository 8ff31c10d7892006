// formula's multiplicative functions from a(p) and a rule for the prime powers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// f(n) for n = 1 .. count, f given on prime powers.
std::vector<std::string> Multiplicative(const std::function<long long(long long, int)>& power,
                                        int count) {
  std::vector<std::string> out;
  for (long long n = 1; n <= count; ++n) {
    long long m = n, value = 1;
    // Trial division from 2 upwards. A composite p never divides m, because its prime factors were
    // divided out earlier, so power is called only with primes. For n = 12, p = 2 gives e = 2 and
    // leaves 3, then p = 3 gives e = 1: the value is power(2, 2)·power(3, 1). For n = 1 the loop
    // does not run and the value is 1.
    for (long long p = 2; p <= m; ++p) {
      int e = 0;
      while (m % p == 0) m /= p, ++e;
      if (e > 0) value *= power(p, e);
    }
    out.push_back(std::to_string(value));
  }
  return out;
}

// An exponent of 0 gives 1, which the rows with 2e − 2 rely on at e = 1.
long long Pow(long long p, int e) {
  long long v = 1;
  while (e-- > 0) v *= p;
  return v;
}

struct Case {
  const char* name;
  // Called with a prime and an exponent of at least 1.
  std::function<long long(long long, int)> power;
};

TEST(FormulaMultiplicative, ContinuesFromPrimesAndPrimePowers) {
  const std::vector<Case> cases = {
      {"n·d(n)", [](long long p, int e) { return (e + 1) * Pow(p, e); }},
      {"ψ₂", [](long long p, int e) { return Pow(p, 2 * e) + Pow(p, 2 * e - 2); }},
      {"n·rad(n)", [](long long p, int e) { return Pow(p, e + 1); }},
      {"sum of squarefree divisors", [](long long p, int) { return p + 1; }},
      {"product of exponents", [](long long, int e) { return static_cast<long long>(e); }},
      {"completely multiplicative p² − 1", [](long long p, int e) { return Pow(p * p - 1, e); }},
      {"squarefree-supported p + 2", [](long long p, int e) { return e == 1 ? p + 2 : 0; }},
      {"pentagonal in e", [](long long, int e) { return (e + 1) * (3 * e + 2) / 2; }},
      {"Σ_{i≤e} (−p)^i: the divisor sums of (−1)^Ω(d)·d",
       [](long long p, int e) {
         long long sum = 0;
         for (int i = 0; i <= e; ++i) sum += Pow(-p, i);
         return sum;
       }},
      {"2 for a prime, 1 for a higher power", [](long long, int e) { return e == 1 ? 2LL : 1LL; }},
      {"Σ_{i≤e} (−p²)^i",
       [](long long p, int e) {
         long long sum = 0;
         for (int i = 0; i <= e; ++i) sum += Pow(-p * p, i);
         return sum;
       }},
      {"Σ φ(d)² over d | n",
       [](long long p, int e) {
         long long sum = 1;
         for (int i = 1; i <= e; ++i) sum += (p - 1) * (p - 1) * Pow(p, 2 * i - 2);
         return sum;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> all = Multiplicative(c.power, 40);
    const std::vector<std::string> given(all.begin(), all.begin() + 15);
    const engine::Result result = FormulaSolve(given, 25);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(std::vector<std::string>(all.begin() + 15, all.end()), result.answer) << result.rule;
  }
}

TEST(FormulaMultiplicative, TextsNameThePrimeAndPrimePowerRules) {
  const std::vector<std::string> all =
      Multiplicative([](long long p, int e) { return (e + 1) * Pow(p, e); }, 15);
  const engine::Result result = FormulaSolve(all, 3);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ("multiplicative", result.tree.name);
  EXPECT_NE(std::string::npos, result.rule.find("a(p) = 2p")) << result.rule;
  // (e + 1)·p^e equals 2p · p^(e−1) · (e + 1)/2, which is where the half comes from once a(p) = 2p
  // is split off.
  EXPECT_NE(std::string::npos, result.rule.find("(e + 1)/2")) << result.rule;
}

TEST(FormulaMultiplicative, NoRuleWhenACompositeBreaksTheProduct) {
  // ψ with a(12) off by one: a(12) is no longer a(4)·a(3).
  std::vector<std::string> given =
      Multiplicative([](long long p, int e) { return Pow(p, e) + Pow(p, e - 1); }, 15);
  // Index 11 is n = 12. The product gives 6·4 = 24, so the term becomes 25 while all prime powers
  // keep their values.
  given[11] = std::to_string(std::stoll(given[11]) + 1);
  const engine::Result result = FormulaSolve(given, 3);
  // Another family may still explain the terms; only this one is ruled out.
  EXPECT_NE("multiplicative", result.tree.name) << result.rule;
}

TEST(FormulaMultiplicative, NoRuleWhenAPrimePowerBreaksTheRule) {
  // n·rad(n) but a(9) as if a(p^e) were p^(e+2): a(4) fixes the rule, a(9) refutes it.
  std::vector<std::string> given =
      Multiplicative([](long long p, int e) { return Pow(p, e + 1); }, 15);
  // Index 8 is n = 9, where p^(e+1) gives 27. No other n up to 15 is a multiple of 9, so every
  // product still holds and only the prime power rule is contradicted.
  given[8] = "243";
  const engine::Result result = FormulaSolve(given, 3);
  EXPECT_NE("multiplicative", result.tree.name) << result.rule;
}

}  // namespace
