// Each family of formula on puzzles that show it: the answer, the rule text and the terms to
// spare; then the inputs that must get no formula or be refused.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine_calls.h"
#include "formula/formula_api.h"

namespace {

// Puzzle tables run through FormulaSolve, and the whole result is compared, not just the next
// terms. The rows in the first tests must give a rule with an exact text and a known number of
// spare terms. Later tests cover numbers beyond 64 bits, inputs that must end as NoRule, inputs
// that must be refused for their size, and the limits of the wanted count. The last ones check
// that the rule stays the same when the wanted count changes and that solving from several threads
// gives consistent results.
struct Case {
  std::vector<std::string> terms;
  std::vector<std::string> answer;
  // The text is compared whole, so the row needs the same characters the engine prints: the long
  // minus − and the dot ·, not a hyphen or an asterisk.
  const char* rule;
  // Terms left over to check the rule once its start values and coefficients are fixed.
  int spare;
};

// The number of expected answers is also the number of terms asked for, so a longer answer row
// tests further continuation. The checks are EXPECT, not ASSERT: one wrong row reports all its
// differences and the later rows still run.
void ExpectSolves(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.terms));
    const engine::Result result = FormulaSolve(c.terms, static_cast<int32_t>(c.answer.size()));
    EXPECT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ("formula", result.engine);
    EXPECT_EQ(c.answer, result.answer);
    EXPECT_EQ(c.rule, result.rule);
    EXPECT_EQ(c.spare, result.spare);
    // A found rule has a positive cost; a result without a rule carries a negative one.
    EXPECT_GT(result.cost, 0);
    EXPECT_FALSE(result.explanation.empty());
  }
}

TEST(FormulaFamilies, Polynomials) {
  // A polynomial of degree d uses up d + 1 terms. The cubic through 2, 9, 28, 65, 126 therefore
  // leaves 5 − 4 = 1 to spare.
  ExpectSolves({
      {{"5", "5", "5"}, {"5", "5"}, "a(n) = 5", 2},
      {{"2", "4", "6"}, {"8", "10"}, "a(n) = 2n", 1},
      {{"-3", "-1", "1", "3"}, {"5"}, "a(n) = 2n − 5", 2},
      {{"1", "3", "6", "10", "15"}, {"21", "28"}, "a(n) = (n^2 + n)/2", 2},
      {{"2", "9", "28", "65", "126"}, {"217", "344"}, "a(n) = n^3 + 1", 1},
      {{"1", "4", "10", "20", "35", "56"}, {"84", "120"}, "a(n) = (n^3 + 3n^2 + 2n)/6", 2},
      {{"0", "1", "16", "81", "256", "625", "1296"},
       {"2401"},
       "a(n) = n^4 − 4n^3 + 6n^2 − 4n + 1",
       2},
  });
}

TEST(FormulaFamilies, ConstantCoefficientRecurrences) {
  // Start values count against the spare terms just as coefficients do. The Fibonacci row has two
  // of each, so its 6 terms leave 2; the row with + n has one start value and three coefficients
  // (for a(n−1), n and the constant), which also leaves 2.
  ExpectSolves({
      {{"3", "9", "27"}, {"81", "243"}, "a(n) = 3·a(n−1)", 1},
      {{"64", "32", "16", "8"}, {"4", "2"}, "a(n) = a(n−1)/2", 2},
      {{"1", "4", "13", "40", "121"}, {"364", "1093"}, "a(n) = 3·a(n−1) + 1", 2},
      {{"1", "1", "2", "3", "5", "8"}, {"13", "21"}, "a(n) = a(n−1) + a(n−2)", 2},
      {{"1", "2", "7", "20", "61", "182"}, {"547"}, "a(n) = 2·a(n−1) + 3·a(n−2)", 2},
      {{"1", "4", "11", "26", "57", "120"}, {"247", "502"}, "a(n) = 2·a(n−1) + n", 2},
      {{"1", "-2", "4", "-8", "16"}, {"-32"}, "a(n) = −2·a(n−1)", 3},
      {{"0", "0", "1", "1", "2", "4", "7", "13", "24"},
       {"44", "81"},
       "a(n) = a(n−1) + a(n−2) + a(n−3)",
       3},
  });
}

