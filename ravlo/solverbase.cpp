/*
 * Stores a sequence and its wanted count in a solver, copies the answer out, and adds up term
 * lengths. SetPattern does not clear the last answer, so GetAnswer called before the next Solve
 * still gives the old terms.
 */
#include "solverbase.h"

#include <utility>

int64_t TotalLength(const std::vector<std::string>& terms) {
  int64_t total = 0;
  // Lengths are in bytes, and an empty list gives 0.
  for (const std::string& term : terms) total += static_cast<int64_t>(term.size());
  return total;
}

SolverBase::~SolverBase() = default;

SolverIntBase::~SolverIntBase() = default;

void SolverIntBase::SetPattern(const std::vector<int32_t>& list, int32_t count) {
  pattern = list;
  answerCount = count;
}

void SolverIntBase::GetAnswer(std::vector<int32_t>& list) const { list = answer; }

SolverStringBase::~SolverStringBase() = default;

void SolverStringBase::SetPattern(const std::vector<std::string>& list, int32_t count) {
  pattern = list;
  answerCount = count;
}

void SolverStringBase::SetPattern(std::vector<std::string>&& list, int32_t count) {
  pattern = std::move(list);
  answerCount = count;
}

void SolverStringBase::GetAnswer(std::vector<std::string>& list) const { list = answer; }
