// Memory of finished searches. A search's result depends only on its term list, its answer
// count and the budget of its roster, and the search meets the same derived sequences again
// and again (at every level, and down many paths of one level); remembering them makes the
// deep levels affordable without changing any answer or description. Beside the results it
// keeps, per term list, a lower bound of the budget any search of it needs (LeastBudget), which
// spares the searches that cannot succeed at their budget.
//
// One memory belongs to one search tree: the top-level search owns it and hands it to every
// nested search below it. Separate searches have separate memories, so they may run at once
// on separate threads. The memory also counts the search's work against a bound, so that no
// task runs away in time or memory.
#ifndef RAVLO_SEARCH_CACHE_H
#define RAVLO_SEARCH_CACHE_H

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "rule.h"
#include "shape_conditions.h"

namespace ravlo {

class SearchCache {
 public:
  // The counts a failure holds for (see Result::countFrom).
  static constexpr int64_t kEveryCount = INT64_MIN;
  static constexpr int64_t kThisCountOnly = INT64_MAX;

  // What one search found.
  struct Result {
    bool solved = false;
    // Shared, not copied: answers for large counts are large.
    std::shared_ptr<const std::vector<std::string>> answer;
    RulePtr rule;  // the rule found
    // True when some budget in the search ran low enough to refuse or to narrow a rule, so
    // that a larger budget might find otherwise. A result without it holds for every larger
    // budget as well.
    bool limited = false;
    // For a failure: the counts it holds for. Something in the search may have failed for a
    // reason that depends on the answer count (an answer too large, a continued term that
    // makes no sense for the rule); the failure then holds for every count from countFrom on,
    // or only for its own count (kThisCountOnly). kEveryCount: nothing depended on the count.
    int64_t countFrom = kEveryCount;
  };

  // The shape test of the search's whole roster (PatternSolver::RosterMayFit): false only when
  // no roster solver with this budget could continue these terms. The memory asks it for the
  // lists it has not settled yet; it is passed in, so that the memory knows no solver.
  using RosterTest = bool (*)(const TermList& terms, int32_t budget, ShapeTest& test);

  // On by default; building with RAVLO_PLAIN_SEARCH defined starts it off.
  explicit SearchCache(RosterTest rosterTest);
  // Off runs the plain search (for comparisons).
  SearchCache(RosterTest rosterTest, bool enabled);
  ~SearchCache();
  SearchCache(const SearchCache&) = delete;
  SearchCache& operator=(const SearchCache&) = delete;

  void SetEnabled(bool enabled);
  bool Enabled() const;
  // Forgets every result.
  void Clear();
  // Forgets every result and the work done: a new top-level search starts, whose roster has
  // at most the given budget (at its deepest level).
  void StartSearch(int32_t deepestBudget = kLargestBudget);

  // True, with result filled, when this search has been remembered (at this budget, or at a
  // smaller one that it did not limit). A failure that no answer count limited is remembered
  // for every answer count.
  bool Find(const std::vector<std::string>& pattern, int32_t answerCount, int32_t budget,
            Result& result);
  // Remembers a finished search. The memory is bounded: when it grows past its cap it is
  // emptied and starts again.
  void Store(const std::vector<std::string>& pattern, int32_t answerCount, int32_t budget,
             const Result& result);
  // The shape test (see shape_conditions.h): false only when a search of these terms whose roster
  // has this budget cannot succeed, whatever its answer count; limited tells whether a larger
  // budget might change that. What it proves is remembered, and a list is tested further only
  // when a larger budget is asked. Always true when the memory is off.
  bool MayFind(const std::vector<std::string>& pattern, int32_t budget, bool& limited);
  // For a roster solver with this budget that would search these terms in a nested search:
  // false when that search cannot succeed, noting a budget limit as the search would.
  bool MaySearch(const std::vector<std::string>& pattern, int32_t rosterBudget);
  // False only when no search of these terms can succeed, whatever its budget up to
  // kLargestBudget and answer count.
  bool MayEverSolve(const std::vector<std::string>& pattern);
  // The least roster budget at which the shape test lets a search of these terms through
  // (a lower bound of the level that solves them); INT32_MAX when MayEverSolve is false.
  int32_t LeastBudget(const std::vector<std::string>& pattern);
  // Above every budget a search meets (the top level starts with 40).
  static constexpr int32_t kLargestBudget = 64;

