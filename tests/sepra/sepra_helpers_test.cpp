// The character classes, run scan and number conversions, the task reader and term shapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "task_reader.h"

namespace sepra {
namespace {

TEST(SepraHelpersTest, ClassifiesDigitsAgainstEverythingElse) {
  for (char c : std::string("0123456789")) {
    SCOPED_TRACE(std::string(1, c));
    EXPECT_EQ(0, KirjainVaiNumero(c));
  }
  for (char c : std::string("aZ -.:/\t\x80\xff")) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c)));
    EXPECT_EQ(1, KirjainVaiNumero(c));
  }
}

TEST(SepraHelpersTest, EtsiSeuraavaStopsAtTheEndOfTheRun) {
  struct Case {
    std::string text;
    std::size_t from;
    int flag;
    std::size_t to;
  };
  const Case cases[] = {
      {"ab12c", 0, 0, 2},                      // letters up to the first digit
      {"ab12c", 2, 1, 4},                      // digits up to the next letter
      {"ab12c", 5, 0, 5},                      // at the end: not moved
      {"ab12c", 5, 1, 5}, {"ab12c", 0, 1, 0},  // on the other class: not moved
      {"ab12c", 2, 0, 2}, {"ab12c", 4, 0, 5},  // a final run reaches the end
      {"12", 0, 7, 2},                         // any non-zero flag means digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.from) + " flag " + std::to_string(c.flag));
    std::size_t pos = c.from;
    EtsiSeuraava(c.text, pos, c.flag);
    EXPECT_EQ(c.to, pos);
  }
}

TEST(SepraHelpersTest, ConvertsNumbers) {
  EXPECT_EQ(0, CharToNum('0'));
  EXPECT_EQ(9, CharToNum('9'));

  struct Case {
    std::string text;
    int32_t value;
  };
  const Case cases[] = {
      {"007", 7},
      {"  -12x", -12},  // white space skipped, sign read, stops at the first non-digit
      {"+5", 5},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"", 0},  // no number at all
      {"abc", 0},
      {"-", 0},
      {"2147483648", INT32_MAX},  // beyond 32 bits: the nearest limit
      {"-99999999999999999999999", INT32_MIN},
      {"000000000000000000042", 42},  // many leading zeros still fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, StrToNum(c.text));
  }

  EXPECT_EQ("-12", NumToStr(-12));
  EXPECT_EQ("0", NumToStr(0));
  EXPECT_EQ("-2147483648", NumToStr(INT32_MIN));
}

TEST(SepraHelpersTest, ShapesListRunsInOrder) {
  struct Case {
    std::string term, shape;
  };
  const Case cases[] = {
      {"a1", "si"},    {"12", "i"},  {"abc", "s"},
      {"a12b", "sis"}, {"-5", "si"},  // the minus sign is a letter
      {"1a2", "isi"},  {"", ""},     {"a1 ", "sis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    EXPECT_EQ(c.shape, TermShape(c.term));
  }
}

TEST(SepraReadTest, ReadsHeaderAndTerms) {
  struct Case {
    const char* name;
    std::string file;
    int32_t n, m;
    std::vector<std::string> terms;
  };
  const Case cases[] = {
      {"plain", "3 2\na1\nb2\nc3\nd4\n", 3, 2, {"a1", "b2", "c3"}},
      {"spaces between counts", "12   4\nx\n", 12, 4, {"x"}},
      {"CR LF line ends", "2 1\r\na1\r\nb2\r\n", 2, 1, {"a1", "b2"}},
      {"lone CR stays in the term", "2 1\na\rb\nc\r", 2, 1, {"a\rb", "c\r"}},
      {"term kept with its spaces", "2 1\na1 \n b2\n", 2, 1, {"a1 ", " b2"}},
      {"empty line is an empty term", "3 1\na\n\nc\n", 3, 1, {"a", "", "c"}},
      {"last line without line feed", "2 1\na\nb", 2, 1, {"a", "b"}},
      {"file ends before N terms", "3 2\na\nb\n", 3, 2, {"a", "b"}},
      {"long lines are read whole",
       "3 1\n123456789012345678901234\nabcdefghijklmnopqrstu\nz\n",
       3,
       1,
       {"123456789012345678901234", "abcdefghijklmnopqrstu", "z"}},
      {"rest of the header line is the first term", "2 1 #c\na\n", 2, 1, {"#c", "a"}},
      {"trailing space makes an empty first term", "2 1 \na\n", 2, 1, {"", "a"}},
      {"tab between counts: M has no digits", "2\t1\na\n", 2, 0, {"1", "a"}},
      {"leading space: N has no digits", " 2 1\na\n", 0, 2, {}},
      {"empty file", "", 0, 0, {}},
      {"file ends after M", "3 2", 3, 2, {}},
      {"file ends after N", "3", 3, 0, {}},
      {"file ends in the spaces", "3  ", 3, 0, {}},
      {"counts beyond 32 bits", "99999999999 88888888888\na\n", INT32_MAX, INT32_MAX, {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.file);
    const Task task = ReadTask(in);
    EXPECT_EQ(c.n, task.n);
    EXPECT_EQ(c.m, task.m);
    EXPECT_EQ(c.terms, task.terms);
  }
}

TEST(SepraReadTest, LineEndsSplitAcrossReadBlocks) {
  // The reader takes the file in blocks of 64 KiB: a carriage return that ends one block and
  // the line feed that starts the next are still one line end.
  const std::string header = "2 1\n";
  const std::string first(65536 - header.size() - 1, 'a');
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> terms;
  };
  const Case cases[] = {
      {"CR LF", header + first + "\r\nb\n", {first, "b"}},
      {"lone CR", header + first + "\rb\nc\n", {first + "\rb", "c"}},
      {"CR at the end of the file", header + first + "\r", {first + "\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.file);
    EXPECT_EQ(c.terms, ReadTask(in).terms);
  }
}

TEST(SepraReadTest, StopsAfterTheGivenTerms) {
  std::istringstream in("2 1\na\nb\nc\n");
  ReadTask(in);
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ("c", rest);
}

}  // namespace
}  // namespace sepra
