// Prints everything StepsSolve says about each series on standard input (one per line, terms
// separated by blanks; an optional " | " and expected terms sets the count and is then scored):
// status, answer, rule, cost, spare, flags (when set) and words. Comparing two dumps shows whether
// a change to the engine changed any result; the timing is left out so that dumps compare byte for
// byte.
//     tests/steps/gen_puzzles.py 3000 > p.txt && steps_dump < p.txt > before.txt
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "steps/steps_api.h"

int main() {
  int total = 0;
  int answered = 0;
  int right = 0;
  for (std::string line; std::getline(std::cin, line);) {
    const std::size_t bar = line.find('|');
    std::istringstream given(line.substr(0, bar));
    std::vector<std::string> terms;
    std::vector<std::string> expected;
    for (std::string w; given >> w;) terms.push_back(w);
    if (bar != std::string::npos) {
      std::istringstream wanted(line.substr(bar + 1));
      for (std::string w; wanted >> w;) expected.push_back(w);
    }
    const int32_t count = bar != std::string::npos ? static_cast<int32_t>(expected.size()) : 2;
    const engine::Result r = StepsSolve(terms, count);
    ++total;
    if (r.status == engine::Status::Rule) {
      ++answered;
      if (r.answer == expected) ++right;
    }
    std::cout << line << "\n  " << engine::StatusName(r.status) << " [";
    for (const std::string& a : r.answer) std::cout << " " << a;
    std::cout << " ] " << std::fixed << std::setprecision(6) << r.cost << " " << r.spare << " "
              << r.rule;
    // Flags only where set, so dumps of rules without them compare with older dumps.
    for (const std::string& flag : engine::FlagNames(r.flags)) std::cout << " !" << flag;
    std::cout << "\n  " << r.explanation << "\n";
  }
  std::cout << total << " series, " << answered << " answered";
  if (right > 0) std::cout << ", " << right << " as expected";
  std::cout << "\n";
}
