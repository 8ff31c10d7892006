// The column rules, each family through whole tasks run in memory: terms and count in, answer
// lines (without the leading blank) or the run-time error out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frm_orvine.h"
#include "orvine_memory.h"

namespace orvine {

namespace {

struct Case {
  const char* name;
  std::vector<std::string> terms;
  int wanted;
  std::vector<std::string> answer;
};

void ExpectAnswers(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OrvineRun run = RunOrvineInMemory(OrvineTaskText(c.terms, c.wanted));
    ASSERT_EQ(0, run.status) << run.report;
    ASSERT_TRUE(run.answerWritten);
    std::vector<std::string> answer;
    for (const std::string& line : run.lines) {
      ASSERT_FALSE(line.empty());
      EXPECT_EQ(' ', line[0]);
      answer.push_back(line.substr(1));
    }
    EXPECT_EQ(c.answer, answer);
  }
}

TEST(RulesTest, RepeatingColumns) {
  ExpectAnswers({
      {"period 2", {"1", "2", "1", "2"}, 2, {"1", "2"}},
      {"period 3", {"a", "b", "c", "a", "b"}, 2, {"c", "a"}},
      {"a wanted term copies a wanted term", {"x", "y", "x"}, 4, {"y", "x", "y", "x"}},
      {"period in the first column, difference in the next", {"a1", "a2", "a3"}, 1, {"a4"}},
      // Column 0 repeats with period 2; column 1 is then tested only from period 3 on, finds
      // none, and its lengths 1, 2, 1, 2 fit no other rule.
      {"the search goes on with the next period", {"1a", "2bb", "1a", "2bb"}, 2, {"1", "2"}},
      {"empty groups repeat too", {"1", "2a", "3"}, 1, {"4a"}},
      {"ten given terms", {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2"}, 0, {}},
      {"ten given terms that grow",
       {"a", "ab", "abc", "abcd", "abcde", "abcdef", "abcdefg", "abcdefgh", "abcdefghi",
        "abcdefghij"},
       0,
       {}},
  });
}

TEST(RulesTest, NumberColumns) {
  ExpectAnswers({
      {"constant difference", {"2", "4", "6", "8"}, 2, {"10", "12"}},
      {"negative step", {"10", "7", "4"}, 2, {"1", "-2"}},
      {"second difference", {"1", "2", "4", "7"}, 2, {"11", "16"}},
      {"three terms take the second difference", {"3", "6", "12"}, 2, {"21", "33"}},
      {"ratio", {"3", "6", "12", "24"}, 2, {"48", "96"}},
      {"recurring difference", {"1", "2", "4", "5", "7"}, 2, {"8", "10"}},
      {"a blank before the number", {"b 7", "b 9", "b 11"}, 1, {"b13"}},
      // The steps 0,5 are rounded to the even 0.
      {"steps are whole numbers", {"\"0,5\"", "\"1\"", "\"1,5\""}, 1, {"1,5"}},
      // Rule 2 would go negative at the third wanted term and gives up; no later number rule
      // fits, and the digit position continues with its steps 3, 1 until it leaves 0..9,
      // where the shift rule takes over with the last step.
      {"negative continuation falls through", {"1", "4", "5"}, 3, {"6", "7", "8"}},
      // The ratio gives 40,5 and gives up; the lengths 1, 2, 2, 2 do not change evenly.
      {"fractional ratio falls through", {"8", "12", "18", "27"}, 1, {""}},
      // Two terms: the second difference cannot be read (there is no third term), so the
      // ratio decides.
      {"two terms", {"2", "4"}, 2, {"8", "16"}},
      // 0, 5, 3: rule 2 turns negative, no ratio from 0, no recurring difference; the digit
      // steps 5, -2 repeat.
      {"zero divisor is no ratio", {"0", "5", "3"}, 1, {"8"}},
      {"a number group that is not a number", {"-", "/", "."}, 1, {"0"}},
  });
}

TEST(RulesTest, EqualLengthColumns) {
  ExpectAnswers({
      {"constant steps", {"ab", "bc", "cd"}, 1, {"de"}},
      {"periodic steps", {"K", "M", "L", "N", "M"}, 2, {"O", "N"}},
      {"shift right by one", {"abcd", "xabc", "yxab"}, 1, {"zyxa"}},
      {"shift left by one", {"ab", "bc", "cd", "ce"}, 1, {"ef"}},
      {"a single given term repeats", {"x"}, 2, {"x", "x"}},
      {"two given terms", {"ab", "ac"}, 2, {"ad", "ae"}},
      // Small letters fail the range check of the periodic steps; the one-character shift
      // rule carries on with the last step.
      {"small letters", {"a", "c", "b", "d", "c"}, 2, {"b", "a"}},
      // The fourth position's steps -4, -2 would reach code 60; whole groups shift right by
      // two, the two new characters stepping by -2 and -1.
      {"shift right by two", {"AZXMWK", "@YAZXM", "?X@YAZ"}, 1, {">W?X@Y"}},
      {"shift left by two", {"HPAFQ", "AFQIT", "QITLW", "TLWOZ"}, 1, {"WOZR]"}},
      {"shift left by two, two wanted", {"jqjnnj", "jnnjqm", "njqmtp"}, 2, {"qmtpws", "tpwszv"}},
      // Position 2 steps by 3 then 5: no period. The first digit steps by +3; every other
      // digit follows the one before it in the term before, by the same diagonal step.
      {"diagonal right", {"37", "60", "45"}, 1, {"22"}},
      {"diagonal right, several wanted", {"21", "39", "37"}, 5, {"33", "33", "33", "33", "33"}},
      // Neither the positions nor the right diagonal fit; the last letter steps on its own and
      // every other follows the one after it in the term before.
      {"diagonal left", {"bh", "ik", "ln"}, 1, {"qq"}},
  });
}

TEST(RulesTest, NoCharacterOutsideTheCodes) {
  // Code 255 and a step of +1: no rule may write code 256 or a NUL; the position keeps its
  // last character.
  ExpectAnswers({
      {"beyond 255", {"\xfd", "\xfe", "\xff"}, 1, {"\xff"}},
  });
}

TEST(RulesTest, GrowingAndShrinkingGroups) {
  ExpectAnswers({
      {"1a same suffix", {"a", "ab", "abb"}, 2, {"abbb", "abbbb"}},
      // With four terms the lengths have a period, but the growing positions have no change to
      // repeat, so rule 1a stands.
      {"1a with four terms", {"a", "ab", "abb", "abbb"}, 2, {"abbbb", "abbbbb"}},
      {"1b suffix is the first group", {"a", "ab", "aba"}, 2, {"abab", "ababa"}},
      {"1c suffix codes", {"a", "ab", "abc"}, 1, {"abcd"}},
      {"2a doubled halves", {"aa", "abab", "abcabc"}, 1, {"abcdabcd"}},
      {"3a same prefix", {"c", "xc", "xxc"}, 1, {"xxxc"}},
      {"3b prefix is the first group", {"a", "ba", "aba"}, 1, {"baba"}},
      {"3c prefix codes", {"a", "ba", "cba"}, 1, {"dcba"}},
      {"4 both ends", {"m", "lmn", "klmno"}, 1, {"jklmnop"}},
      {"5 every position", {"ab", "bcd", "cdef"}, 1, {"defgh"}},
      {"5 with two terms", {"ab", "bcd"}, 1, {"cdef"}},
      {"6 cut at the end", {"abcd", "abc", "ab"}, 1, {"a"}},
      // Four terms: the length period 2 replaces rule 6; term 4 is term 2 changed as term 2
      // changed from term 0.
      {"length period after rule 6", {"abcd", "abc", "ab", "a"}, 1, {"ab"}},
      {"length period with changing codes", {"abcd", "abc", "bc", "b"}, 2, {"cd", "c"}},
      {"7 cut at the front", {"abcd", "bcd", "cd"}, 1, {"d"}},
      {"8 every position", {"abcd", "bce", "cd"}, 1, {"d"}},
      {"lengths not changing evenly", {"a", "ab", "abcd"}, 2, {"", ""}},
      // A group of 21 characters would be beyond the code table, but these rules build their
      // groups as texts.
      // Each fall-through below ends with no rule for the column: the wanted groups are empty.
      // 2a would need code 256 after code 255.
      {"doubled halves beyond the last code",
       {"\xfd\xfd", "\xfd\xfe\xfd\xfe", "\xfd\xfe\xff\xfd\xfe\xff"},
       1,
       {""}},
      // The prefix codes of the fifth term break the pattern (n where o was due).
      {"prefix codes that change",
       {"y", "vwxy", "stuvwxy", "pqrstuvwxy", "mnnpqrstuvwxy"},
       3,
       {"", "", ""}},
      // Both ends: the front steps -1 then -2 from the term before.
      {"both ends with changing steps", {"D", "CDE", "ACDEF"}, 1, {""}},
      {"growing past twenty characters",
       {"abcdefghijklmnopq", "abcdefghijklmnopqr", "abcdefghijklmnopqrs"},
       2,
       {"abcdefghijklmnopqrst", "abcdefghijklmnopqrstu"}},
  });
}

TEST(RulesTest, RulesThatCannotComputeDoNotFit) {
  ExpectAnswers({
      // The empty first group has no last character for rule 1c to follow.
      {"empty first group", {"1", "1a", "1ab"}, 2, {"1", "1"}},
      // abc, ab, a: the second wanted group would need fewer than no characters.
      {"shrinking to nothing", {"abc", "ab", "a"}, 1, {""}},
      {"shrinking below nothing", {"abc", "ab", "a"}, 2, {"", ""}},
      // Rule 5 has no step for the second position of a wanted term (q - s is 0); the segment
      // rule continues instead.
      {"no step before the first position", {"a", "bcd"}, 1, {"cdefg"}},
      // Rule 2 writes 4 and then gives up on -9; no later rule fits (lengths 1, 1, 2), and the
      // abandoned texts do not stay.
      {"nothing left of an abandoned rule", {"1", "9", "10"}, 2, {"", ""}},
  });
}

TEST(RulesTest, PalindromeLengthPeriodAndSegments) {
  ExpectAnswers({
      {"odd palindrome keeps one middle", {"aba", "abcba", "abcdcba"}, 1, {"abcdedcba"}},
      {"even palindrome", {"aa", "abba", "abccba"}, 1, {"abcddcba"}},
      // First and last characters of the first group differ: no palindrome rule; the segment
      // rule carries the growing steps on.
      {"segments with growing steps", {"ab", "abd", "abdg"}, 1, {"abdgk"}},
      // One segment growing by three: the wanted terms repeat its character.
      {"a segment that grows", {"m", "mmmm"}, 2, {"mmmmmmm", "mmmmmmmmmm"}},
  });
}

TEST(RulesTest, TasksWithoutTerms) {
  ExpectAnswers({
      {"no given terms", {}, 2, {"", ""}},
      {"nothing wanted", {"1", "2", "3"}, 0, {}},
      {"a negative count", {"1", "2", "3"}, -1, {}},
  });
}

TEST(RulesTest, LimitsEndTheRunWithoutAnswer) {
  struct Limit {
    const char* name;
    std::string task;
    const char* report;
  };
  const std::string eleven = "11 1\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n";
  const Limit limits[] = {
      {"eleven given terms", eleven, "Orvine: run-time error 9: subscript out of range\n"},
      {"more than ten terms together", OrvineTaskText({"1", "2", "3", "4", "5", "6"}, 5),
       "Orvine: run-time error 9: subscript out of range\n"},
      {"more than ten terms, no rule fits", OrvineTaskText({"a", "ab", "abcd"}, 8),
       "Orvine: run-time error 9: subscript out of range\n"},
      {"eleven groups", OrvineTaskText({"1a2b3c4d5e6", "1"}, 1),
       "Orvine: run-time error 9: subscript out of range\n"},
      {"21 characters reach the character rules",
       OrvineTaskText({"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstv"}, 1),
       "Orvine: run-time error 9: subscript out of range\n"},
      {"difference beyond 16 bits", OrvineTaskText({"1", "40000", "80000"}, 1),
       "Orvine: run-time error 6: overflow\n"},
      {"too few terms", "3 1\na\nb\n", "Orvine: run-time error 62: input past end of file\n"},
      {"header not a number", "x 1\na\n", "Orvine: run-time error 13: type mismatch\n"},
      {"empty task file", "", "Orvine: run-time error 62: input past end of file\n"},
  };
  for (const Limit& c : limits) {
    SCOPED_TRACE(c.name);
    const OrvineRun run = RunOrvineInMemory(c.task);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(c.report, run.report);
    EXPECT_FALSE(run.answerWritten);
  }
}

}  // namespace

}  // namespace orvine
