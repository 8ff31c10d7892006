// formula on puzzles built from public integer families (tests/formula/puzzles.txt): each line
// says whether formula continues it right, finds no formula, or answers otherwise, so a change
// in what it solves names the puzzle. The totals are printed for the record.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

// The puzzle file beside this source.
std::string PuzzleFile() {
  const std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/') + 1) + "puzzles.txt";
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, by)) {
    const std::size_t begin = part.find_first_not_of(' ');
    const std::size_t end = part.find_last_not_of(' ');
    parts.push_back(begin == std::string::npos ? "" : part.substr(begin, end - begin + 1));
  }
  return parts;
}

TEST(FormulaPuzzles, EachPuzzleKeepsItsOutcome) {
  std::ifstream file(PuzzleFile());
  ASSERT_TRUE(file) << PuzzleFile();
  int right = 0, none = 0, other = 0;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = Split(line, '|');
    ASSERT_EQ(4u, fields.size()) << line;
    SCOPED_TRACE(line);
    const std::vector<std::string> given = Split(fields[1], ' ');
    const std::vector<std::string> wanted = Split(fields[2], ' ');
    const engine::Result result = FormulaSolve(given, static_cast<int32_t>(wanted.size()));
    std::string outcome = "other";
    if (result.status != engine::Status::Rule) {
      outcome = "none";
      ++none;
    } else if (result.answer == wanted) {
      outcome = "right";
      ++right;
    } else {
      ++other;
    }
    EXPECT_EQ(fields[3], outcome) << result.rule << " " << testing::PrintToString(result.answer);
  }
  std::cout << "formula on public-family puzzles: " << right << " right, " << none
            << " no formula, " << other << " other answers\n";
}

}  // namespace