  // The shape test this memory answers, for asking a single rule's test directly.
  ShapeTest& Shapes();

  // The number of term lists remembered now.
  size_t Size() const;

  // Work is counted in characters of the term lists that rosters and shape tests look at,
  // and in terms of the answers built (and handed out of the memory). Past the limit the
  // search is abandoned and counts as given up, neither solved nor proven unsolvable. A
  // release build does some fifteen million units a second, so the bound stops a search
  // after some fifteen seconds. The slowest known task of ten terms of twenty characters
  // counts three million units (five million when asked for 10000 terms; eighty million to
  // find that no rule gives 100000), the natural families up to a hundred characters twenty
  // million.
  static constexpr int64_t kDefaultWorkLimit = int64_t{256} << 20;
  void SetWorkLimit(int64_t limit);
  void CountWork(int64_t units);
  void ResetWork();
  bool Exhausted() const;
  int64_t Work() const;

  // A time limit beside the bound on work, for library callers; none by default (null). The
  // clock is read at every kClockEvery units of counted work and whenever DeadlinePassed is
  // asked. Once it has passed, the search is abandoned as at the bound on work (Exhausted),
  // and TimedOut tells the two apart. REQUIRES: the deadline outlives the searches made here.
  void SetDeadline(const engine::Deadline* deadline);
  // Reads the clock now (levels ask before they start); true once the deadline has passed.
  bool DeadlinePassed();
  bool TimedOut() const;
  // About a quarter of a millisecond of search between readings of the clock; a reading costs
  // some tens of nanoseconds.
  static constexpr int64_t kClockEvery = int64_t{1} << 12;

  // Whether a budget has limited the search running now: a search notes it, and a search
  // saves and restores the outer search's mark around its own.
  void NoteBudgetLimit() { budgetLimited = true; }
  bool ExchangeBudgetLimit(bool value) {
    const bool old = budgetLimited;
    budgetLimited = value;
    return old;
  }
  // Whether the answer count has limited the search running now, kept alike as the counts
  // from which its failures hold (see Result::countFrom): a solver notes it where it fails or
  // moves on for a reason that depends on the count it was asked for. NoteCountLimitFrom: the
  // reason holds for every count from count on (a continued term that is wrong stays wrong
  // when more terms are asked for, as long as the terms come from a numeric rule).
  void NoteCountLimit() { countFrom = kThisCountOnly; }
  void NoteCountLimitFrom(int64_t count) { countFrom = std::max(countFrom, count); }
  int64_t ExchangeCountLimit(int64_t value) {
    const int64_t old = countFrom;
    countFrom = value;
    return old;
  }

  struct State;  // the table, the shape test's storage and the work count

  // Everything remembered of one term list, found once for all that a search asks of it (the
  // plain lookups above each encode the terms anew).
  class Lookup {
   public:
    // REQUIRES: memory and pattern outlive the lookup, and pattern does not change meanwhile.
    Lookup(SearchCache& memory, const std::vector<std::string>& pattern);
    bool Find(int32_t answerCount, int32_t budget, Result& result);
    bool MayFind(int32_t budget, bool& limited);
    void Store(int32_t answerCount, int32_t budget, const Result& result);

    struct Entry;  // the memory's own record of the terms

   private:
    // The memory's entry for the terms, made on first use; null when the memory is off.
    Entry* Get();

    State& memory;
    const std::vector<std::string>& pattern;
    uint64_t hash = 0;
    bool hashed = false;  // hash holds the hash of the terms
    Entry* entry = nullptr;
    uint64_t generation = 0;  // of the memory when entry was found
  };

 private:
  std::unique_ptr<State> state;
  bool budgetLimited = false;
  int64_t countFrom = kEveryCount;
};

}  // namespace ravlo

#endif  // RAVLO_SEARCH_CACHE_H
