// Reading puzzles: free text and task files, and the limits checked before solving.
#include "terms.h"

#include <gtest/gtest.h>

namespace nextterm {
namespace {

TEST(TermsTest, BlanksCommasAndLineEndsAllSeparateTerms) {
  const std::vector<std::string> three = {"2", "4", "6"};
  for (const char* text : {"2 4 6", "2, 4, 6", "2,4,6", "2\n4\r\n6\n", " ,2\t4,,6 , "}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(three, SplitTerms(text));
  }
  EXPECT_TRUE(SplitTerms(" , \n").empty());
  EXPECT_EQ(std::vector<std::string>({"\xc3\xa9", "-1"}), SplitTerms("\xc3\xa9 -1"));
}

TEST(TermsTest, ReadsATaskFileWithOrWithoutExpectedAnswers) {
  Task task;
  std::string error;
  ASSERT_TRUE(ParseTask("4 2\n2\n4\n6\n8\n10\n12\n", task, error)) << error;
  EXPECT_EQ(std::vector<std::string>({"2", "4", "6", "8"}), task.terms);
  EXPECT_EQ(2, task.count);
  EXPECT_EQ(std::vector<std::string>({"10", "12"}), task.expected);

  ASSERT_TRUE(ParseTask("3  5\r\na\r\nb\r\nc", task, error)) << error;
  EXPECT_EQ(std::vector<std::string>({"a", "b", "c"}), task.terms);
  EXPECT_EQ(5, task.count);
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
    EXPECT_EQ(std::string::npos, error.find('\n'));
  }
}

TEST(TermsTest, ChecksTermsAndCountBeforeSolving) {
  EXPECT_EQ("", CheckPuzzle({"1", "2", "3"}, 1));
  EXPECT_EQ("", CheckPuzzle({"1"}, kMaxCount));
  EXPECT_NE("", CheckPuzzle({}, 1));
  EXPECT_NE("", CheckPuzzle({"1", "2", "3"}, 0));
  EXPECT_NE("", CheckPuzzle({"1", "2", "3"}, -5));
  EXPECT_NE("", CheckPuzzle({"1", "2", "3"}, int64_t{kMaxCount} + 1));
  EXPECT_NE("", CheckPuzzle(std::vector<std::string>(kMaxTerms + 1, "1"), 1));
}

}  // namespace
}  // namespace nextterm
