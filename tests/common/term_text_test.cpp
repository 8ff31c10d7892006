// The shared reading of a term's text: decimal integers and letters' alphabet positions.
#include "common/term_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TermText, IsDecimalInteger) {
  struct Case {
    std::string text;
    bool integer;
  };
  // Leading zeros, "-0" and thirty digits all count, so the check looks at the form of the text
  // and not at whether the value fits a machine integer. The last case passes its length of 2
  // because a plain literal would end at the zero byte and read as "1", which is an integer.
  const Case cases[] = {
      {"0", true},   {"12", true},    {"-3", true},
      {"007", true}, {"-0", true},    {"123456789012345678901234567890", true},
      {"", false},   {"-", false},    {"--1", false},
      {"+3", false}, {"1.5", false},  {"3/4", false},
      {" 1", false}, {"1 ", false},   {"1-", false},
      {"A1", false}, {"\xd9", false}, {std::string("1\0", 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.integer, common::IsDecimalInteger(c.text));
  }
}

TEST(TermText, LetterIndexAndBack) {
  for (int i = 0; i < 26; ++i) {
    const char upper = static_cast<char>('A' + i), lower = static_cast<char>('a' + i);
    EXPECT_EQ(i, common::LetterIndex(upper));
    EXPECT_EQ(i, common::LetterIndex(lower));
    EXPECT_EQ(upper, common::LetterAt(i, true));
    EXPECT_EQ(lower, common::LetterAt(i, false));
    EXPECT_EQ(upper, common::InCase(lower, true));
    EXPECT_EQ(lower, common::InCase(upper, false));
    EXPECT_TRUE(common::IsLetter(upper) && common::IsUpperLetter(upper));
    EXPECT_TRUE(common::IsLetter(lower) && common::IsLowerLetter(lower));
    EXPECT_FALSE(common::IsUpperLetter(lower) || common::IsLowerLetter(upper));
  }
  // The neighbours of the two ranges, digits, blanks and bytes above 127 are no letters.
  for (const char c : {'@', '[', '`', '{', '0', '9', ' ', '\0', '\xc4', '\xe4', '\xff'}) {
    // Traced as a number because several of these characters, such as the zero byte, do not print.
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_EQ(-1, common::LetterIndex(c));
    EXPECT_FALSE(common::IsLetter(c));
    // A non-letter must come back unchanged: shifting by 32 regardless would turn '@' into '`' and
    // '[' into '{'.
    EXPECT_EQ(c, common::InCase(c, true));
    EXPECT_EQ(c, common::InCase(c, false));
  }
}

}  // namespace
