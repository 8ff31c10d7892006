// Finds a rule for a term list by trying a fixed roster of pattern solvers under a search
// budget. The console driver runs the whole iterative deepening (IterativeSolve); pattern
// solvers that reduce a puzzle to another sequence run one nested search (Solve) at a lower
// budget, which they know only as a NestedSearch (nested_search.h).
#ifndef RAVLO_PATTERN_SOLVER_H
#define RAVLO_PATTERN_SOLVER_H

#include <cstdint>
#include <memory>
#include <vector>

#include "nested_search.h"
#include "search_cache.h"
#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class PatternSolver : public NestedSearch {
 public:
  PatternSolver();
  ~PatternSolver() override;

  // The deepest level the top-level search tries (search_limits.h).
  static constexpr int32_t kLevelCap = ravlo::kLevelCap;

  // The top-level search: levels 2, 3, ... up to the smaller of 32 and maxIteration. Both
  // searches refuse (return false) fewer than three terms, a budget below 1, and tasks beyond
  // the search limits of search_limits.h (too many terms, too long a term, too many wanted).
  bool IterativeSolve();
  // False when every search refuses terms of this many and this long, whatever its budget and
  // answer count (the search limits of search_limits.h).
  static bool TermsFit(size_t termCount, size_t longestTerm) {
    return ravlo::TermsFit(termCount, longestTerm);
  }
  // One search at the single level maxIteration - 1; used for nested searches.
  bool Solve() override;
  void GetAnswer(std::vector<std::string>& list) const override;
  // Tries the whole roster once at the given level; the roster is gone again on return. A
  // search already made with the same terms, count and roster budget is not made again.
  bool TryLevel(int32_t level);
  // Fills the roster with one fresh solver of each roster class, in roster order.
  void CreateSolvers(int32_t level);
  // Gives one new roster solver its budget and appends it to the roster.
  void AddSolver(std::unique_ptr<SolverStringBase> solver, int32_t level);
  // Deletes every roster solver.
  void DeleteSolvers();
  // The shape test of the whole roster: false only when no roster solver with this budget
  // could continue these terms (each roster class states its own test).
  static bool RosterMayFit(const TermList& terms, int32_t budget, ShapeTest& test);

  // The number of roster classes: a rule the search finds is one choice among them.
  static size_t RosterSize();

  // The roster of the level being tried; empty except while TryLevel runs.
  const std::vector<std::unique_ptr<SolverStringBase>>& Solvers() const { return solvers; }

  // True when the last search was abandoned at the bound on work of its memory: it returned
  // false without deciding whether a rule fits.
  bool GaveUp() const;
  // The memory this search works with: the shared one, or else its own, made on first use.
  SearchCache& Memory();
  // The deepest level that the last top-level search (IterativeSolve) went through without
  // a rule; 1 when it finished none.
  int32_t LastLevel() const { return lastLevel; }

 private:
  // The plain roster run behind TryLevel.
  bool TryRoster(int32_t level);
  // False when the search refuses at once.
  bool Searchable() const;

  std::vector<std::unique_ptr<SolverStringBase>> solvers;  // owned
  // The answer of the last search that succeeded, shared with the memory; null before.
  std::shared_ptr<const std::vector<std::string>> found;
  // The memory of a search tree that this solver starts itself.
  std::unique_ptr<SearchCache> ownMemory;
  int32_t lastLevel = 1;
};

}  // namespace ravlo

#endif  // RAVLO_PATTERN_SOLVER_H
