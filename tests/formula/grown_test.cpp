// formula's exact fractions and decimals, its core sequences and transforms, and the rule it
// hands over as data: the answer, the formula stated in its words, and the family of each node.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

struct Case {
  std::vector<std::string> terms;
  std::vector<std::string> answer;
  const char* family;  // the root's family name
  const char* words;   // what the explanation must contain
};

void ExpectSolves(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.terms));
    const engine::Result result = FormulaSolve(c.terms, static_cast<int32_t>(c.answer.size()));
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(c.answer, result.answer) << result.rule;
    EXPECT_EQ(c.family, result.tree.name) << result.rule;
    EXPECT_NE(std::string::npos, result.explanation.find(c.words)) << result.explanation;
    // The tree states what the result says: its root's formula opens the words.
    EXPECT_EQ(result.explanation, result.tree.words);
    EXPECT_EQ(result.spare, result.tree.spare);
    EXPECT_EQ(result.cost, result.tree.cost);
    EXPECT_GE(result.tree.family, 0);
    EXPECT_EQ(0u, result.flags);  // exact arithmetic: never wrapped
  }
}

TEST(FormulaGrown, FractionsAndDecimalsInTheTermsForm) {
  ExpectSolves({
      {{"100", "50", "25", "12.5"}, {"6.25", "3.125"}, "scaled", "a(n) = a(n−1)/2"},
      {{"0.5", "1", "1.5", "2"}, {"2.5", "3"}, "scaled", "a(n) = n/2"},
      {{"1/2", "1/4", "1/8", "1/16"}, {"1/32"}, "scaled", "a(n) = a(n−1)/2"},
      {{"1/2", "2/3", "3/4"}, {"4/5", "5/6"}, "quotient", "a(n) = x(n)/y(n)"},
      {{"-0.25", "0.5", "-1", "2"}, {"-4"}, "scaled", "a(n) = −2·a(n−1)"},
      // A decimal answer that does not terminate is written as a fraction.
      {{"1", "0.5", "0.25", "0.125", "0.0625"}, {"0.03125"}, "scaled", "a(n−1)/2"},
      {{"1/3", "2/3", "1", "4/3"}, {"5/3"}, "scaled", "a(n) = n/3"},
  });
}

TEST(FormulaGrown, CoreSequences) {
  ExpectSolves({
      {{"1", "1", "2", "2", "4", "2", "6", "4", "6", "4", "10", "4"},
       {"12", "6"},
       "core",
       "a(n) = φ(n): Euler's totient"},
      {{"1", "1", "1", "2", "2", "2", "2", "2", "3", "3", "3", "3", "3", "3", "3"},
       {"4", "4"},
       "core",
       "a(n) = ⌊√n⌋"},
      {{"2", "4", "5", "8", "7", "13", "9", "16", "14", "19"}, {"13", "29"}, "core", "σ(n) + 1"},
      {{"11", "13", "17", "19", "23"},
       {"29", "31"},
       "core",
       "a(n) = prime(n + 4): the prime numbers"},
      {{"0", "1", "1", "2", "1", "2", "2", "3", "1", "2", "2", "3"},
       {"2", "3", "3", "4"},
       "core",
       "wt(n − 1)"},
      {{"1", "10", "11", "100", "101", "110", "111", "1000"}, {"1001"}, "core", "binary(n)"},
      {{"1", "3", "4", "6", "8", "9", "11", "12"}, {"14", "16"}, "core", "⌊n·φ⌋"},
      {{"1", "-1", "-1", "0", "-1", "1", "-1", "0", "0", "1", "-1", "0"},
       {"-1", "1"},
       "core",
       "μ(n)"},
      // a linear term beside the function: the abundance σ(n) − 2n, the cototient n − φ(n)
      {{"-1", "-1", "-2", "-1", "-4", "0", "-6", "-1", "-5", "-2", "-10", "4", "-12", "-4", "-6"},
       {"-1", "-16", "3"},
       "core",
       "a(n) = s(n) − n: the sum of the proper divisors"},
      {{"0", "1", "1", "2", "1", "4", "1", "4", "3", "6", "1", "8", "1", "8", "7"},
       {"8", "1", "12"},
       "core",
       "a(n) = −φ(n) + n"},
  });
}

