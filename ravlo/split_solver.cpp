/*
 * Continues a sequence by cutting every term into a head and a tail, continuing the two lists
 * separately and joining the results pairwise. Solve goes through the split patterns in order; for
 * each it builds both lists, probes them, then runs one nested solver on the heads and after that
 * on the tails. MayFit makes the same cuts on flat term lists but only asks the shape test about
 * each side, without building an answer. Both take their cuts from SplitLocation, so a change
 * there affects the search and its quick test alike.
 */
#include "split_solver.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/wrapping.h"
#include "nested_search.h"
#include "solver_utils.h"

namespace ravlo {

namespace {
// A digit is a byte from 0 to 9 read as a signed 8-bit value: bytes of 128 and above never are.
bool IsDigit(char c) {
  const int v = common::SignedByte(c);
  return v >= '0' && v <= '9';
}
}  // namespace

SplitSolver::~SplitSolver() = default;

// The rule tree names the split patterns (and counts them to cost a choice among them).
static_assert(SplitSolver::kPatternCount == kSplitPatterns, "one split pattern per name");

void SplitSolver::NameOfType(int32_t type, std::string& name) {
  // A type out of range leaves name as it was.
  if (type >= 0 && type < kPatternCount) name = SplitPatternName(type);
}

// Gives the length of the head, from 0 to the term's length. Either extreme means an empty part,
// which the callers refuse. Only the growing and shrinking patterns use index, and only the
// shrinking one uses firstLength.
int64_t SplitSolver::SplitLocation(ESplitPattern type, std::string_view term, size_t index,
                                   size_t firstLength) {
  const int64_t len = static_cast<int64_t>(term.size());
  const int64_t i = static_cast<int64_t>(index);
  const int64_t first = static_cast<int64_t>(firstLength);
  int64_t location = 0;
  switch (type) {
    case kFirstChar:
      location = std::min<int64_t>(1, len);
      break;
    case kLastChar:
      location = std::max<int64_t>(len - 1, 0);
      break;
    // 12ab splits into 12 and ab. A term without leading digits gives 0, and one of digits only
    // gives its full length, so neither can be split this way.
    case kLeadDigits:
      while (location < len && IsDigit(term[static_cast<size_t>(location)])) ++location;
      break;
    case kTrailDigits: {
      // For ab12 the scan stops at b, giving 1 and the parts a and b12. A term of digits only ends
      // at -1, raised to 0 and so refused.
      int64_t at = len - 1;
      while (at >= 0 && IsDigit(term[static_cast<size_t>(at)])) --at;
      // The last non-digit itself starts the tail.
      location = std::max<int64_t>(at, 0);
      break;
    }
    case kMiddle:
      // An odd length leaves the longer part to the tail: 5 characters split into 2 and 3.
      location = len / 2;
      break;
    case kGrowing:
      // The heads take 1, 2, 3 characters and so on; a term no longer than its head is refused
      // later.
      location = std::min(len, i + 1);
      break;
    case kShrinking:
      // With a first term of 4 characters the heads take 3, 2, 1 and then 0, so a fourth term
      // rules this pattern out.
      location = std::max<int64_t>(std::min(len, first - i - 1), 0);
      break;
  }
  return location;
}

void SplitSolver::CalculateSplitLocations(std::vector<int32_t>& locations,
                                          ESplitPattern type) const {
  locations.clear();
  locations.reserve(pattern.size());
  const size_t first = pattern.empty() ? 0 : pattern[0].size();
  for (size_t i = 0; i < pattern.size(); ++i) {
    locations.push_back(static_cast<int32_t>(SplitLocation(type, pattern[i], i, first)));
  }
}

bool SplitSolver::CreateSplitArrays(std::vector<std::string>& heads,
                                    std::vector<std::string>& tails, ESplitPattern type) const {
  heads.clear();
  tails.clear();
  heads.reserve(pattern.size());
  tails.reserve(pattern.size());
  const size_t first = pattern.empty() ? 0 : pattern[0].size();
  for (size_t i = 0; i < pattern.size(); ++i) {
    const std::string& term = pattern[i];
    // As CalculateSplitLocations gives it.
    const int32_t location = static_cast<int32_t>(SplitLocation(type, term, i, first));
    // One term that cannot be cut into two non-empty parts rules out the pattern. The lists are
    // then left partly filled, which is harmless because the next call clears them.
    if (location <= 0 || static_cast<size_t>(location) >= term.size()) return false;
    heads.push_back(term.substr(0, static_cast<size_t>(location)));
    tails.push_back(term.substr(static_cast<size_t>(location)));
  }
  return true;
}

bool SplitSolver::Solve() {
  answer.clear();
  if (maxIteration <= 0) return false;
  auto nested = NestedSearch::Create();
  nested->ShareMemory(searchMemory);
  // The probes below use the same reduced budget, so their verdicts apply to these searches.
  nested->SetMaxIteration(maxIteration - 1);
  // Kept across the patterns, so that each reuses the room of the last.
  std::vector<std::string> heads;
  std::vector<std::string> tails;
  // The first pattern whose heads and tails both continue wins, so this order decides between
  // patterns that would both fit.
  for (int32_t type = kFirstChar; type <= kShrinking; ++type) {
    if (!CreateSplitArrays(heads, tails, static_cast<ESplitPattern>(type))) continue;
    // Both sides are probed before either is searched in full, so tails that cannot continue spare
    // the heads' long answer.
    if (!MaySolve<NestedSearch>(heads, maxIteration - 1, answerCount) ||
        !MaySolve<NestedSearch>(tails, maxIteration - 1, answerCount)) {
      continue;
    }
    // The terms are given away here. GetAnswer refills the list, or the next round rebuilds it.
    nested->SetPattern(std::move(heads), answerCount);
    if (!nested->Solve()) continue;
    nested->GetAnswer(heads);
    // Taken now, because the same nested solver goes on to search the tails.
    RulePtr headsRule = nested->Rule();
    nested->SetPattern(std::move(tails), answerCount);
    if (!nested->Solve()) continue;
    nested->GetAnswer(tails);
    RulePtr tailsRule = nested->Rule();
    if (TotalLength(heads) + TotalLength(tails) > kMaxAnswerChars) {
      // The mark records that a smaller count might have passed; the loop still tries the other
      // patterns.
      CountFailure();  // count: the answer's size
      continue;
    }
    RuleNode node;
    node.family = RuleFamily::kSplit;
    node.value = type;
    node.length = static_cast<int32_t>(pattern.size());
    node.terms = ShownTerms(pattern);
    node.children.push_back({{}, std::move(headsRule)});
    node.children.push_back({{}, std::move(tailsRule)});
    rule = FinishRule(std::move(node));
    nested.reset();
    // VectorSum needs lists of equal length, which holds because both searches were asked for
    // answerCount terms.
    SolverUtils::VectorSum(heads, tails, answer);
    return true;
  }
  return false;
}

bool SplitSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest& test) {
  if (budget < 1 || terms.size() == 0) return false;
  // Checked once up front, since every pattern needs nested searches.
  if (!test.NestedBudgetLeft(budget)) return false;
  const size_t first = terms[0].size();
  for (int32_t type = kFirstChar; type <= kShrinking; ++type) {
    const ESplitPattern split = static_cast<ESplitPattern>(type);
    // Where the terms split, for the heads' length in all: every term must split into two
    // non-empty parts.
    size_t headChars = 0;
    bool fits = true;
    for (size_t i = 0; i < terms.size() && fits; ++i) {
      const std::string_view term = terms[i];
      const int64_t location = SplitLocation(split, term, i, first);
      fits = location > 0 && static_cast<size_t>(location) < term.size();
      headChars += fits ? static_cast<size_t>(location) : 0;
    }
    if (!fits) continue;
    // The shorter side first: it is the cheaper one to rule out, and the longer one is built
    // only when it is not.
    const bool headsFirst = headChars <= terms.TotalLength() - headChars;
    // For ab and abc cut after the first character, the heads hold 2 characters and the tails 5 -
    // 2 = 3, so the heads are asked about first.
    if (!test.MayFindNested(SplitSide(terms, split, headsFirst, test), budget)) continue;
    if (test.MayFindNested(SplitSide(terms, split, !headsFirst, test), budget)) return true;
  }
  return false;
}

// Builds one side of the split as a flat list. It checks nothing itself: terms must not be empty,
// and MayFit has already made sure that every location falls inside its term.
TermList SplitSolver::SplitSide(const TermList& terms, ESplitPattern type, bool heads,
                                ShapeTest& test) {
  TermList side = test.NewList();
  // The whole length is room enough for either side.
  side.Reserve(terms.size(), terms.TotalLength());
  const size_t first = terms[0].size();
  for (size_t i = 0; i < terms.size(); ++i) {
    const std::string_view term = terms[i];
    const size_t location = static_cast<size_t>(SplitLocation(type, term, i, first));
    side.Add(heads ? term.substr(0, location) : term.substr(location));
  }
  return side;
}

}  // namespace ravlo
