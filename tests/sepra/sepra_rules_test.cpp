// The digit-run and letter-run cascades on one run sequence, and whole tasks in-process.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "run_rules.h"
#include "stream_solver.h"
#include "task_reader.h"

namespace sepra {
namespace {

using Strings = std::vector<std::string>;

// What a run sequence appends to m empty answers.
Strings Continue(const Strings& runs, int m, bool letters) {
  // The flag picks the cascade, not the content of the runs: a minus sign, for instance, is passed
  // as a letter run.
  RunRule rule = letters ? FitLetterRule(runs) : FitDigitRule(runs);
  Strings answers(m);
  // AppendPart adds to whatever the string already holds, so each j gets its own empty one. It
  // must return true even when the rule yields nothing, because a run that adds no text still
  // fits; false is left for an answer that would pass the byte bound.
  for (int j = 0; j < m; ++j) EXPECT_TRUE(AppendPart(rule, j, answers[j], kMaxAnswerBytes));
  return answers;
}

// The size of answers is also the number of continuations asked for, so a case expecting nothing
// still needs its empty strings.
struct RunCase {
  const char* name;
  Strings runs;
  Strings answers;  // as many as wanted; all empty when no rule fits
};

// Two examples by hand. In 13, 135 the value step is 122, giving 257 and 379. In 10, 21, 32, 44
// the value steps differ, so period 2 is tried: 10 to 32 moves both columns by 2 and gives 54,
// while 21 to 44 moves them by 2 and 3 and gives 67. A column that reaches 10 is written out in
// full, so 89, 98 goes on to 107.
TEST(SepraDigitRulesTest, ContinuesRunSequences) {
  const RunCase cases[] = {
      {"value step", {"2", "4", "6"}, {"8", "10"}},
      {"leading zeros are not kept", {"007", "008"}, {"9", "10"}},
      {"falling values", {"5", "3", "1"}, {"-1", "-3"}},
      {"two runs always step by value", {"13", "135"}, {"257", "379"}},
      {"values wrap around at 32 bits", {"2147483646", "2147483647"}, {"-2147483648"}},
      {"column cycle, period 2", {"12", "21", "12", "21"}, {"12", "21"}},
      {"column cycle, class steps of their own", {"10", "21", "32", "44"}, {"54", "67"}},
      {"columns are not kept to one digit", {"79", "89", "88", "98"}, {"97", "107", "106"}},
      {"period 3 with a step per class", {"1", "5", "3", "2", "5", "4", "3"}, {"5", "5", "4"}},
      // Period 2 fails in class 1; period 3 fails in class 0 only, so it must be checked
      // from class 0 again. Period 4 fits.
      {"a failed period starts the next at class 0",
       {"0", "0", "1", "5", "2", "9", "3", "4"},
       {"4", "18", "5", "3"}},
      {"no period up to n div 2", {"19", "28", "36"}, {"", ""}},
      {"lengths that do not step", {"1", "22", "1", "22", "1"}, {""}},
      {"growing runs, first-character step", {"1", "12", "123"}, {"1234", "12345"}},
      {"growing runs, carry-over step", {"1", "23", "456"}, {"78910", "1112131415"}},
      {"shrinking runs run out", {"4321", "321", "21"}, {"1", "", ""}},
      {"inner step must fit", {"1", "13", "135", "1357", "13589"}, {""}},
      {"neither first-character nor carry-over step", {"1", "45", "123"}, {""}},
      // Beyond 32 bits a run has no value, but its digits still step column by column.
      {"runs too long for a value", {"12345678901", "12345678902"}, {"12345678903"}},
      {"a single run adds nothing", {"5"}, {"", ""}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.answers, Continue(c.runs, static_cast<int>(c.answers.size()), false));
  }
}

// Each answer starts at 9 and falls by 1 per column, and answer j has 4 + j columns. A column
// below zero is written with its minus sign, so the thirteen columns of answer 9, from 9 down to
// -3, take sixteen characters.
TEST(SepraDigitRulesTest, FallingColumnsGoBelowZero) {
  const Strings answers = Continue({"9", "98", "987"}, 10, false);
  EXPECT_EQ("9876", answers[0]);
  EXPECT_EQ("98765", answers[1]);
  EXPECT_EQ("9876543210-1-2-3", answers[9]);  // thirteen columns
}

// One failing column voids the whole run: in aa, bb, cd the first column steps but the second goes
// a, b, d, so nothing is added, not even the first column's letter. The zero byte is built with a
// length because a plain literal would end at it and compare as an empty string.
TEST(SepraLetterRulesTest, ContinuesRunSequences) {
  const RunCase cases[] = {
      {"column cycle, period 1", {"a", "b", "c"}, {"d", "e"}},
      {"codes go on past z", {"x", "y", "z"}, {"{", "|"}},
      {"two columns", {"ab", "bc", "cd"}, {"de", "ef"}},
      {"period 2", {"a", "c", "a", "c"}, {"a", "c"}},
      {"one column that does not step", {"aa", "bb", "cd"}, {"", ""}},
      {"a minus sign stays", {"-", "-", "-"}, {"-", "-"}},
      {"case is kept", {"Ab", "Bc"}, {"Cd"}},
      {"growing runs, first-character step", {"a", "ab", "abc"}, {"abcd", "abcde"}},
      {"growing runs, carry-over step", {"a", "bc", "def"}, {"ghij", "klmno"}},
      {"shrinking runs run out", {"dcba", "cba", "ba"}, {"a", "", ""}},
      {"lengths that do not step", {"a", "ab", "a", "abc"}, {""}},
      {"inner step must fit", {"a", "ab", "abd"}, {""}},
      // Given codes that cross from 127 to 128 differ by -255, not by 1.
      {"given codes cross 127", {"\x7f", "\x80"}, {""}},
      {"produced codes cross 127 freely", {"}", "~"}, {"\x7f", "\x80", "\x81"}},
      {"bytes above 127", {"\xc8", "\xc9"}, {"\xca"}},
      {"produced codes keep their low 8 bits", {"\xfe", "\xff"}, {std::string(1, '\0'), "\x01"}},
      {"a single run adds nothing", {"abc"}, {"", ""}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.answers, Continue(c.runs, static_cast<int>(c.answers.size()), true));
  }
}

// Each run position is continued by itself and the parts are joined in term order. A position
// without a rule leaves its part out, so a1, b7, c2 still gives d, whereas differing shapes
// replace every answer with 00.
TEST(SepraSolveTest, JoinsRunPositionsIntoAnswers) {
  struct Case {
    const char* name;
    // Kept apart from the terms so that a case can announce more or fewer terms than it supplies.
    int32_t n, m;
    Strings terms;
    std::string text;
  };
  const Case cases[] = {
      {"letters then digits", 3, 2, {"a1", "b2", "c3"}, "d4\ne5\n"},
      {"digits then letters", 3, 2, {"1a", "2b", "3c"}, "4d\n5e\n"},
      {"minus sign is a letter run", 3, 2, {"-1", "-2", "-3"}, "-4\n-5\n"},
      {"a run position without a rule", 3, 2, {"a1", "b7", "c2"}, "d\ne\n"},
      {"three run positions", 2, 1, {"x10y", "x20z"}, "x30{\n"},
      {"shapes differ", 3, 2, {"1", "a", "2"}, "00\n00\n"},
      {"digit run against digits around a letter", 2, 3, {"12", "1a2"}, "00\n00\n00\n"},
      {"all terms empty", 2, 3, {"", ""}, "\n\n\n"},
      {"no answers wanted", 3, 0, {"1", "2", "3"}, ""},
      {"a single term", 1, 2, {"abc"}, "\n\n"},
      {"a single digit term", 1, 2, {"a5"}, "\n\n"},
      {"missing terms are empty", 3, 2, {"a", "b"}, "00\n00\n"},
      {"missing terms match empty ones", 3, 2, {""}, "\n\n"},
      {"no given term", 0, 2, {}, "\n\n"},
      {"N below 0", -1, 1, {"a"}, "\n"},
      {"M below 0", 3, -2, {"1", "2", "3"}, ""},
      {"terms beyond N are not used", 2, 1, {"1", "2", "x"}, "3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, SolveTask(c.n, c.m, c.terms));
  }
}

// The bound counts line ends too. With 10 bytes five answers of two bytes fit; with 9 the fifth is
// dropped whole, leaving 8. For the growing runs 5 + 6 bytes fit into 14, but the next answer
// would need 7 more.
TEST(SepraSolveTest, KeepsOnlyWholeAnswersWithinTheBound) {
  struct Case {
    const char* name;
    Strings terms;
    std::size_t maxBytes;
    std::string text;
  };
  const Case cases[] = {
      {"values", {"1", "2", "3"}, 10, "4\n5\n6\n7\n8\n"},
      {"a line end that does not fit", {"1", "2", "3"}, 9, "4\n5\n6\n7\n"},
      {"growing runs", {"1", "12", "123"}, 14, "1234\n12345\n"},
      {"empty answers", {"", ""}, 3, "\n\n\n"},
      {"shapes differ", {"a", "1"}, 7, "00\n00\n"},
      {"nothing fits", {"1", "12", "123"}, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the largest possible count, the byte bound is what ends the answers.
    EXPECT_EQ(c.text,
              SolveTask(static_cast<int32_t>(c.terms.size()), INT32_MAX, c.terms, c.maxBytes));
  }
}

TEST(SepraSolveTest, RunsThatGrowForeverStopAtTheBound) {
  // The program's own bound is reached in the driver's tests; a smaller one shows the same.
  const std::size_t bound = std::size_t{1} << 20;
  const std::string text = SolveTask(3, INT32_MAX, {"1", "12", "123"}, bound);
  ASSERT_LE(text.size(), bound);
  ASSERT_FALSE(text.empty());
  // These checks stop the test on failure, since the index arithmetic below relies on text that is
  // not empty and ends in a line end.
  ASSERT_EQ('\n', text.back());
  EXPECT_EQ("1234\n12345\n", text.substr(0, 11));
  // The last answer kept is whole: answer j counts from 1 over 4 + j columns.
  std::size_t answers = 0;
  for (char c : text) answers += c == '\n' ? 1 : 0;
  std::string last;
  // The last answer has index answers - 1 and so 4 + answers - 1 columns. With two answers that is
  // five columns, 12345.
  for (std::size_t c = 0; c < 4 + answers - 1; ++c) last += NumToStr(static_cast<int32_t>(c + 1));
  EXPECT_EQ(last + "\n", text.substr(text.size() - last.size() - 1));
  // The byte before the last answer must end another line; otherwise the match above could be the
  // tail of a longer, wrong answer.
  EXPECT_EQ('\n', text[text.size() - last.size() - 2]);
  // The next answer would not have fitted.
  const std::string next = last + NumToStr(static_cast<int32_t>(4 + answers)) + "\n";
  // The following answer has one column more than the last, hence the number 4 + answers at its
  // end.
  EXPECT_GT(text.size() + next.size(), bound);
}

}  // namespace
}  // namespace sepra