TEST(FormulaFamilies, PolynomialCoefficientRecurrences) {
  // Where a rule divides by n, the product comes first: in the (4n−6)·a(n−1)/n row, a(4) = 10·2/4
  // = 5, though 10/4 is no integer. Coefficients that differ by a common factor state the same
  // rule, so the four numbers in 4n − 6 and n count as three: 6 terms less one start value less
  // three leaves 2.
  ExpectSolves({
      {{"1", "2", "6", "24", "120"}, {"720", "5040"}, "a(n) = n·a(n−1)", 2},
      {{"1", "3", "15", "105", "945"}, {"10395"}, "a(n) = (2n−1)·a(n−1)", 2},
      {{"1", "1", "2", "5", "14", "42"}, {"132", "429"}, "a(n) = (4n−6)·a(n−1)/n", 2},
      {{"0", "1", "2", "9", "44", "265", "1854"},
       {"14833"},
       "a(n) = (n−1)·a(n−1) + (n−1)·a(n−2)",
       1},
      // n − 3 vanishes at n = 3: that term checks nothing, so 10 terms leave 2 spare, not 3.
      {{"1", "2", "6", "22", "90", "394", "1806", "8558", "41586", "206098"},
       {"1037718"},
       "a(n) = ((6n−9)·a(n−1) − (n−3)·a(n−2))/n",
       2},
      {{"1", "2", "5", "16", "65", "326"}, {"1957"}, "a(n) = (n−1)·a(n−1) + 1", 2},
  });
}

TEST(FormulaFamilies, OneTransformationDeep) {
  // Spare terms are those of the inner sequences. The two interleaved lines have three terms each
  // and leave one each, 2 together; seven terms have six differences, which leave 5 as six primes
  // do in Classics.
  ExpectSolves({
      // odd- and even-placed terms apart
      {{"1", "10", "2", "20", "3", "30"},
       {"4", "40"},
       "a(2k−1) = b(k), a(2k) = c(k); b(k) = k; c(k) = 10k",
       2},
      // the differences are the primes
      {{"1", "3", "6", "11", "18", "29", "42"},
       {"59", "78"},
       "a(n+1) = a(n) + d(n); d(n) = prime(n)",
       5},
      // the ratios are the primes: primorials
      {{"2", "6", "30", "210", "2310", "30030"},
       {"510510"},
       "a(n+1) = q(n)·a(n); q(n) = prime(n + 1)",
       4},
  });
}

TEST(FormulaFamilies, Classics) {
  // Each row here leaves one term fewer than it gives, whatever the sequence. A shift is part of
  // the rule: 23 is the ninth prime, so a list that starts there is prime(n + 8).
  ExpectSolves({
      {{"2", "3", "5", "7", "11", "13"}, {"17", "19"}, "a(n) = prime(n)", 5},
      {{"23", "29", "31", "37", "41"}, {"43"}, "a(n) = prime(n + 8)", 4},
      {{"4", "6", "8", "9", "10", "12"}, {"14", "15"}, "a(n) = composite(n)", 5},
      {{"3", "5", "7", "11", "15", "22", "30"}, {"42", "56"}, "a(n) = p(n+2)", 6},
      {{"1", "2", "5", "15", "52", "203"}, {"877"}, "a(n) = B(n)", 5},
      {{"3", "1", "4", "1", "5", "9", "2", "6"}, {"5", "3", "5"}, "a(n) = ⌊π·10^(n−1)⌋ mod 10", 7},
      {{"1", "11", "21", "1211", "111221"}, {"312211"}, "a(n) = say(a(n−1))", 4},
  });
}

TEST(FormulaFamilies, BigNumbersStayExact) {
  // 2^70 and on: far past 64 bits.
  const engine::Result result = FormulaSolve(
      {"1180591620717411303424", "2361183241434822606848", "4722366482869645213696"}, 1);
  ASSERT_EQ(engine::Status::Rule, result.status);
  // This is 2^73. Each given term is a multiple of 2^64, so arithmetic cut to 64 bits would see
  // three zeros.
  EXPECT_EQ(std::vector<std::string>{"9444732965739290427392"}, result.answer);
}

