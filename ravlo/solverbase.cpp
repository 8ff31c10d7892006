#include "solverbase.h"

#include "searchcache.h"

int64_t TotalLength(const std::vector<std::string>& terms) {
  int64_t total = 0;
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

void SolverStringBase::GetAnswer(std::vector<std::string>& list) const { list = answer; }

bool SolverStringBase::CountFailure() const {
  if (searchMemory != nullptr) searchMemory->NoteCountLimit();
  return false;
}

bool SolverStringBase::ProbesCount() const {
  return answerCount > kProbedCount && searchMemory != nullptr && searchMemory->Enabled();
}

bool SolverStringBase::ProbeSolves(SolverStringBase& probe,
                                   const std::vector<std::string>& terms) const {
  probe.ShareMemory(searchMemory);
  probe.SetPattern(terms, 0);
  const bool outerLimited = searchMemory->ExchangeBudgetLimit(false);
  const bool outerCountLimited = searchMemory->ExchangeCountLimit(false);
  const bool solved = probe.Solve();
  const bool limited = searchMemory->ExchangeBudgetLimit(outerLimited);
  const bool countLimited = searchMemory->ExchangeCountLimit(outerCountLimited);
  if (solved || countLimited) return true;  // the search for the wanted count decides
  // The failure holds for every count, and as far as a budget does not limit it.
  if (limited) searchMemory->NoteBudgetLimit();
  return false;
}
