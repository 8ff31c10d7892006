// The runtime layer under the Orvine form: checked values, texts and numbers, sequential input,
// files and the error report.
#include "runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace orvine {

namespace {

using namespace runtime;

// The run-time error number that `body` raises, or 0.
int ErrorOf(const std::function<void()>& body) {
  // Only RuntimeErrorSignal is turned into a number. Another exception type passes through and
  // fails the calling test, so it cannot pass for a run-time error.
  try {
    body();
  } catch (const RuntimeErrorSignal& e) {
    return e.number;
  }
  return 0;
}

TEST(RuntimeTest, SixteenBitValuesAreChecked) {
  EXPECT_EQ(32767, To16(32767));
  EXPECT_EQ(-32768, To16(-32768));
  EXPECT_EQ(kOverflow, ErrorOf([] { To16(32768); }));
  EXPECT_EQ(kOverflow, ErrorOf([] { To16(-32769); }));
  EXPECT_EQ(255, ToByte(255));
  EXPECT_EQ(kOverflow, ErrorOf([] { ToByte(256); }));
  EXPECT_EQ(kOverflow, ErrorOf([] { ToByte(-1); }));
}

TEST(RuntimeTest, RoundingTakesHalvesToTheEvenNeighbour) {
  struct Case {
    double value;
    int rounded;
  };
  // The whole number must fit 16 bits after rounding, not before it: -32768.5 lies below the range
  // but goes to its even neighbour -32768, while 32767.5 goes to 32768 and overflows.
  const Case cases[] = {{2.5, 2},   {3.5, 4}, {-2.5, -2},       {-3.5, -4},
                        {0.5, 0},   {1.5, 2}, {2.4999, 2},      {2.5001, 3},
                        {-0.6, -1}, {7.0, 7}, {32767.4, 32767}, {-32768.5, -32768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.rounded, Round16(c.value));
  }
  // NaN compares false with both limits, so a check that only rejects values below or above the
  // range would let it through; it has to end in overflow as infinity does.
  for (double bad : {32767.5, -32768.6, 1e9, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(kOverflow, ErrorOf([bad] { Round16(bad); }));
  }
}

TEST(RuntimeTest, TableIndexesBeyondTheBoundsAreSubscriptErrors) {
  // Both bounds are inclusive, so this table has nine cells and 8 is its last index.
  Table1<int16_t, 0, 8> one;
  one(8) = 5;
  EXPECT_EQ(5, one(8));
  EXPECT_EQ(kSubscript, ErrorOf([&] { one(9); }));
  EXPECT_EQ(kSubscript, ErrorOf([&] { one(-1); }));
  Table2<int16_t, 1, 20, 0, 9> two;
  // The last and the first cell are both filled before either is read, so an offset that mapped
  // them to one place would show.
  two(20, 9) = 7;
  two(1, 0) = 3;
  EXPECT_EQ(7, two(20, 9));
  EXPECT_EQ(3, two(1, 0));
  // Each index is checked against its own bounds. In a table stored row by row, (1, 10) would land
  // on the cell of (2, 0), so a check of the total offset alone would miss it.
  EXPECT_EQ(kSubscript, ErrorOf([&] { two(0, 0); }));
  EXPECT_EQ(kSubscript, ErrorOf([&] { two(21, 0); }));
  EXPECT_EQ(kSubscript, ErrorOf([&] { two(1, 10); }));
}

TEST(RuntimeTest, CharactersAndTexts) {
  EXPECT_EQ(std::string(1, '\xff'), Chr(255));
  EXPECT_EQ("A", Chr(65));
  EXPECT_EQ(kInvalidCall, ErrorOf([] { Chr(256); }));
  EXPECT_EQ(kInvalidCall, ErrorOf([] { Chr(-1); }));
  // The code has to be read as an unsigned byte; where char is signed, the same byte would
  // otherwise come out as -23.
  EXPECT_EQ(233, Asc("\xe9t"));
  EXPECT_EQ(kInvalidCall, ErrorOf([] { Asc(""); }));
  EXPECT_EQ(kInvalidCall, ErrorOf([] { Left("ab", -1); }));
  EXPECT_EQ(kDivisionByZero, ErrorOf([] { Divide(1, 0); }));

  // Positions count from 1 and 0 means not found. An empty search text is found at 1, except in an
  // empty text, where there is no position to give.
  EXPECT_EQ(1, InStr("abc", ""));
  EXPECT_EQ(0, InStr("", ""));
  EXPECT_EQ(2, InStr("abcbc", "bc"));
  EXPECT_EQ(0, InStr("abc", "abcd"));
  // A start one past the end leaves an empty text and is no error; Right likewise takes the whole
  // text when asked for more than it has.
  EXPECT_EQ("", MidFrom("ab", 3));
  EXPECT_EQ("bc", Right("abc", 2));
  EXPECT_EQ("abc", Right("abc", 7));
}

TEST(RuntimeTest, ReadsNumbersWithTheCommaAsDecimalSeparator) {
  struct Case {
    const char* text;
    bool isNumber;
    double value;
  };
  // Blanks may surround a number but not split it. A point, an exponent or a second comma makes
  // the text no number.
  const Case cases[] = {
      {"5", true, 5},     {" 7", true, 7},    {"12 ", true, 12},      {"-3", true, -3},
      {"+4", true, 4},    {"1,5", true, 1.5}, {"-0,25", true, -0.25}, {"007", true, 7},
      {"3.25", false, 0}, {"", false, 0},     {"-", false, 0},        {" ", false, 0},
      {"1 7", false, 0},  {"1-2", false, 0},  {"1,2,3", false, 0},    {"1e5", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No case expects -99, so a conversion that returns true without storing its result fails the
    // comparison below.
    double value = -99;
    EXPECT_EQ(c.isNumber, TryTextToNumber(c.text, value));
    if (c.isNumber) {
      EXPECT_EQ(c.value, value);
    }
  }
  EXPECT_EQ(kTypeMismatch, ErrorOf([] { TextToNumber("x"); }));
}

TEST(RuntimeTest, WritesNumbersWithTheCommaAsDecimalSeparator) {
  struct Case {
    double value;
    const char* text;
  };
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as about 0.30000000000000004
  // and prints as 0,3. Very small and very large values are written out without an exponent, and
  // negative zero loses its sign.
  const Case cases[] = {
      {0, "0"},
      {10, "10"},
      {-2, "-2"},
      {40.5, "40,5"},
      {-0.25, "-0,25"},
      {0.1 + 0.2, "0,3"},
      {1.0 / 3, "0,333333333333333"},
      {1e-5, "0,00001"},
      {1e20, "100000000000000000000"},
      {123456789012.0, "123456789012"},
      {-0.0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, NumberToText(c.value));
  }
  EXPECT_EQ(kOverflow, ErrorOf([] { NumberToText(std::numeric_limits<double>::infinity()); }));
}

// Reads the header's two numbers and then `texts` text fields.
std::vector<std::string> ReadFields(const std::string& file, int texts) {
  // One input serves all the reads, each going on where the last one stopped, so the two header
  // numbers must be taken before the texts. They come back through to_string, which is why "+2" is
  // expected as "2".
  SequentialInput input(file);
  std::vector<std::string> fields;
  fields.push_back(std::to_string(input.InputInteger()));
  fields.push_back(std::to_string(input.InputInteger()));
  for (int i = 0; i < texts; ++i) fields.push_back(input.InputText());
  return fields;
}

TEST(RuntimeTest, SplitsFreeFormatFields) {
  struct Case {
    const char* name;
    std::string file;
    int texts;
    std::vector<std::string> fields;
  };
  // The line end after the second number belongs to the header. In "2 1\n\nx\n" the next line end
  // therefore closes an empty first term, and x is the second. Quotes keep commas and outer
  // blanks; what follows the closing quote on that line is dropped, and an open quote ends with
  // its line.
  const Case cases[] = {
      {"common layout", "3 2\na\nb\nc\nd\n", 3, {"3", "2", "a", "b", "c"}},
      {"CR LF", "2 1\r\nab\r\ncd\r\n", 2, {"2", "1", "ab", "cd"}},
      {"lone CR", "2 1\rab\rcd", 2, {"2", "1", "ab", "cd"}},
      {"commas split terms", "3 1\na,b,c\n", 3, {"3", "1", "a", "b", "c"}},
      {"blanks", "2 1\n  a b  \nc\n", 2, {"2", "1", "a b", "c"}},
      {"empty line is an empty term", "2 1\n\nx\n", 2, {"2", "1", "", "x"}},
      {"quoted", "2 1\n\"a, b \" tail\nc\n", 2, {"2", "1", "a, b ", "c"}},
      {"quote left open", "2 1\n\"a,b\nc\n", 2, {"2", "1", "a,b", "c"}},
      {"header with comma", "2,1\nx\ny\n", 2, {"2", "1", "x", "y"}},
      {"header on two lines", "2\n1\nx\ny\n", 2, {"2", "1", "x", "y"}},
      {"blanks after the header", "1 1  \nx\n", 1, {"1", "1", "x"}},
      {"negative", "-1 +2\n", 0, {"-1", "2"}},
      {"no last line end", "1 1\nab", 1, {"1", "1", "ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.fields, ReadFields(c.file, c.texts));
  }
}

TEST(RuntimeTest, FieldsThatCannotBeReadAreErrors) {
  struct Case {
    const char* name;
    std::string file;
    int texts;
    int error;
  };
  // A final line end does not start another empty term: after ab the second text read is past the
  // end. The cases with 0 texts fail while the header is read.
  const Case cases[] = {
      {"empty file", "", 0, kPastEndOfFile},
      {"one number", "2\n", 0, kPastEndOfFile},
      {"too few terms", "2 1\nab\n", 2, kPastEndOfFile},
      {"not a number", "x 1\n", 0, kTypeMismatch},
      {"a fraction", "2.5 1\n", 0, kTypeMismatch},
      {"sign alone", "- 1\n", 0, kTypeMismatch},
      {"beyond 16 bits", "40000 1\n", 0, kOverflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.error, ErrorOf([&] { ReadFields(c.file, c.texts); }));
  }
}

TEST(RuntimeTest, RunProgramReportsRuntimeErrors) {
  std::ostringstream err;
  EXPECT_EQ(1, RunProgram([] { RuntimeError(kSubscript); }, err));
  EXPECT_EQ("Orvine: run-time error 9: subscript out of range\n", err.str());

  std::ostringstream quiet;
  bool after = false;
  EXPECT_EQ(0, RunProgram(
                   [&] {
                     // EndRun does not return to the body, so the assignment after it is never
                     // reached, yet the run counts as a normal end with status 0 and no report.
                     EndRun();
                     after = true;
                   },
                   quiet));
  EXPECT_FALSE(after);
  EXPECT_EQ(0, RunProgram([] {}, quiet));
  EXPECT_EQ("", quiet.str());
}

TEST(RuntimeTest, FilesAreReplacedWholeOrNotAtAll) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "orvine_runtime_files";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "out.kir").string();
  {
    // The inner block closes this stream before WriteAll runs, so its buffered text cannot reach
    // the file afterwards. The old contents are longer than the new ones, so a leftover tail would
    // show in the read below.
    std::ofstream old(path, std::ios::binary);
    old << "old contents that are longer\n";
  }
  DiskFiles files;
  files.WriteAll(path, " 1\r\n");
  EXPECT_EQ(" 1\r\n", files.ReadAll(path));
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // The parent folder does not exist and WriteAll does not create it. The same path gives a
  // different error for each direction: file access when writing, not found when reading.
  const std::string nowhere = (dir / "missing" / "out.kir").string();
  EXPECT_EQ(kFileAccess, ErrorOf([&] { files.WriteAll(nowhere, "x"); }));
  EXPECT_EQ(kFileNotFound, ErrorOf([&] { files.ReadAll(nowhere); }));

  MemoryFiles memory;
  EXPECT_EQ(kFileNotFound, ErrorOf([&] { memory.ReadAll("a"); }));
  fs::remove_all(dir);
}

TEST(RuntimeTest, ReadsWholeFilesAndRefusesFolders) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "orvine_runtime_read";
  fs::remove_all(dir);
  fs::create_directories(dir / "Orvine.luk");
  DiskFiles files;
  // A folder is a file access error, not an empty task.
  EXPECT_EQ(kFileAccess, ErrorOf([&] { files.ReadAll((dir / "Orvine.luk").string()); }));

  // Every byte of a file over several read blocks, NULs and line ends included.
  std::string bytes;
  // 7919 is odd, so any 256 consecutive values of i produce every byte value once. The product
  // passes two billion, more than a 32-bit int can hold, hence the long counter.
  for (long i = 0; i < 300000; ++i) bytes += static_cast<char>((i * 7919) % 256);
  const std::string path = (dir / "big.luk").string();
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read back.
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(bytes, files.ReadAll(path));
  // Truncating leaves an existing file of no bytes, which must read as an empty text and not as an
  // error.
  std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
  EXPECT_EQ("", files.ReadAll(path));
  fs::remove_all(dir);
}

}  // namespace

}  // namespace orvine
