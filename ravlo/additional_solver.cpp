#include "additional_solver.h"

#include <memory>
#include <utility>

#include "nested_search.h"
#include "solver_utils.h"

namespace ravlo {

AdditionalSolver::~AdditionalSolver() = default;

bool AdditionalSolver::Solve() {
  answer.clear();
  if (pattern.size() < 3 || maxIteration < 1) return false;
  mirrored = false;
  for (int32_t a = 1; a <= kMaxStep; ++a) {
    if (SolveAdditional(a)) return true;
  }
  SolverUtils::ReverseStringArray(pattern);
  mirrored = true;
  bool solved = false;
  for (int32_t a = 1; a <= kMaxStep && !solved; ++a) solved = SolveAdditional(a);
  // The terms as given again (a caller may take them back).
  SolverUtils::ReverseStringArray(pattern);
  if (solved) SolverUtils::ReverseStringArray(answer);
  return solved;
}

bool AdditionalSolver::SolveAdditional(int32_t a) {
  const size_t n = pattern.size();
  if (a < 1 || !Grows(pattern, static_cast<size_t>(a), false)) return false;
  const std::string& last = pattern[n - 1];
  std::vector<std::string> derived;
  derived.reserve(last.size());
  for (char c : last) derived.emplace_back(1, c);

  // The nested count is a times ours; a count no search accepts is refused here, before it
  // could overflow 32 bits.
  const int32_t count = answerCount;
  const int64_t pieceCount = int64_t{a} * count;
  // count: the nested count, too large for this count and every larger one.
  if (!AnswerCountFits(pieceCount)) return count > 0 ? CountFailureFrom(count) : CountFailure();

  auto nested = NestedSearch::Create();
  nested->ShareMemory(searchMemory);
  nested->SetMaxIteration(maxIteration - 1);
  nested->SetPattern(std::move(derived), static_cast<int32_t>(pieceCount));
  if (!nested->Solve()) return false;
  std::vector<std::string> pieces;
  nested->GetAnswer(pieces);
  RulePtr characters = nested->Rule();
  nested.reset();

  // Wanted term j repeats all pieces before it, so the answer grows with the square of the
  // count; refuse one that would not fit rather than allocate it.
  int64_t chars = 0;
  int64_t prefix = 0;
  for (int32_t j = 0; j < count; ++j) {
    for (int32_t p = a * j; p < a * (j + 1); ++p) prefix += static_cast<int64_t>(pieces[p].size());
    chars += static_cast<int64_t>(last.size()) + prefix;
    if (chars > kMaxAnswerChars) return CountFailure();  // count: the answer's size
  }
  RuleNode node;
  node.family = RuleFamily::kAdding;
  node.value = a;
  node.mirrored = mirrored;
  node.length = static_cast<int32_t>(n);
  node.terms = ShownTerms(pattern);
  // Shown as given.
  if (mirrored) SolverUtils::ReverseStringArray(node.terms);
  node.children.push_back({{}, std::move(characters)});
  rule = FinishRule(std::move(node));
  std::string term = last;
  for (int32_t j = 0; j < count; ++j) {
    for (int32_t p = a * j; p < a * (j + 1); ++p) term += pieces[p];
    answer.push_back(term);
  }
  return true;
}

bool AdditionalSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest& test) {
  if (terms.size() < 3 || budget < 1) return false;
  if (!test.NestedBudgetLeft(budget)) return false;
  const std::string_view last = terms[terms.size() - 1];
  for (int mirrored = 0; mirrored < 2; ++mirrored) {
    bool grows = false;
    for (size_t a = 1; a <= static_cast<size_t>(kMaxStep) && !grows; ++a) {
      grows = Grows(terms, a, mirrored != 0);
    }
    // Every step searches the same list: the characters of the last term (mirrored: from its
    // end).
    if (grows) {
      TermList characters = test.NewList();
      characters.Reserve(last.size(), last.size());
      for (size_t i = 0; i < last.size(); ++i) {
        characters.Add(last.substr(mirrored ? last.size() - 1 - i : i, 1));
      }
      if (test.MayFindNested(characters, budget)) return true;
    }
  }
  return false;
}

}  // namespace ravlo
