// Reading puzzles: free text and task files, and the limits checked before solving.
#include "terms.h"

#include <gtest/gtest.h>

namespace nextterm {
namespace {

// A run of separators counts as one, and separators at either end add nothing, so no empty term
// ever appears: " ,2\t4,,6 , " still gives three.
TEST(TermsTest, BlanksCommasAndLineEndsAllSeparateTerms) {
  const std::vector<std::string> three = {"2", "4", "6"};
  for (const char* text : {"2 4 6", "2, 4, 6", "2,4,6", "2\n4\r\n6\n", " ,2\t4,,6 , "}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(three, SplitTerms(text));
  }
  EXPECT_TRUE(SplitTerms(" , \n").empty());
  // Bytes above ASCII belong to the term, and so does a leading minus sign.
  EXPECT_EQ(std::vector<std::string>({"\xc3\xa9", "-1"}), SplitTerms("\xc3\xa9 -1"));
}

// A comma can separate terms or group digits, and the choice is made for the whole text at once. A
// single word that breaks the grouping turns every comma back into a separator.
TEST(TermsTest, ThousandsSeparatorsOnlyWhenEveryNumberHasThemRightly) {
  using Terms = std::vector<std::string>;
  // In "999, 1,000, 1,001" the 999 is too small to need a comma, so the grouping holds. In "1000
  // 2,000" the first number should have had one, so the second splits into 2 and 000. Terms stay
  // text, which is why 000 keeps its zeros.
  const std::pair<const char*, Terms> cases[] = {
      {"1,000 2,000 3,000", {"1000", "2000", "3000"}},
      {"1,000, 2,000, 3,000", {"1000", "2000", "3000"}},
      {"999, 1,000, 1,001", {"999", "1000", "1001"}},
      {"1,000\n2,000\n", {"1000", "2000"}},
      {"-1,000 , -2,500,000", {"-1000", "-2500000"}},
      {"1,000 2,000 abc", {"1", "000", "2", "000", "abc"}},  // not all numbers
      {"1,00 2,000", {"1", "00", "2", "000"}},               // a group of two digits
      {"1000 2,000", {"1000", "2", "000"}},                  // 1000 lacks its comma
      {"12,3456 1", {"12", "3456", "1"}},
      {"123,456", {"123", "456"}},  // one word: commas between terms
      {"2,4,6 8,10,12", {"2", "4", "6", "8", "10", "12"}},
      {"1 2 3", {"1", "2", "3"}},
  };
  for (const auto& [text, terms] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(terms, SplitTerms(text));
  }
}

TEST(TermsTest, TellsATaskFileFromAListOfTerms) {
  // A task starts with a line of exactly two counts, followed directly by a line holding one term.
  // Two numbers alone, or followed by a blank line or a line of two terms, are ordinary terms.
  const std::pair<const char*, TextKind> cases[] = {
      {"4 2\n2\n4\n6\n8\n", TextKind::Task},
      {" 3  1\r\nA\r\nB\r\nC\r\n", TextKind::Task},
      {"3\t1\nx\n", TextKind::Task},    // too short, but meant as a task: ParseTask says so
      {"2 4\n6 8\n", TextKind::Terms},  // the second line is no single term
      {"10 20\n", TextKind::Terms},     // nothing after the counts
      {"10 20", TextKind::Terms},
      {"10 20\n\n30\n", TextKind::Terms},  // no term right after the counts
      {"1\n2\n3\n", TextKind::Terms},
      {"1 2 3\n4\n", TextKind::Terms},
      {"a b\nc\n", TextKind::Terms},
      {"", TextKind::Terms},
  };
  for (const auto& [text, kind] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(kind, KindOfText(text));
  }
}

TEST(TermsTest, PrintableEscapesWhatATerminalWouldNotShow) {
  // Valid UTF-8 passes unchanged, while in a broken sequence each byte is escaped by itself. The
  // row with a zero byte passes its length of 3, because a string built from the bare literal
  // would end after the a.
  const std::pair<std::string, std::string> cases[] = {
      {"2, 4, abc", "2, 4, abc"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
      {"del\x7f", "del\\x7f"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xc2\x85", "\\xc2\\x85"},           // a C1 control
      {"\xe2\x82", "\\xe2\\x82"},           // cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
  };
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(shown, Printable(text));
  }
  // Only the line feed is kept; the carriage return before it is still escaped.
  EXPECT_EQ("one\ntwo\\x0d\n", Printable("one\ntwo\r\n", /*keepLineEnds=*/true));
}

TEST(TermsTest, ReadsATaskFileWithOrWithoutExpectedAnswers) {
  Task task;
  std::string error;
  ASSERT_TRUE(ParseTask("4 2\n2\n4\n6\n8\n10\n12\n", task, error)) << error;
  EXPECT_EQ(std::vector<std::string>({"2", "4", "6", "8"}), task.terms);
  EXPECT_EQ(2, task.count);
  EXPECT_EQ(std::vector<std::string>({"10", "12"}), task.expected);

  // This row has two blanks in the header, CRLF line ends and no line end after the last term.
  ASSERT_TRUE(ParseTask("3  5\r\na\r\nb\r\nc", task, error)) << error;
  EXPECT_EQ(std::vector<std::string>({"a", "b", "c"}), task.terms);
  EXPECT_EQ(5, task.count);
  // The same Task is used again, so this also shows that the answers 10 and 12 from the call
  // before were cleared.
  EXPECT_TRUE(task.expected.empty());

  // Expected answers beyond M are not read.
  ASSERT_TRUE(ParseTask("3 1\n1\n2\n3\n4\n5\n", task, error));
  EXPECT_EQ(std::vector<std::string>({"4"}), task.expected);
}

TEST(TermsTest, RejectsMalformedTaskFilesWithOneLineReasons) {
  struct Case {
    const char* text;
    const char* reason;  // a piece of the message
  };
  const Case cases[] = {
      {"", "empty task file"},
      {"garbage\n1\n2\n3\n", "malformed header"},
      {"3\n1\n2\n3\n", "malformed header"},
      {"3 2 1\n1\n2\n3\n", "malformed header"},
      {"-3 2\n1\n2\n3\n", "malformed header"},
      {"3 x\n1\n2\n3\n", "malformed header"},
      {"0 2\n", "no terms"},
      {"3 0\n1\n2\n3\n", "outside 1 to"},
      {"3 99999999999999999999\n1\n2\n3\n", "outside 1 to"},
      {"3 100001\n1\n2\n3\n", "outside 1 to"},
      {"99999 1\n1\n", "too many terms"},
      {"3 1\n1\n2\n", "holds 2"},
      {"3 1\n1\n\n2\n3\n", "line 3: empty line"},
      {"3 1\n1\n2 3\n4\n", "line 3: a term may not hold blanks or commas"},
      {"3 1\n1\n2,3\n4\n", "blanks or commas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Task task;
    std::string error;
    EXPECT_FALSE(ParseTask(c.text, task, error));
    EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
    // The message has to fit on one line even when the offending text spans several.
    EXPECT_EQ(std::string::npos, error.find('\n'));
  }
}

// An empty string means the puzzle is accepted; anything else is the reason for refusing it.
TEST(TermsTest, ChecksTermsAndCountBeforeSolving) {
  EXPECT_EQ("", CheckPuzzle({"1", "2", "3"}, 1));
  EXPECT_EQ("", CheckPuzzle({"1"}, kMaxCount));
  EXPECT_NE("", CheckPuzzle({}, 1));
  EXPECT_NE("", CheckPuzzle({"1", "2", "3"}, 0));
  EXPECT_NE("", CheckPuzzle({"1", "2", "3"}, -5));
  // The limit is widened before 1 is added, so the sum is done in 64 bits and cannot overflow.
  EXPECT_NE("", CheckPuzzle({"1", "2", "3"}, int64_t{kMaxCount} + 1));
  // The count is valid here, so only the one term too many can cause the refusal.
  EXPECT_NE("", CheckPuzzle(std::vector<std::string>(kMaxTerms + 1, "1"), 1));
}

}  // namespace
}  // namespace nextterm
