#include "alpha_solver.h"

#include <memory>
#include <string_view>
#include <utility>

#include "common/wrapping.h"
#include "numeric_solver.h"
#include "search_cache.h"

namespace ravlo {

namespace {
bool IsAccepted(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsLetterTerm(std::string_view term) { return term.size() == 1 && IsAccepted(term[0]); }
}  // namespace

AlphaSolver::~AlphaSolver() = default;

bool AlphaSolver::Solve() {
  answer.clear();
  if (maxIteration < 1 || pattern.size() < 3) return false;
  std::vector<int32_t> values;
  values.reserve(pattern.size());
  for (const std::string& term : pattern) {
    if (!IsLetterTerm(term)) return false;
    values.push_back(static_cast<int32_t>(term[0]) - 65);
  }
  auto nested = std::make_unique<NumericSolver>();
  nested->SetMaxIteration(maxIteration - 1);
  nested->SetPattern(std::move(values), answerCount);
  if (!nested->Solve()) {
    // A larger budget might have fitted a rule that this one leaves out.
    if (maxIteration - 1 < NumericSolver::kFullBudget && searchMemory != nullptr) {
      searchMemory->NoteBudgetLimit();
    }
    return false;
  }
  std::vector<int32_t> continued;
  nested->GetAnswer(continued);
  // Work: the continued values, which the answer might not keep.
  if (searchMemory != nullptr) searchMemory->CountWork(static_cast<int64_t>(continued.size()));
  for (int32_t v : continued) {
    // Only the low eight bits of the continued value make the character.
    char c = common::LowByte(common::WrapAdd(v, 65));
    // count: a continued letter; the numeric rule continues alike for more terms, so it is
    // wrong for every count that asks for it.
    if (!IsAccepted(c)) return CountFailureFrom(static_cast<int64_t>(answer.size()) + 1);
    answer.emplace_back(1, c);
  }
  RuleNode node;
  node.family = RuleFamily::kAlph;
  node.length = static_cast<int32_t>(pattern.size());
  node.terms = ShownTerms(pattern);
  node.children.push_back({{}, nested->Rule()});
  rule = FinishRule(std::move(node));
  return true;
}

bool AlphaSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest&) {
  if (terms.size() < 3 || budget < 1) return false;
  std::vector<int32_t> values;
  values.reserve(terms.size());
  for (size_t i = 0; i < terms.size(); ++i) {
    if (!IsLetterTerm(terms[i])) return false;
    values.push_back(static_cast<int32_t>(terms[i][0]) - 65);
  }
  // Solve's numeric rule, as for numbers: a larger budget only adds rules, and asking for
  // nothing checks no continued letter.
  NumericSolver numbers;
  numbers.SetMaxIteration(NumericSolver::kFullBudget);
  numbers.SetPattern(std::move(values), 0);
  return numbers.Solve();
}

}  // namespace ravlo
