// The pattern search as the roster solvers reach it. A roster solver that derives sequences
// from its terms (the characters of the last term, heads and tails, slices, ...) continues
// each with a nested search of the whole roster. It knows that search only through this class,
// so the solvers need no header of the search that runs them, while the search's recursion
// (search, solver, nested search, solver, ...) stays as it was.
#ifndef RAVLO_NESTED_SEARCH_H
#define RAVLO_NESTED_SEARCH_H

#include <memory>

#include "solver_base.h"

namespace ravlo {

// Driven like every solver: give it the memory (ShareMemory), a budget, a sequence, call
// Solve(), and on success take GetAnswer() and Rule().
class NestedSearch : public SolverStringBase {
 public:
  // A fresh search with the default budget. Defined beside the one class that implements
  // this one (PatternSolver, in pattern_solver.cpp), so that choosing the implementation is a
  // matter of linking, not of including.
  static std::unique_ptr<NestedSearch> Create();
};

}  // namespace ravlo

#endif  // RAVLO_NESTED_SEARCH_H
