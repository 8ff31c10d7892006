/*
 * Carries what the solvers share: taking in a pattern, copying out the answer, rendering the rule
 * as tags, and marking in the search memory why a search failed. Those marks tell whether a
 * failure depends on the budget or on the answer count. A probe runs a trial search in the same
 * memory and decides which of its marks reach the search around it.
 */
#include "solver_base.h"

#include <utility>

#include "search_cache.h"

namespace ravlo {

SolverBase::~SolverBase() = default;

std::string SolverBase::SolveString() const {
  const RulePtr found = Rule();
  // A null rule gives an empty text.
  return found ? RenderTags(*found) : std::string();
}

SolverIntBase::~SolverIntBase() = default;

void SolverIntBase::SetPattern(const std::vector<int32_t>& list, int32_t count) {
  pattern = list;
  answerCount = count;
}

void SolverIntBase::SetPattern(std::vector<int32_t>&& list, int32_t count) {
  pattern = std::move(list);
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

bool SolverStringBase::CountFailure() const {
  if (searchMemory != nullptr) searchMemory->NoteCountLimit();
  return false;
}

bool SolverStringBase::CountFailureFrom(int64_t count) const {
  if (searchMemory != nullptr) searchMemory->NoteCountLimitFrom(count);
  return false;
}

bool SolverStringBase::ProbesCount() const {
  // Probe uses the memory without a null check, so callers must ask this first. A count of 32 is
  // not probed, 33 is.
  return answerCount > kProbedCount && searchMemory != nullptr && searchMemory->Enabled();
}

SolverStringBase::ProbeResult SolverStringBase::Probe(SolverStringBase& probe,
                                                      const std::vector<std::string>& terms,
                                                      int32_t count, bool noteFailure) const {
  probe.ShareMemory(searchMemory);
  probe.SetPattern(terms, count);
  // The outer search's marks are set aside so that those read after Solve are the probe's alone,
  // then put back.
  const bool outerLimited = searchMemory->ExchangeBudgetLimit(false);
  const int64_t outerCountFrom = searchMemory->ExchangeCountLimit(SearchCache::kEveryCount);
  const bool solved = probe.Solve();
  const bool limited = searchMemory->ExchangeBudgetLimit(outerLimited);
  const int64_t countFrom = searchMemory->ExchangeCountLimit(outerCountFrom);
  const bool countLimited = countFrom != SearchCache::kEveryCount;
  // A failure tied to the probe's count stays unmarked unless noteFailure is set, because the
  // caller may still succeed with the count it really wants.
  if (solved) return kSolves;
  // A failure holds as far as its marks say.
  if (noteFailure || !countLimited) {
    if (limited) searchMemory->NoteBudgetLimit();
    // The probe asked for its own count: its marks are ours only when the counts are the same.
    if (countLimited) {
      // A probe for 3 terms inside a search for 100 cannot pass on its threshold, so only the
      // general count mark is made.
      if (count == answerCount) {
        searchMemory->NoteCountLimitFrom(countFrom);
      } else {
        searchMemory->NoteCountLimit();
      }
    }
  }
  return countLimited ? kFailsForThisCount : kFailsForEveryCount;
}

}  // namespace ravlo
