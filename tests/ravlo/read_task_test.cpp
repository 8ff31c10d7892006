// ravlo's block-wise task reader against formatted stream extraction, which is what the task
// file format is defined by: the same terms, expected answers and answer count for thousands
// of generated files, whatever the block size (words and numbers cut across blocks).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"

namespace ravlo {

namespace {

using Terms = std::vector<std::string>;

struct Read {
  Terms terms, expected;
  int32_t count = -99;
};

// Reads as `>>` on a stream does.
Read ByExtraction(const std::string& text) {
  std::istringstream file(text);
  Read read;
  int32_t n = 0;
  int32_t m = 0;
  if (!(file >> n >> m)) {
    n = 0;
    m = 0;
  }
  read.count = m;
  std::string term;
  for (int32_t i = 0; i < n; ++i) {
    if (!(file >> term)) break;
    read.terms.push_back(term);
  }
  for (int32_t i = 0; i < m; ++i) {
    term.clear();
    if (!(file >> term)) break;
    if (!term.empty()) read.expected.push_back(term);
  }
  return read;
}

Read ByBlocks(const std::string& text, std::size_t blockSize) {
  std::istringstream file(text);
  Read read;
  ReadTaskText(file, read.terms, read.expected, read.count, text.size() / 2 + 1, blockSize);
  return read;
}

// A task-like text: a header that is usually but not always two numbers, then words of
// letters, digits, signs and odd bytes between every kind of white space.
std::string Generate(std::mt19937& random) {
  static const char* const headers[] = {"3 2",
                                        "0 1",
                                        "-1 2",
                                        "2 -1",
                                        "+3 +1",
                                        "4\t2",
                                        "3\r\n2",
                                        "2147483647 1",
                                        "2147483648 1",
                                        "-2147483648 1",
                                        "3",
                                        "",
                                        "x 2",
                                        "3 y",
                                        "3 2x",
                                        " \v\f 5 1",
                                        "007 002",
                                        "99999999999999999999 1",
                                        "- 3",
                                        "3 -0",
                                        "1 4294967296"};
  static const std::string pieces[] = {"a",
                                       "1",
                                       "12",
                                       "-",
                                       "+",
                                       "ab1",
                                       "\xe4",
                                       "\x01",
                                       "x y",
                                       ".",
                                       "0",
                                       "99999999999",
                                       std::string(1, '\0')};
  static const std::string spaces[] = {" ", "\n", "\r\n", "\t", "\v", "\f", "\r", "  \n\n"};
  std::string text = headers[random() % (sizeof headers / sizeof headers[0])];
  const int words = static_cast<int>(random() % 12);
  for (int w = 0; w < words; ++w) {
    text += spaces[random() % (sizeof spaces / sizeof spaces[0])];
    const int parts = 1 + static_cast<int>(random() % 3);
    for (int p = 0; p < parts; ++p) text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
  }
  if (random() % 2) text += "\n";
  return text;
}

TEST(ReadTaskText, ReadsWhatStreamExtractionReads) {
  std::mt19937 random(20261216);
  for (int i = 0; i < 5000; ++i) {
    const std::string text = Generate(random);
    const Read want = ByExtraction(text);
    for (const std::size_t blockSize :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{1} << 16}) {
      const Read got = ByBlocks(text, blockSize);
      ASSERT_EQ(got.terms, want.terms) << "text: " << testing::PrintToString(text);
      ASSERT_EQ(got.expected, want.expected) << "text: " << testing::PrintToString(text);
      ASSERT_EQ(got.count, want.count) << "text: " << testing::PrintToString(text);
    }
  }
}

}  // namespace

}  // namespace ravlo