TEST(FormulaGrown, TransformsAppliedOnce) {
  ExpectSolves({
      // partial sums of the primes
      {{"2", "5", "10", "17", "28", "41", "58", "77"},
       {"100", "129"},
       "differences",
       "Partial sums of the prime numbers"},
      // the sum of the cubes of the divisors: Möbius inversion gives n^3
      {{"1", "9", "28", "73", "126", "252", "344", "585", "757", "1134", "1332", "2044"},
       {"2198", "3096"},
       "divisor-sums",
       "a(n) = Σ b(d) over the divisors d of n, where b(n) = n^3"},
      // partitions into distinct parts: the weigh transform of 1, 1, 1, ..., simpler than the
      // Euler transform of 1, 0, 1, 0, ...
      {{"1", "1", "1", "2", "2", "3", "4", "5", "6", "8", "10", "12"},
       {"15", "18", "22"},
       "weigh",
       "Partitions into distinct parts, b(k) kinds of part k"},
      // partitions into parts of two kinds from a(1): a(0) = 1 is not given
      {{"2", "5", "10", "20", "36", "65", "110", "185", "300", "481", "752", "1165"},
       {"1770", "2665"},
       "euler",
       "The given terms start at a(1)."},
      // the binomial transform of the primes
      {{"2", "5", "13", "33", "83", "205", "495", "1169"},
       {"2707", "6169"},
       "binomial",
       "binomial transform"},
      // the Möbius transform of the triangular numbers: their divisor sums are n(n+1)/2
      {{"1", "2", "5", "7", "14", "13", "27", "26", "39", "38", "65", "50", "90", "75", "100"},
       {"100", "152", "111"},
       "moebius",
       "over the divisors d of n, where the divisor sums b(n) = (n^2 + n)/2"},
      // the Möbius transform of the powers of 3, from a(1) = 1 (a sum over divisors)
      {{"1", "2", "8", "24", "80", "232", "728", "2160", "6552", "19600", "59048", "176880"},
       {"531440", "1593592"},
       "moebius",
       "the powers of 3"},
      // the inverse Euler transform of the Fibonacci numbers: a(k) factors (1 − x^k) give them
      {{"1", "0", "1", "1", "2", "2", "4", "5", "8", "11", "18", "25", "40", "58"},
       {"90", "135", "210", "316"},
       "inverse-euler",
       "the Fibonacci numbers"},
      // a generating function whose square has a linear recurrence's terms
      {{"1", "1", "3", "7", "17", "43", "111", "291", "771", "2059", "5533", "14943", "40523",
        "110271", "300949"},
       {"823417", "2257877", "6203239"},
       "square-root",
       "b(n) = 2·b(n−1) + 2·b(n−2) + b(n−3) + 1, b(1) = 1, b(2) = 2, b(3) = 7"},
  });
}

// A product of finitely many factors is found either way, but where the terms themselves are
// finitely many, then zeros, the factors listed restate them: the rule only copies the terms.
TEST(FormulaGrown, AFiniteProductOfTermsThatEndInZerosOnlyCopiesThem) {
  struct Flagged {
    const char* terms;
    const char* answer;
    unsigned flags;
  };
  const Flagged cases[] = {
      {"1 0 0 0 0 0 0 0 0 -1 0 0 0 0 0", "0 0", engine::kOnlyCopies},  // 1 − x^9
      {"0 0 0 0 0 0 0 0 1 0 0 0 0 0 0", "0 0", engine::kOnlyCopies},   // from a(1): x^9
      // parts 3 and 5 only: the terms go on past the factors listed
      {"1 0 0 1 0 1 1 0 1 1 1 1 1 1 1", "2 1", 0},
  };
  auto split = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
  };
  for (const Flagged& c : cases) {
    SCOPED_TRACE(c.terms);
    const std::vector<std::string> answer = split(c.answer);
    const engine::Result result = FormulaSolve(split(c.terms), static_cast<int32_t>(answer.size()));
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    // The parts-3-and-5 case is stated more cheaply as a generating function over (1 − x^k).
    if (c.flags != 0) {
      EXPECT_EQ("euler", result.tree.name);
    }
    EXPECT_EQ(answer, result.answer);
    EXPECT_EQ(c.flags, result.flags);
  }
}

TEST(FormulaGrown, RulesFromALaterTermAndLongPeriods) {
  ExpectSolves({
      // a first term apart, then the powers of 2
      {{"5", "1", "2", "4", "8", "16", "32", "64"},
       {"128", "256"},
       "recurrence",
       "a(1) = 5, then a(n+1) = t(n); t(n) = 2·t(n−1), t(1) = 1"},
      // a period of 6 adding 10
      {{"1", "2", "3", "5", "7", "8", "11", "12", "13", "15", "17", "18", "21"},
       {"22", "23"},
       "recurrence",
       "a(n) = a(n−6) + 10"},
      // partitions into at most five parts: the Euler transform of 1, 1, 1, 1, 1, 0, 0, ...
      {{"1", "1", "2", "3", "5", "7", "10", "13", "18", "23", "30", "37", "47", "57", "70"},
       {"84", "101"},
       "euler",
       "b(5) = 1, then b(n+5) = t(n); t(n) = 0"},
  });
}

