#include "numeric_solver.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "common/wrapping.h"

namespace ravlo {

// A number rule costs a choice among them all.
static_assert(NumericSolver::kRuleCount == kNumberRules, "the rule tree counts every number rule");

namespace {
// |v| without the overflow of std::abs(INT32_MIN): that value's magnitude, 2^31, is larger than
// every 32-bit number, so it never counts as "less than" one.
int64_t Magnitude(int32_t v) { return v < 0 ? -static_cast<int64_t>(v) : v; }

// True when the 64-bit result differs from the 32-bit one that the rules keep.
bool Wraps(int64_t exact) { return exact < INT32_MIN || exact > INT32_MAX; }
}  // namespace

NumericSolver::NumericSolver() = default;

NumericSolver::~NumericSolver() = default;

void NumericSolver::Found(RuleFamily fitted, int32_t value, bool wrapped) {
  found = true;
  family = fitted;
  number = value;
  wrappedAround = wrapped;
}

RulePtr NumericSolver::NumberRule(bool rosterChoice) const {
  if (!found) return nullptr;
  RuleNode node;
  node.family = family;
  node.value = number;
  node.wrapped = wrappedAround;
  node.rosterChoice = rosterChoice;
  node.length = static_cast<int32_t>(pattern.size());
  node.terms = ShownNumbers(pattern);
  if (family == RuleFamily::kDer && differences) {
    node.children.push_back({{}, differences->NumberRule(false)});
  }
  return FinishRule(std::move(node));
}

bool NumericSolver::Solve() {
  answer.clear();
  found = false;
  if (maxIteration < 1 || pattern.size() < 3) return false;
  return SolveAdditional() || SolveMultiply() || SolveDivision() || SolveFibo() || SolveDerivate();
}

// The rules below are public and may be called on their own; each needs at least the first two
// numbers, so a shorter list simply does not fit.

bool NumericSolver::SolveAdditional() {
  const size_t n = pattern.size();
  if (n < 2) return false;
  const int32_t d = common::WrapSub(pattern[1], pattern[0]);
  for (size_t i = 1; i + 1 < n; ++i) {
    if (common::WrapSub(pattern[i + 1], pattern[i]) != d) return false;
  }
  // The step itself wraps when the first two numbers lie more than 2^31 apart.
  bool wrapped = Wraps(int64_t{pattern[1]} - pattern[0]);
  int32_t v = pattern[n - 1];
  for (int32_t i = 0; i < answerCount; ++i) {
    wrapped = wrapped || Wraps(int64_t{v} + d);
    v = common::WrapAdd(v, d);
    answer.push_back(v);
  }
  Found(RuleFamily::kAdd, d, wrapped);
  return true;
}

bool NumericSolver::SolveMultiply() {
  const size_t n = pattern.size();
  if (n < 2) return false;
  if (pattern[0] == 0) return false;
  // A signed comparison: a negative first number always passes.
  if (Magnitude(pattern[1]) < pattern[0]) return false;
  // The first pair only fixes the ratio; it is not itself checked for an exact product.
  const int32_t q = common::WrapDiv(pattern[1], pattern[0]);
  if (q == 0) return false;
  bool wrapped = false;
  for (size_t i = 1; i + 1 < n; ++i) {
    if (Magnitude(pattern[i + 1]) < pattern[i]) return false;
    // Products wrap around in 32 bits, the same as the continuation below.
    if (common::WrapMul(pattern[i], q) != pattern[i + 1]) return false;
    wrapped = wrapped || Wraps(int64_t{pattern[i]} * q);
  }
  int32_t v = pattern[n - 1];
  for (int32_t i = 0; i < answerCount; ++i) {
    wrapped = wrapped || Wraps(int64_t{v} * q);
    v = common::WrapMul(v, q);
    answer.push_back(v);
  }
  Found(RuleFamily::kMul, q, wrapped);
  return true;
}

bool NumericSolver::SolveDivision() {
  const size_t n = pattern.size();
  if (n < 2) return false;
  if (pattern[1] == 0) return false;
  if (pattern[0] < pattern[1]) return false;
  // The first pair only fixes the divisor.
  const int32_t q = common::WrapDiv(pattern[0], pattern[1]);
  for (size_t i = 1; i + 1 < n; ++i) {
    if (pattern[i] < pattern[i + 1]) return false;
    if (common::WrapMul(pattern[i + 1], q) != pattern[i]) return false;
  }
  // A divisor of 0 passes the loop above only for a list of two numbers (with three or more,
  // p[2] * 0 would have to equal the non-zero p[1]); never divide by it.
  if (q == 0) return false;
  // Only the smallest number divided by -1 wraps.
  bool wrapped = q == -1 && (pattern[0] == INT32_MIN);
  int32_t v = pattern[n - 1];
  for (int32_t i = 0; i < answerCount; ++i) {
    wrapped = wrapped || (q == -1 && v == INT32_MIN);
    v = common::WrapDiv(v, q);
    answer.push_back(v);
  }
  Found(RuleFamily::kDiv, q, wrapped);
  return true;
}

bool NumericSolver::SolveFibo() {
  const size_t n = pattern.size();
  if (n < 2) return false;
  bool wrapped = false;
  for (size_t i = 0; i + 2 < n; ++i) {
    if (common::WrapAdd(pattern[i], pattern[i + 1]) != pattern[i + 2]) return false;
    wrapped = wrapped || Wraps(int64_t{pattern[i]} + pattern[i + 1]);
  }
  int32_t a = pattern[n - 1];
  int32_t b = pattern[n - 2];
  for (int32_t i = 0; i < answerCount; ++i) {
    wrapped = wrapped || Wraps(int64_t{a} + b);
    const int32_t c = common::WrapAdd(a, b);
    b = a;
    a = c;
    answer.push_back(c);
  }
  Found(RuleFamily::kFib, 0, wrapped);
  return true;
}

bool NumericSolver::SolveDerivate() {
  const size_t n = pattern.size();
  if (n < 2) return false;
  // At most budget 1 below: the nested solver's own difference rule then gets 0 and refuses, so
  // only one level of differences is ever taken. A budget below 1 refuses either way; 0 avoids
  // the overflow of INT32_MIN - 1.
  const int32_t budget = maxIteration < 1 ? 0 : std::min(1, maxIteration - 1);
  // The nested solver refuses without a budget and fewer than three differences: spare it.
  if (budget < 1 || n - 1 < 3) return false;
  std::vector<int32_t> steps;
  steps.reserve(n - 1);
  bool wrapped = false;
  for (size_t i = 0; i + 1 < n; ++i) {
    wrapped = wrapped || Wraps(int64_t{pattern[i + 1]} - pattern[i]);
    steps.push_back(common::WrapSub(pattern[i + 1], pattern[i]));
  }

  auto nested = std::make_unique<NumericSolver>();
  nested->SetMaxIteration(budget);
  nested->SetPattern(std::move(steps), answerCount);
  if (!nested->Solve()) return false;
  nested->GetAnswer(steps);
  int32_t v = pattern[n - 1];
  for (int32_t step : steps) {
    wrapped = wrapped || Wraps(int64_t{v} + step);
    v = common::WrapAdd(v, step);
    answer.push_back(v);
  }
  Found(RuleFamily::kDer, 0, wrapped);
  differences = std::move(nested);
  return true;
}

}  // namespace ravlo
