#include "slice_solver.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "common/wrapping.h"
#include "count_letter.h"
#include "nested_search.h"

namespace ravlo {

SliceSolver::~SliceSolver() = default;

bool SliceSolver::Solve() {
  answer.clear();
  if (maxIteration <= 0) return false;
  size_t shortest = 0;
  if (!pattern.empty()) {
    shortest = pattern[0].size();
    for (const std::string& term : pattern) shortest = std::min(shortest, term.size());
  }
  for (int32_t w = static_cast<int32_t>(shortest); w >= 1; --w) {
    if (SliceSolve(w)) return true;
  }
  return false;
}

bool SliceSolver::SliceSolve(int32_t width) {
  if (width < 1) return false;
  const size_t w = static_cast<size_t>(width);
  size_t longest = 0;
  size_t sliceCount = 0;
  for (const std::string& term : pattern) {
    if (term.size() % w != 0) return false;
    longest = std::max(longest, term.size());
    // A term of 63 or more slices has no count letter: this width does not fit it.
    if (term.size() / w > static_cast<size_t>(kMaxSliceCount)) return false;
    sliceCount += term.size() / w;
  }
  if (longest <= w) return false;
  std::vector<std::string> counts;
  std::vector<std::string> slices;
  counts.reserve(pattern.size());
  slices.reserve(sliceCount);
  for (const std::string& term : pattern) {
    counts.emplace_back(1, static_cast<char>(65 + term.size() / w));
    for (size_t at = 0; at < term.size(); at += w) slices.push_back(term.substr(at, w));
  }
  // The slices' count comes from the counts' answer.
  if (!MaySolve<NestedSearch>(counts, maxIteration - 1, answerCount) ||
      !MaySolveAnyCount<NestedSearch>(slices, maxIteration - 1)) {
    return false;
  }

  auto nested = NestedSearch::Create();
  nested->ShareMemory(searchMemory);
  nested->SetMaxIteration(maxIteration - 1);
  nested->SetPattern(std::move(counts), answerCount);
  if (!nested->Solve()) return false;
  RulePtr countsRule = nested->Rule();
  nested->GetAnswer(counts);
  std::vector<int32_t> sliceCounts;
  int64_t total = 0;
  for (const std::string& letter : counts) {
    // A continued count letter that is empty or below A names no number of slices; the
    // attempt fails rather than take slices meant for the terms after it.
    if (letter.empty()) return CountFailure();  // count: a continued count letter
    const int32_t count = CountOfLetter(letter[0]);
    if (count < 0) return CountFailure();  // count: a continued count letter
    sliceCounts.push_back(count);
    total += count;
  }
  if (!AnswerCountFits(total)) return CountFailure();  // count: the slices' count
  nested->SetPattern(std::move(slices), static_cast<int32_t>(total));
  if (!nested->Solve()) return false;
  nested->GetAnswer(slices);
  // count: the slices' answer size; never expected.
  if (static_cast<int64_t>(slices.size()) != total) return CountFailure();
  if (TotalLength(slices) > kMaxAnswerChars) return CountFailure();  // count: the answer's size
  RuleNode node;
  node.family = RuleFamily::kSlice;
  node.value = width;
  node.length = static_cast<int32_t>(pattern.size());
  node.terms = ShownTerms(pattern);
  node.children.push_back({{}, std::move(countsRule)});
  node.children.push_back({{}, nested->Rule()});
  rule = FinishRule(std::move(node));
  nested.reset();
  answer.clear();
  size_t next = 0;
  for (int32_t count : sliceCounts) {
    std::string term;
    for (int32_t j = 0; j < count; ++j) term += slices[next++];
    answer.push_back(term);
  }
  return true;
}

bool SliceSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest& test) {
  if (budget < 1 || terms.size() == 0) return false;
  if (!test.NestedBudgetLeft(budget)) return false;
  size_t shortest = terms[0].size();
  for (size_t i = 0; i < terms.size(); ++i) shortest = std::min(shortest, terms[i].size());
  for (size_t w = shortest; w >= 1; --w) {
    TermList counts = test.NewList();
    counts.Reserve(terms.size(), terms.size());
    size_t longest = 0;
    bool fits = true;
    for (size_t i = 0; i < terms.size() && fits; ++i) {
      const std::string_view term = terms[i];
      const size_t k = term.size() / w;
      fits = term.size() % w == 0 && k <= static_cast<size_t>(kMaxSliceCount);
      if (!fits) break;
      longest = std::max(longest, term.size());
      const char letter = static_cast<char>(65 + k);
      counts.Add(std::string_view(&letter, 1));
    }
    if (!fits || longest <= w) continue;
    // The counts first: a short list, and cheaper to rule out than the slices.
    if (!test.MayFindNested(counts, budget)) continue;
    TermList slices = test.NewList();
    slices.Reserve(terms.TotalLength() / w, terms.TotalLength());
    for (size_t i = 0; i < terms.size(); ++i) {
      const std::string_view term = terms[i];
      for (size_t at = 0; at < term.size(); at += w) slices.Add(term.substr(at, w));
    }
    if (test.MayFindNested(slices, budget)) return true;
  }
  return false;
}

}  // namespace ravlo
