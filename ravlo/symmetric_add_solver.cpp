#include "symmetric_add_solver.h"

#include <memory>

#include "additional_solver.h"

namespace ravlo {

SymmetricAddSolver::~SymmetricAddSolver() = default;

bool SymmetricAddSolver::Solve() {
  answer.clear();
  if (maxIteration <= 0) return false;
  const size_t n = pattern.size();
  if (n == 0) return false;
  const size_t core = pattern[0].size();
  std::vector<std::string> left;
  std::vector<std::string> right;
  left.reserve(n);
  right.reserve(n);
  left.push_back(pattern[0]);
  right.push_back(pattern[0]);
  for (size_t i = 1; i < n; ++i) {
    const std::string& term = pattern[i];
    const size_t half = HalfLength(term.size(), core);
    if (half == 0) return false;
    left.push_back(term.substr(0, half));
    right.push_back(term.substr(term.size() - half));
  }
  // The halves keep the default budget whatever ours is: the depth below them does not
  // shrink with the level.
  auto additional = std::make_unique<AdditionalSolver>();
  additional->ShareMemory(searchMemory);
  if (!MaySolve<AdditionalSolver>(right, additional->MaxIteration(), answerCount) ||
      !MaySolve<AdditionalSolver>(left, additional->MaxIteration(), answerCount)) {
    return false;
  }
  additional->SetPattern(right, answerCount);
  if (!additional->Solve()) return false;
  RulePtr rightRule = additional->Rule();
  additional->GetAnswer(right);
  additional->SetPattern(left, answerCount);
  if (!additional->Solve()) return false;
  RulePtr leftRule = additional->Rule();
  additional->GetAnswer(left);
  additional.reset();
  if (!CombineResults(left, right, static_cast<int32_t>(core))) return false;
  RuleNode node;
  node.family = RuleFamily::kSym;
  node.length = static_cast<int32_t>(n);
  node.terms = ShownTerms(pattern);
  node.children.push_back({{}, std::move(rightRule)});
  node.children.push_back({{}, std::move(leftRule)});
  rule = FinishRule(std::move(node));
  return true;
}

bool SymmetricAddSolver::CombineResults(const std::vector<std::string>& left,
                                        const std::vector<std::string>& right, int32_t coreLength) {
  if (left.size() != right.size()) return CountFailure();  // count: the halves' answers
  const size_t core = coreLength > 0 ? static_cast<size_t>(coreLength) : 0;
  int64_t chars = 0;
  for (size_t k = 0; k < left.size(); ++k) {
    const std::string& l = left[k];
    const std::string& r = right[k];
    // Both answers extend halves longer than the core; shorter ones cannot overlap.
    if (l.size() < core || r.size() < core) return CountFailure();  // count: a continued half
    // count: continued halves that disagree on the core.
    if (l.compare(l.size() - core, core, r, 0, core) != 0) return CountFailure();
    chars += static_cast<int64_t>(l.size() + r.size() - core);
    if (chars > kMaxAnswerChars) return CountFailure();  // count: the answer's size
    answer.push_back(l + r.substr(core));
  }
  return true;
}

bool SymmetricAddSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest& test) {
  if (budget < 1 || terms.size() == 0) return false;
  const size_t core = terms[0].size();
  // The right halves first, as they are asked first; the left ones only when needed.
  TermList right = test.NewList();
  right.Reserve(terms.size(), terms.TotalLength());
  right.Add(terms[0]);
  for (size_t i = 1; i < terms.size(); ++i) {
    const std::string_view term = terms[i];
    const size_t half = HalfLength(term.size(), core);
    if (half == 0) return false;
    right.Add(term.substr(term.size() - half));
  }
  // The halves' solver keeps its default budget whatever ours is.
  // So when it fails, it fails at every budget: what budgets the halves' tests note does not
  // concern this rule.
  const int32_t halvesBudget = AdditionalSolver().MaxIteration();
  const int32_t outer = test.ExchangeBound(ShapeTest::kNever);
  bool may = AdditionalSolver::MayFit(right, halvesBudget, test);
  if (may) {
    TermList left = test.NewList();
    left.Reserve(terms.size(), terms.TotalLength());
    left.Add(terms[0]);
    for (size_t i = 1; i < terms.size(); ++i) {
      left.Add(terms[i].substr(0, HalfLength(terms[i].size(), core)));
    }
    may = AdditionalSolver::MayFit(left, halvesBudget, test);
  }
  test.ExchangeBound(outer);
  return may;
}

}  // namespace ravlo
