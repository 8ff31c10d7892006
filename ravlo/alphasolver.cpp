/*
 * Solve turns the terms into numbers, has a nested NumericSolver continue them on a budget one
 * smaller, and turns the results back into characters.
 */
#include "alphasolver.h"

#include <memory>

#include "numericsolver.h"
#include "wraparith.h"

namespace {
bool IsAccepted(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

AlphaSolver::~AlphaSolver() = default;

bool AlphaSolver::Solve() {
  answer.clear();
  if (maxIteration < 1 || pattern.size() < 3) return false;
  std::vector<int32_t> values;
  values.reserve(pattern.size());
  for (const std::string& term : pattern) {
    if (term.size() != 1 || !IsAccepted(term[0])) return false;
    // A, C, E give 0, 2, 4; digits come out negative, '0' as -17.
    values.push_back(static_cast<int32_t>(term[0]) - 65);
  }
  auto nested = std::make_unique<NumericSolver>();
  nested->SetMaxIteration(maxIteration - 1);
  nested->SetPattern(values, answerCount);
  if (!nested->Solve()) return false;
  std::vector<int32_t> continued;
  nested->GetAnswer(continued);
  solveString = "(alph)" + nested->SolveString();
  nested.reset();
  for (int32_t v : continued) {
    // Only the low eight bits of the continued value make the character.
    char c = LowByte(WrapAdd(v, 65));
    // X, Y, Z continues with 26, which is '[', and fails; answer then still holds any terms added
    // before.
    if (!IsAccepted(c)) return false;
    answer.emplace_back(1, c);
  }
  return true;
}
