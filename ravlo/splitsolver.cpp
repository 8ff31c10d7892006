/*
 * Continues a sequence by cutting each term in two and having one nested PatternSolver continue
 * the heads, then the tails. Solve walks the split patterns in enum order; for each one
 * CreateSplitArrays takes a cut per term from CalculateSplitLocations and turns the pattern down
 * if a part would be empty. The first pattern whose heads and tails are both solved, within the
 * size limit, supplies the answer and the rule text.
 */
#include "splitsolver.h"

#include <algorithm>
#include <memory>

#include "PatternSolver.h"
#include "solverutils.h"
#include "wraparith.h"

namespace {
// A digit is a byte from 0 to 9 read as a signed 8-bit value: bytes of 128 and above never are.
bool IsDigit(char c) {
  const int v = SignedByte(c);
  return v >= '0' && v <= '9';
}
}  // namespace

SplitSolver::~SplitSolver() = default;

void SplitSolver::NameOfType(int32_t type, std::string& name) {
  static const char* const kNames[] = {"a.start", "a.end", "n.start", "n.end",
                                       "mid",     "cum",   "rcum"};
  if (type >= 0 && type <= 6) name = kNames[type];
}

void SplitSolver::CalculateSplitLocations(std::vector<int32_t>& locations,
                                          ESplitPattern type) const {
  locations.clear();
  const int32_t first = pattern.empty() ? 0 : static_cast<int32_t>(pattern[0].size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const std::string& term = pattern[i];
    const int32_t len = static_cast<int32_t>(term.size());
    const int32_t index = static_cast<int32_t>(i);
    int32_t location = 0;
    switch (type) {
      case kFirstChar:
        location = std::min(1, len);
        break;
      case kLastChar:
        location = std::max(len - 1, 0);
        break;
      case kLeadDigits:
        while (location < len && IsDigit(term[static_cast<size_t>(location)])) ++location;
        break;
      case kTrailDigits: {
        // For ab12 the scan stops at b, index 1, giving head a and tail b12. A term of digits only
        // runs down to -1, which becomes location 0, and CreateSplitArrays refuses that.
        int32_t at = len - 1;
        while (at >= 0 && IsDigit(term[static_cast<size_t>(at)])) --at;
        // The last non-digit itself starts the tail.
        location = std::max(at, 0);
        break;
      }
      case kMiddle:
        location = len / 2;
        break;
      case kGrowing:
        location = std::min(len, index + 1);
        break;
      case kShrinking:
        // With a first term of 4 characters the cuts are at most 3, 2, 1 and then 0, so a fourth
        // term rules this pattern out.
        location = std::max(std::min(len, first - index - 1), 0);
        break;
    }
    locations.push_back(location);
  }
}

bool SplitSolver::CreateSplitArrays(std::vector<std::string>& heads,
                                    std::vector<std::string>& tails, ESplitPattern type) const {
  heads.clear();
  tails.clear();
  std::vector<int32_t> locations;
  CalculateSplitLocations(locations, type);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const std::string& term = pattern[i];
    const int32_t location = locations[i];
    // Location 0 would leave an empty head and location size() an empty tail; one such term
    // rejects the pattern for the whole list.
    if (location <= 0 || static_cast<size_t>(location) >= term.size()) return false;
    heads.push_back(term.substr(0, static_cast<size_t>(location)));
    tails.push_back(term.substr(static_cast<size_t>(location)));
  }
  return true;
}

bool SplitSolver::Solve() {
  answer.clear();
  if (maxIteration <= 0) return false;
  auto nested = std::make_unique<PatternSolver>();
  nested->ShareMemory(searchMemory);
  // One less than this solver's own budget, so each split inside a split has less left, down to
  // the refusal above.
  nested->SetMaxIteration(maxIteration - 1);
  for (int32_t type = kFirstChar; type <= kShrinking; ++type) {
    std::vector<std::string> heads;
    std::vector<std::string> tails;
    if (!CreateSplitArrays(heads, tails, static_cast<ESplitPattern>(type))) continue;
    nested->SetPattern(heads, answerCount);
    if (!nested->Solve()) continue;
    // The heads' answer and rule text must be taken out here, because the same solver is given the
    // tails next.
    nested->GetAnswer(heads);
    const std::string headsRule = nested->SolveString();
    nested->SetPattern(tails, answerCount);
    if (!nested->Solve()) continue;
    nested->GetAnswer(tails);
    const std::string tailsRule = nested->SolveString();
    if (TotalLength(heads) + TotalLength(tails) > kMaxAnswerChars) continue;
    std::string name;
    NameOfType(type, name);
    solveString = "(split:" + name + ")[ " + headsRule + " ][ " + tailsRule + " ]";
    nested.reset();
    SolverUtils::VectorSum(heads, tails, answer);
    return true;
  }
  return false;
}
