#include "str_to_num_solver.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "numeric_solver.h"
#include "search_cache.h"

namespace ravlo {

StrToNumSolver::~StrToNumSolver() = default;

bool StrToNumSolver::ToNumber(std::string_view term, int32_t& value) {
  size_t i = 0;
  // White space of the default classification; bytes 128-255 are not white space.
  while (i < term.size() && (term[i] == ' ' || (term[i] >= '\t' && term[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < term.size() && (term[i] == '+' || term[i] == '-')) {
    negative = term[i] == '-';
    ++i;
  }
  if (i == term.size()) return false;
  // The magnitude in 64 bits, saturated just past the 32-bit range so long runs of digits
  // cannot overflow it.
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 2;
  int64_t magnitude = 0;
  for (; i < term.size(); ++i) {
    if (term[i] < '0' || term[i] > '9') return false;
    magnitude = magnitude * 10 + (term[i] - '0');
    if (magnitude > kLimit) magnitude = kLimit;
  }
  const int64_t v = negative ? -magnitude : magnitude;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool StrToNumSolver::Solve() {
  answer.clear();
  if (maxIteration < 1 || pattern.size() < 3) return false;
  std::vector<int32_t> numbers;
  for (const std::string& term : pattern) {
    int32_t v = 0;
    if (!ToNumber(term, v)) return false;
    numbers.push_back(v);
  }
  // The budget passes on unreduced, so the difference rule is there from the lowest level on.
  auto nested = std::make_unique<NumericSolver>();
  nested->SetMaxIteration(maxIteration);
  nested->SetPattern(std::move(numbers), answerCount);
  if (!nested->Solve()) {
    // A larger budget might have fitted a rule that this one leaves out.
    if (maxIteration < NumericSolver::kFullBudget && searchMemory != nullptr) {
      searchMemory->NoteBudgetLimit();
    }
    return false;
  }
  numbers.clear();
  nested->GetAnswer(numbers);
  for (int32_t v : numbers) answer.push_back(std::to_string(v));
  rule = nested->NumberRule(true);
  return true;
}

bool StrToNumSolver::MayFit(const TermList& terms, int32_t budget, ShapeTest&) {
  if (terms.size() < 3 || budget < 1) return false;
  // A loose look first, sparing the conversion of terms that cannot be numbers.
  for (size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].find_first_not_of("+-0123456789 \t\n\v\f\r") != std::string_view::npos) {
      return false;
    }
  }
  // The numeric rules fit or not whatever the answer count, and a larger budget only adds
  // rules: a rule that fails asking for nothing with every rule fails at every budget.
  std::vector<int32_t> numbers;
  numbers.reserve(terms.size());
  for (size_t i = 0; i < terms.size(); ++i) {
    int32_t v = 0;
    if (!ToNumber(terms[i], v)) return false;
    numbers.push_back(v);
  }
  NumericSolver numeric;
  numeric.SetMaxIteration(NumericSolver::kFullBudget);
  numeric.SetPattern(numbers, 0);
  return numeric.Solve();
}

}  // namespace ravlo