TEST(FormulaGrown, TrianglesBinaryExpansionsAndResidues) {
  ExpectSolves({
      // 1; 1 2; 1 2 3; ... T(n, k) = k + 1
      {{"1", "1", "2", "1", "2", "3", "1", "2", "3", "4", "1", "2", "3", "4", "5"},
       {"1", "2", "3", "4", "5", "6", "1"},
       "triangle",
       "T(n, k) = k + 1"},
      // the coefficients of (1 + 2x)^n: 2·T(n−1, k−1) + T(n−1, k), edges 1 and 2^n
      {{"1", "1", "2", "1", "4", "4", "1", "6", "12", "8", "1", "8", "24", "32", "16"},
       {"1", "10", "40", "80", "80", "32"},
       "triangle",
       "T(n, k) = 2·T(n−1, k−1) + T(n−1, k)"},
      // the powers of 3 modulo 17
      {{"1", "3", "9", "10", "13", "5", "15", "11", "16", "14"},
       {"8", "7", "4"},
       "modular",
       "a(n) = 3·a(n−1) mod 17, a(1) = 1"},
      // the digits of 1/17 = 0.0588235294117647...
      {{"0", "5", "8", "8", "2", "3", "5", "2", "9", "4", "1", "1"},
       {"7", "6", "4", "7"},
       "reciprocal-digits",
       "the decimal digits of 1/17"},
      // Stern's diatomic sequence from a(0)
      {{"0", "1", "1", "2", "1", "3", "2", "3", "1", "4", "3", "5", "2", "5", "3"},
       {"4", "1", "5"},
       "2-regular",
       "a(2n) = a(n), a(2n+1) = a(n) + a(n+1), a(0) = 0"},
  });
}

TEST(FormulaGrown, WordsStateTheFormulaAndNameWellKnownSequences) {
  ExpectSolves({
      {{"1", "3", "7", "15", "31"}, {"63"}, "recurrence", "a(n) = 2·a(n−1) + 1, a(1) = 1"},
      {{"1", "1", "2", "3", "5", "8"}, {"13"}, "recurrence", "the Fibonacci numbers"},
      {{"2", "1", "3", "4", "7", "11"}, {"18"}, "recurrence", "the Lucas numbers"},
      {{"1", "1", "2", "5", "14", "42"}, {"132"}, "recurrence", "the Catalan numbers"},
      {{"1", "2", "6", "24", "120"}, {"720"}, "recurrence", "the factorials"},
      {{"1", "3", "6", "10", "15"}, {"21"}, "polynomial", "the triangular numbers"},
      {{"1", "4", "9", "16", "25"}, {"36"}, "polynomial", "the squares"},
      {{"1", "8", "27", "64", "125"}, {"216"}, "polynomial", "the cubes"},
      {{"3", "9", "27", "81", "243"}, {"729"}, "recurrence", "the powers of 3"},
      {{"1", "2", "5", "15", "52", "203"}, {"877"}, "classic", "the Bell numbers"},
      {{"1", "2", "3", "5", "7", "11", "15", "22"}, {"30"}, "classic", "the partition numbers"},
  });
}

TEST(FormulaGrown, TransformChildrenHoldTheirSequence) {
  const engine::Result result = FormulaSolve({"2", "5", "10", "17", "28", "41", "58", "77"}, 1);
  ASSERT_EQ(1u, result.tree.children.size());
  const engine::Rule& child = result.tree.children[0];
  EXPECT_EQ("differences", child.part.name);
  EXPECT_EQ((std::vector<std::string>{"3", "5", "7", "11", "13", "17", "19"}), child.part.terms);
  EXPECT_FALSE(child.params.empty());
  EXPECT_EQ("formula", child.params[0].first);
}

TEST(FormulaGrown, NoRuleOnNearMissesOfTheNewFamilies) {
  const std::vector<std::vector<std::string>> cases = {
      // φ(n) with one term off
      {"1", "1", "2", "2", "4", "2", "6", "4", "6", "4", "10", "5"},
      // ⌊ln(n + 7)⌋ steps once in these terms: too little to tell
      {"2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "3", "3", "3"},
      // fractions without a rule
      {"1/2", "3/7", "5/3", "2/9"},
      {"0.5", "0.7", "1.3", "2.9"},
  };
  for (const auto& terms : cases) {
    SCOPED_TRACE(testing::PrintToString(terms));
    const engine::Result result = FormulaSolve(terms, 1);
    EXPECT_EQ(engine::Status::NoRule, result.status) << result.rule;
    EXPECT_TRUE(result.tree.empty());
  }
}

}  // namespace
