#include "cut_solver.h"

#include <memory>

#include "numeric_solver.h"
#include "search_cache.h"
#include "solver_utils.h"

namespace ravlo {

CutSolver::~CutSolver() = default;

bool CutSolver::NoteFailure(bool budgetMayLimit) {
  if (budgetMayLimit && searchMemory != nullptr) searchMemory->NoteBudgetLimit();
  return false;
}

bool CutSolver::SolveCut() {
  answer.clear();
  const size_t n = pattern.size();
  if (maxIteration < 1 || n <= 2) return false;
  const std::string& whole = pattern[0];
  std::vector<int32_t> positions{0};
  std::vector<int32_t> lengths;
  for (size_t i = 0; i + 1 < n; ++i) {
    const size_t at = whole.find(pattern[i + 1]);
    if (at == std::string::npos) return false;
    positions.push_back(static_cast<int32_t>(at));
    lengths.push_back(static_cast<int32_t>(pattern[i].size()));
  }
  lengths.push_back(static_cast<int32_t>(pattern[n - 1].size()));

  starts.SetMaxIteration(maxIteration - 1);
  lengthRule.SetMaxIteration(maxIteration - 1);
  // A larger budget might have fitted a rule that this one leaves out.
  const bool budgetMayLimit = maxIteration - 1 < NumericSolver::kFullBudget;
  starts.SetPattern(positions, answerCount);
  if (!starts.Solve()) return NoteFailure(budgetMayLimit);
  starts.GetAnswer(positions);
  lengthRule.SetPattern(lengths, answerCount);
  if (!lengthRule.Solve()) return NoteFailure(budgetMayLimit);
  lengthRule.GetAnswer(lengths);
  // Work: the continued values, which the answer might not keep.
  if (searchMemory != nullptr) {
    searchMemory->CountWork(static_cast<int64_t>(positions.size() + lengths.size()));
  }
  const size_t count = answerCount > 0 ? static_cast<size_t>(answerCount) : 0;
  // count: the numeric answers' sizes (never expected to differ).
  if (positions.size() != count || lengths.size() != count) return CountFailure();
  const int64_t wholeLength = static_cast<int64_t>(whole.size());
  int64_t chars = 0;
  // The numeric rules continue alike for more terms: a term that fails here fails for every
  // count that asks for it.
  for (int32_t k = 0; k < answerCount; ++k) {
    if (lengths[k] <= 0) return CountFailureFrom(k + 1);  // count: a continued length
    // A predicted start before the first term or beyond its end names no piece of it: the
    // attempt fails rather than invent one. A start right at the end gives an empty piece.
    // count: a continued start.
    if (positions[k] < 0 || positions[k] > wholeLength) return CountFailureFrom(k + 1);
    const std::string piece =
        whole.substr(static_cast<size_t>(positions[k]), static_cast<size_t>(lengths[k]));
    chars += static_cast<int64_t>(piece.size());
    if (chars > kMaxAnswerChars) return CountFailureFrom(k + 1);  // count: the answer's size
    answer.push_back(piece);
  }
  return true;
}

RulePtr CutSolver::Rule() const {
  RuleNode node;
  node.family = RuleFamily::kCut;
  node.mirrored = mirrored;
  node.length = static_cast<int32_t>(pattern.size());
  node.terms = shown;
  node.children.push_back({{}, starts.Rule()});
  node.children.push_back({{}, lengthRule.Rule()});
  return FinishRule(std::move(node));
}

bool CutSolver::Solve() {
  mirrored = false;
  if (SolveCut()) {
    shown = ShownTerms(pattern);
    return true;
  }
  SolverUtils::ReverseStringArray(pattern);
  mirrored = true;
  const bool solved = SolveCut();
  if (solved) {
    // The rule shows the terms as given: the first ones of the mirrored terms, turned back.
    shown = ShownTerms(pattern);
    SolverUtils::ReverseStringArray(shown);
    SolverUtils::ReverseStringArray(answer);
  }
  // The terms as given again (a caller may take them back).
  SolverUtils::ReverseStringArray(pattern);
  return solved;
}

bool CutSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest&) {
  if (terms.size() < 3 || budget < 1) return false;
  // Every term a piece of the first (mirroring keeps that).
  for (size_t i = 1; i < terms.size(); ++i) {
    if (terms[0].find(terms[i]) == std::string_view::npos) return false;
  }
  // The rules of positions and lengths are numeric: see StrToNumSolver::MayFit.
  CutSolver solver;
  solver.SetPattern(terms.Strings(), 0);
  return solver.Solve();
}

}  // namespace ravlo
