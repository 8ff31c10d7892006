// One whole pattern search, plain or with its memory, and what it found: the comparison that
// the memory's tests make over tables, examples and generated tasks.
#ifndef TESTS_RAVLO_SEARCH_OUTCOME_H
#define TESTS_RAVLO_SEARCH_OUTCOME_H

#include <cstdint>
#include <string>
#include <vector>

#include "pattern_solver.h"
#include "search_cache.h"

namespace ravlo {

using Terms = std::vector<std::string>;

struct Outcome {
  bool solved = false;
  bool gaveUp = false;
  Terms answer;
  std::string rule;
  bool operator==(const Outcome& o) const {
    return solved == o.solved && gaveUp == o.gaveUp && answer == o.answer && rule == o.rule;
  }
};

// One search of pattern in memory: the iterative search up to budget (every level), or the
// single search at level budget - 1 that nested searches make.
inline Outcome SearchWith(SearchCache& memory, const Terms& pattern, int32_t count, int32_t budget,
                          bool iterative) {
  PatternSolver solver;
  solver.ShareMemory(&memory);
  solver.SetMaxIteration(budget);
  solver.SetPattern(pattern, count);
  Outcome outcome;
  outcome.solved = iterative ? solver.IterativeSolve() : solver.Solve();
  outcome.gaveUp = solver.GaveUp();
  if (outcome.solved) {
    solver.GetAnswer(outcome.answer);
    outcome.rule = solver.SolveString();
  }
  return outcome;
}

// Runs the iterative search up to budget, with the memory on or off.
inline Outcome Search(const Terms& pattern, int32_t count, int32_t budget, bool remember) {
  SearchCache memory(PatternSolver::RosterMayFit, remember);
  return SearchWith(memory, pattern, count, budget, true);
}

// One search of the nested kind in the given memory, as nested searches meet their terms.
inline Outcome SearchIn(SearchCache& memory, const Terms& pattern, int32_t count, int32_t budget) {
  return SearchWith(memory, pattern, count, budget, false);
}

}  // namespace ravlo

#endif  // TESTS_RAVLO_SEARCH_OUTCOME_H
