/*
 * Continues a term list by dealing it round-robin into interleaved classes and continuing each
 * class with a nested search on a smaller budget. Solve tries class counts from 2 upwards and
 * keeps the first at which every class can be continued. TrySteps then weaves the continuations
 * together in dealing order. MayFit deals the terms the same way but only asks shape tests.
 */
#include "repeating_solver.h"

#include <memory>
#include <utility>

#include "nested_search.h"

namespace ravlo {

RepeatingSolver::~RepeatingSolver() = default;

bool RepeatingSolver::Solve() {
  answer.clear();
  if (maxIteration <= 0) return false;
  const int32_t n = static_cast<int32_t>(pattern.size());
  const int32_t limit = StepLimit(n);
  for (int32_t s = 2; s < limit; ++s) {
    if (TrySteps(s)) return true;
  }
  return false;
}

bool RepeatingSolver::TrySteps(int32_t step) {
  const int32_t n = static_cast<int32_t>(pattern.size());
  if (step >= n || step < 1) return false;
  std::vector<std::vector<std::string>> classes(static_cast<size_t>(step));
  for (auto& terms : classes) terms.reserve(static_cast<size_t>(n / step + 1));
  // Copied, not moved: later steps and the rule's shown terms still need the pattern.
  for (int32_t i = 0; i < n; ++i) classes[static_cast<size_t>(i % step)].push_back(pattern[i]);
  // A class of fewer than three terms is refused by any search, so the step fails whatever the
  // other classes give; skip their searches.
  for (const auto& terms : classes) {
    if (terms.size() < 3) return false;
  }
  RuleNode node;
  node.family = RuleFamily::kRep;
  node.value = step;
  node.length = n;
  // Every class is asked for answerCount / step + 1 terms, always enough for its share.
  const int32_t classCount = answerCount / step + 1;
  // Every class is asked about before the first search, so one hopeless class spares the searches
  // of the others.
  for (const auto& terms : classes) {
    if (!MaySolve<NestedSearch>(terms, maxIteration - 1, classCount)) return false;
  }
  auto nested = NestedSearch::Create();
  nested->ShareMemory(searchMemory);
  nested->SetMaxIteration(maxIteration - 1);
  for (auto& terms : classes) {
    nested->SetPattern(std::move(terms), classCount);
    if (!nested->Solve()) return false;
    node.children.push_back({{}, nested->Rule()});
    // The moved-out slot now holds the class's continuation.
    nested->GetAnswer(terms);
  }
  nested.reset();
  const int32_t r = n % step;
  std::vector<std::string> result;
  int64_t chars = 0;
  for (int32_t k = 0; k < answerCount; ++k) {
    // Answer k stands at position n + k, hence in class (k + r) % step. With n = 7 and step = 2, r
    // is 1: answers 0, 1 and 2 are class 1 row 0, class 0 row 0 and class 1 row 1.
    const std::vector<std::string>& continued = classes[static_cast<size_t>((k + r) % step)];
    const size_t row = static_cast<size_t>(k / step);
    // count: a class answered short; never expected.
    if (row >= continued.size()) return CountFailure();
    chars += static_cast<int64_t>(continued[row].size());
    if (chars > kMaxAnswerChars) return CountFailure();  // count: the answer's size
    result.push_back(continued[row]);
  }
  node.terms = ShownTerms(pattern);
  rule = FinishRule(std::move(node));
  answer.swap(result);
  return true;
}

bool RepeatingSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest& test) {
  if (budget < 1) return false;
  if (!test.NestedBudgetLeft(budget)) return false;
  const size_t n = terms.size();
  for (size_t step = 2; step < static_cast<size_t>(StepLimit(static_cast<int32_t>(n))); ++step) {
    bool all = true;
    // Stops at the first class that fails, which is enough to rule out this step.
    for (size_t start = 0; start < step && all; ++start) {
      TermList members = test.NewList();
      members.Reserve(n / step + 1, terms.TotalLength());
      for (size_t i = start; i < n; i += step) members.Add(terms[i]);
      all = test.MayFindNested(members, budget);
    }
    if (all) return true;
  }
  return false;
}

}  // namespace ravlo