TEST(FormulaFamilies, NoFormulaWithoutTermsToSpare) {
  struct Bad {
    std::vector<std::string> terms;
    const char* why;
  };
  // Malformed terms and well-formed terms that no rule fits must end the same way: NoRule, no
  // answer and an explanation. The near misses guard against accepting a rule that explains all
  // but the last term.
  const Bad cases[] = {
      {{"1", "2"}, "two terms fix any line"},
      {{"1", "2", "4", "7", "11", "99"}, "no family fits"},
      {{"1", "2", "3", "5", "8"}, "a two-term sum on five terms: its bits are close to theirs"},
      {{"2", "3", "5", "7"}, "four primes: a classic needs five terms"},
      {{"3", "1", "4", "1", "5", "8"}, "a near miss of the digits of pi"},
      {{"1", "2", "x"}, "a letter"},
      {{"1", "2", "3.5"}, "a fraction"},
      {{"1", "02", "3"}, "a leading zero"},
      {{"+1", "2", "3"}, "a plus sign"},
      {{"-0", "1", "2"}, "minus zero"},
      {{"1", "", "3"}, "an empty term"},
      {{"-", "1", "2"}, "a lone minus"},
      {{}, "no terms"},
      // The fitted ratio 3/2 gives fractions from the fourth term on.
      {{"4", "6", "9"}, "a ratio that leaves the integers"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.why);
    const engine::Result result = FormulaSolve(c.terms, 2);
    EXPECT_EQ(engine::Status::NoRule, result.status) << result.rule;
    EXPECT_TRUE(result.answer.empty());
    // rfind with position 0 can match only at the start, so this checks that the explanation
    // begins with these words.
    EXPECT_EQ(0, result.explanation.rfind("no formula", 0)) << result.explanation;
    EXPECT_EQ(0, result.spare);
    EXPECT_LT(result.cost, 0);
  }
}

TEST(FormulaFamilies, RefusesInputsBeyondItsBounds) {
  struct Bad {
    std::vector<std::string> terms;
    int32_t count;
    const char* why;
  };
  // The first three rows are each one past a limit: 65 terms, 1001 digits, 10001 wanted. The
  // fourth keeps within those limits but asks for terms 4 to 10003 of 10^k, about 50 million
  // digits in all.
  const Bad cases[] = {
      {std::vector<std::string>(65, "1"), 1, "more than 64 given terms"},
      {{"1", "2", std::string(1001, '7')}, 1, "a term of more than 1000 digits"},
      {{"1", "2", "3"}, 10001, "more than 10000 wanted terms"},
      // 10^k: term k has k + 1 digits, and 10000 of them are far beyond 1 MiB.
      {{"10", "100", "1000"}, 10000, "the answer would pass"},
      // The 3-smooth numbers grow too sparse to walk through to the 10000th.
      {{"1", "2", "3", "4", "6", "8", "9", "12", "16", "18", "24", "27"},
       10000,
       "the answer would pass"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.why);
    // Here the reason is also an argument of the check, not just a label for the trace as in the
    // test above.
    enginetest::ExpectRefused(FormulaSolve(c.terms, c.count), c.why);
  }
}

TEST(FormulaFamilies, ManyWantedTermsWithinTheBound) {
  const engine::Result result = FormulaSolve({"1", "2", "3"}, 10000);
  ASSERT_EQ(engine::Status::Rule, result.status);
  // This has to be an ASSERT, because back() on an empty vector is undefined. 10000 is the largest
  // count accepted, and after three given terms the last one wanted is a(10003).
  ASSERT_EQ(10000u, result.answer.size());
  EXPECT_EQ("10003", result.answer.back());
  // A count of zero or below asks for nothing and gets an empty answer.
  EXPECT_TRUE(FormulaSolve({"1", "2", "3"}, 0).answer.empty());
  EXPECT_TRUE(FormulaSolve({"1", "2", "3"}, -5).answer.empty());
}

TEST(FormulaFamilies, TheRuleDoesNotDependOnTheWantedCount) {
  // The ratio 3/2 leaves the integers at the fourth term, whether or not it is wanted.
  for (int32_t count : {0, 1, 2}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(engine::Status::NoRule, FormulaSolve({"4", "6", "9"}, count).status);
  }
  // With count 0 no term is wanted, yet the rule must read the same as when 40 are.
  EXPECT_EQ(FormulaSolve({"1", "1", "2", "3", "5", "8"}, 0).rule,
            FormulaSolve({"1", "1", "2", "3", "5", "8"}, 40).rule);
}

TEST(FormulaFamilies, ThreadsSolveAtOnceAsAlone) {
  // The puzzles come from different families, so calls running at the same time do different work.
  // The lambda captures nothing; the calls can share only what FormulaSolve itself shares.
  const std::vector<std::vector<std::string>> puzzles = {
      {"1", "1", "2", "5", "14", "42"}, {"2", "3", "5", "7", "11", "13"},
      {"1", "4", "13", "40", "121"},    {"1", "10", "2", "20", "3", "30"},
      {"1", "3", "15", "105", "945"},   {"3", "1", "4", "1", "5", "9", "2", "6"},
  };
  enginetest::ExpectSameFromThreads(
      puzzles, [](const std::vector<std::string>& terms) { return FormulaSolve(terms, 3); });
}

}  // namespace
