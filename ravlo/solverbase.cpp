#include "solverbase.h"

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

void SolverStringBase::GetAnswer(std::vector<std::string>& list) const { list = answer; }
