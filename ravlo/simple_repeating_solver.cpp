#include "simple_repeating_solver.h"

#include <algorithm>

namespace ravlo {

SimpleRepeatingSolver::~SimpleRepeatingSolver() = default;

bool SimpleRepeatingSolver::TrySteps(int32_t step) { return Cycles(pattern, step); }

bool SimpleRepeatingSolver::Solve() {
  answer.clear();
  const int32_t n = static_cast<int32_t>(pattern.size());
  const int32_t limit = static_cast<int32_t>(CycleLimit(n));
  if (maxIteration <= 0) return false;
  for (int32_t p = 2; p < limit; ++p) {
    if (!TrySteps(p)) continue;
    const int64_t count = answerCount > 0 ? answerCount : 0;
    // Refuse an answer beyond the size limit before building it (every term counts at least
    // one, so that a flood of empty terms is refused too).
    int64_t chars = 0;
    for (int64_t j = 0; j < count; ++j) {
      chars += static_cast<int64_t>(pattern[(n + j) % p].size()) + 1;
      if (chars > kMaxAnswerChars) return CountFailure();  // count: the answer's size
    }
    for (int64_t j = 0; j < count; ++j) answer.push_back(pattern[(n + j) % p]);
    RuleNode node;
    node.family = RuleFamily::kSrep;
    node.value = p;
    node.length = n;
    // The whole cycle, to price and word it.
    node.terms = ShownTerms(pattern, static_cast<size_t>(p));
    rule = FinishRule(std::move(node));
    return true;
  }
  return false;
}

bool SimpleRepeatingSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest&) {
  if (budget < 1) return false;
  const int64_t n = static_cast<int64_t>(terms.size());
  for (int64_t p = 2; p < CycleLimit(n); ++p) {
    if (Cycles(terms, p)) return true;
  }
  return false;
}

}  // namespace ravlo
