#include "trim_solver.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/wrapping.h"
#include "count_letter.h"
#include "nested_search.h"

namespace ravlo {

namespace {
// The run character of an empty term, which has no character of its own. Terms never hold
// blanks, so it stands for no real run; its count letter A expands it back to nothing.
constexpr char kEmptyRunCharacter = ' ';

// The count letter of a run; run lengths of 63 and more do not fit and wrap in the low byte
// (the solver refuses such terms, see Solve).
char CountLetter(int64_t length) {
  return common::LowByte(static_cast<int32_t>((65 + length) & 0xFF));
}

int64_t ExpandedLength(const std::string& counts) {
  int64_t total = 0;
  for (char c : counts) {
    const int count = CountOfLetter(c);
    if (count > 0) total += count;
  }
  return total;
}
}  // namespace

TrimSolver::~TrimSolver() = default;

namespace {
// The runs of one term: each run's character and its count letter, written into a buffer (on
// the stack for the usual short terms), and the length of the longest run.
class Runs {
 public:
  explicit Runs(std::string_view source) {
    // At most one run per character, and one for an empty term.
    const size_t most = source.size() + 1;
    characters = onStack;
    letters = onStack + kOnStack;
    if (most > kOnStack) {
      onHeap = std::make_unique<char[]>(2 * most);
      characters = onHeap.get();
      letters = characters + most;
    }
    char run = kEmptyRunCharacter;
    int64_t length = 0;
    for (char c : source) {
      if (length == 0) {
        run = c;
        length = 1;
      } else if (c == run) {
        ++length;
      } else {
        End(run, length);
        run = c;
        length = 1;
      }
    }
    End(run, length);
  }
  Runs(const Runs&) = delete;
  Runs& operator=(const Runs&) = delete;

  std::string_view Characters() const { return std::string_view(characters, found); }
  std::string_view Letters() const { return std::string_view(letters, found); }
  // True when every count letter reads back as its run's length, so that the term expands
  // back from its runs. A longer run reads back shorter (its letter wraps to a count below
  // its length, or to none), so the term would not.
  bool ExpandsBack() const { return longest <= 127 - 'A'; }

 private:
  void End(char run, int64_t length) {
    characters[found] = run;
    letters[found] = CountLetter(length);
    ++found;
    longest = std::max(longest, length);
  }

  static constexpr size_t kOnStack = 256;
  char onStack[2 * kOnStack];
  std::unique_ptr<char[]> onHeap;
  char* characters;
  char* letters;
  size_t found = 0;
  int64_t longest = 0;
};
}  // namespace

void TrimSolver::TrimString(const std::string& source, std::string& trimmed, std::string& counts) {
  const Runs runs(source);
  trimmed = runs.Characters();
  counts = runs.Letters();
}

bool TrimSolver::TrimTerm(std::string_view term, std::string& trimmed, std::string& counts) {
  const Runs runs(term);
  trimmed = runs.Characters();
  counts = runs.Letters();
  return runs.ExpandsBack();
}

bool TrimSolver::ExpandString(const std::string& trimmed, std::string& expanded,
                              const std::string& counts) {
  if (trimmed.size() != counts.size()) return false;
  std::string result;
  for (size_t i = 0; i < trimmed.size(); ++i) {
    const int count = CountOfLetter(counts[i]);
    if (count > 0) result.append(static_cast<size_t>(count), trimmed[i]);
  }
  expanded = result;
  return true;
}

bool TrimSolver::Solve() {
  answer.clear();
  if (maxIteration <= 0) return false;
  std::vector<std::string> trimmedTerms;
  std::vector<std::string> countTerms;
  trimmedTerms.reserve(pattern.size());
  countTerms.reserve(pattern.size());
  bool changed = false;
  for (const std::string& term : pattern) {
    std::string trimmed;
    std::string counts;
    // A run of 63 or more equal characters has no count letter; rather than continue a
    // sequence that would not expand back to its own terms, such a term list is refused.
    if (!TrimTerm(term, trimmed, counts)) return false;
    if (trimmed != term) changed = true;
    trimmedTerms.push_back(trimmed);
    countTerms.push_back(counts);
  }
  if (!changed) return false;
  if (!MaySolve<NestedSearch>(trimmedTerms, maxIteration - 1, answerCount) ||
      !MaySolve<NestedSearch>(countTerms, maxIteration - 1, answerCount)) {
    return false;
  }

  auto nested = NestedSearch::Create();
  nested->ShareMemory(searchMemory);
  nested->SetMaxIteration(maxIteration - 1);
  nested->SetPattern(std::move(trimmedTerms), answerCount);
  if (!nested->Solve()) return false;
  RulePtr runsRule = nested->Rule();
  nested->GetAnswer(trimmedTerms);
  nested->SetPattern(std::move(countTerms), answerCount);
  if (!nested->Solve()) return false;
  RulePtr countsRule = nested->Rule();
  nested->GetAnswer(countTerms);
  nested.reset();

  // count: the two answers' sizes (never expected to differ).
  if (trimmedTerms.size() != countTerms.size()) return CountFailure();
  int64_t chars = 0;
  for (const std::string& counts : countTerms) chars += ExpandedLength(counts);
  if (chars > kMaxAnswerChars) return CountFailure();  // count: the answer's size
  for (size_t i = 0; i < trimmedTerms.size(); ++i) {
    std::string expanded;
    // count: a continued run and its count letter.
    if (!ExpandString(trimmedTerms[i], expanded, countTerms[i])) return CountFailure();
    answer.push_back(expanded);
  }
  RuleNode node;
  node.family = RuleFamily::kTrim;
  node.length = static_cast<int32_t>(pattern.size());
  node.terms = ShownTerms(pattern);
  node.children.push_back({{}, std::move(runsRule)});
  node.children.push_back({{}, std::move(countsRule)});
  rule = FinishRule(std::move(node));
  return true;
}

bool TrimSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest& test) {
  if (budget < 1) return false;
  // Trimming changes a term only when it is empty or has a run of two or more: without such
  // a term, Solve refuses.
  bool changes = false;
  for (size_t i = 0; i < terms.size() && !changes; ++i) {
    const std::string_view term = terms[i];
    changes = term.empty();
    for (size_t k = 1; k < term.size() && !changes; ++k) changes = term[k] == term[k - 1];
  }
  if (!changes) return false;
  if (!test.NestedBudgetLeft(budget)) return false;
  // The counts first, the cheaper to rule out; the runs' characters only when they are not.
  TermList countTerms = test.NewList();
  countTerms.Reserve(terms.size(), terms.TotalLength() + terms.size());
  bool changed = false;
  for (size_t i = 0; i < terms.size(); ++i) {
    const Runs runs(terms[i]);
    if (!runs.ExpandsBack()) return false;
    // A term is its own runs exactly when it has as many runs as characters.
    if (runs.Characters().size() != terms[i].size()) changed = true;
    countTerms.Add(runs.Letters());
  }
  if (!changed || !test.MayFindNested(countTerms, budget)) return false;
  TermList trimmedTerms = test.NewList();
  trimmedTerms.Reserve(terms.size(), terms.TotalLength() + terms.size());
  for (size_t i = 0; i < terms.size(); ++i) trimmedTerms.Add(Runs(terms[i]).Characters());
  return test.MayFindNested(trimmedTerms, budget);
}

}  // namespace ravlo
