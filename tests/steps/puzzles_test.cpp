// The exam-style series of puzzles.inc (a text of one puzzle per line, held in a string
// literal so that the test needs no path to it): every puzzle is answered right, or, where the file
// marks it with "?", declined; steps never answers one wrongly. The score is printed.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "steps/steps_api.h"

namespace {

const char* const kPuzzles =
#include "puzzles.inc"
    ;

TEST(StepsPuzzles, AnsweredRightOrDeclined) {
  std::istringstream file(kPuzzles);
  int total = 0;
  int right = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const bool declines = line[0] == '?';
    const std::size_t bar = line.find('|');
    ASSERT_NE(std::string::npos, bar) << line;
    std::istringstream given(line.substr(declines ? 1 : 0, bar - (declines ? 1 : 0)));
    std::istringstream wanted(line.substr(bar + 1));
    std::vector<std::string> terms;
    std::vector<std::string> expected;
    for (std::string w; given >> w;) terms.push_back(w);
    for (std::string w; wanted >> w;) expected.push_back(w);
    SCOPED_TRACE(line);
    const engine::Result r = StepsSolve(terms, static_cast<int32_t>(expected.size()));
    ++total;
    if (r.status == engine::Status::Rule) {
      EXPECT_EQ(expected, r.answer) << r.rule << ": " << r.explanation;
      if (r.answer == expected) ++right;
    } else {
      EXPECT_TRUE(declines) << r.explanation;
    }
  }
  std::cout << "steps puzzles: " << right << " of " << total << " answered right\n";
}

}  // namespace
