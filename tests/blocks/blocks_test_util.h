// Helpers shared by the blocks tests: terms from a line of text, and the puzzle table.
#ifndef TESTS_BLOCKS_BLOCKS_TEST_UTIL_H
#define TESTS_BLOCKS_BLOCKS_TEST_UTIL_H

#include <sstream>
#include <string>
#include <vector>

namespace blockstest {

inline std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

struct Puzzle {
  std::string line;
  std::vector<std::string> given, next;
};

// The rows of puzzles.inc.
inline std::vector<Puzzle> Puzzles() {
  static const char* const text =
#include "puzzles.inc"
      ;
  std::vector<Puzzle> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t bar = line.find('|');
    out.push_back({line, Split(line.substr(0, bar)), Split(line.substr(bar + 1))});
  }
  return out;
}

}  // namespace blockstest

#endif  // TESTS_BLOCKS_BLOCKS_TEST_UTIL_H
