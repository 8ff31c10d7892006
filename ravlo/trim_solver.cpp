#include "trim_solver.h"

#include <algorithm>
#include <memory>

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
// Returns the longest run's length.
int64_t TrimRuns(std::string_view source, std::string& runs, std::string& letters) {
  // At most one run per character, and one for an empty term: written in place, then cut to
  // the runs found.
  runs.resize(source.size() + 1);
  letters.resize(source.size() + 1);
  size_t found = 0;
  int64_t longest = 0;
  char run = kEmptyRunCharacter;
  int64_t length = 0;
  for (char c : source) {
    if (length == 0) {
      run = c;
      length = 1;
    } else if (c == run) {
      ++length;
    } else {
      runs[found] = run;
      letters[found] = CountLetter(length);
      ++found;
      longest = std::max(longest, length);
      run = c;
      length = 1;
    }
  }
  runs[found] = run;
  letters[found] = CountLetter(length);
  ++found;
  longest = std::max(longest, length);
  runs.resize(found);
  letters.resize(found);
  return longest;
}
}  // namespace

void TrimSolver::TrimString(const std::string& source, std::string& trimmed, std::string& counts) {
  std::string runs;
  std::string letters;
  TrimRuns(source, runs, letters);
  trimmed = runs;
  counts = letters;
}

bool TrimSolver::TrimTerm(std::string_view term, std::string& trimmed, std::string& counts) {
  // Every count letter up to this run length reads back as its length, so the term expands
  // back from its runs.
  constexpr int64_t kLongestReadBack = 127 - 'A';
  if (TrimRuns(term, trimmed, counts) <= kLongestReadBack) return true;
  // Expanding back gives the term exactly when every count letter reads back as its run's
  // length.
  int64_t expanded = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    const int count = CountOfLetter(counts[i]);
    if (count > 0) expanded += count;
  }
  if (expanded != static_cast<int64_t>(term.size())) return false;
  size_t at = 0;
  for (size_t i = 0; i < trimmed.size(); ++i) {
    const int count = CountOfLetter(counts[i]);
    for (int k = 0; k < count; ++k, ++at) {
      if (term[at] != trimmed[i]) return false;
    }
  }
  return true;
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
  nested->SetPattern(trimmedTerms, answerCount);
  if (!nested->Solve()) return false;
  RulePtr runsRule = nested->Rule();
  nested->GetAnswer(trimmedTerms);
  nested->SetPattern(countTerms, answerCount);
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
  TermList trimmedTerms = test.NewList();
  TermList countTerms = test.NewList();
  trimmedTerms.Reserve(terms.size(), terms.TotalLength() + terms.size());
  countTerms.Reserve(terms.size(), terms.TotalLength() + terms.size());
  bool changed = false;
  std::string trimmed;
  std::string counts;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (!TrimTerm(terms[i], trimmed, counts)) return false;
    if (trimmed != terms[i]) changed = true;
    trimmedTerms.Add(trimmed);
    countTerms.Add(counts);
  }
  return changed && test.MayFindNested(countTerms, budget) &&
         test.MayFindNested(trimmedTerms, budget);
}

}  // namespace ravlo
