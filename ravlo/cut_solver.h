// Continues sequences in which every later term is a piece cut out of the first term, where the
// place and the length of the cut follow numeric rules: abcdefgh, bcdefgh, cdefgh continues
// defgh, efgh.
#ifndef RAVLO_CUT_SOLVER_H
#define RAVLO_CUT_SOLVER_H

#include <string>
#include <vector>

#include "numeric_solver.h"
#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class CutSolver : public SolverStringBase {
 public:
  ~CutSolver() override;
  // One attempt on the terms as given, then one on the mirrored terms. Description "(cut)"
  // followed by the rule of the lengths. Leaves the pattern as given.
  bool Solve() override;
  // One attempt on the current pattern.
  bool SolveCut();

  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);

  // Built when asked: the shape test solves without asking for the rule.
  RulePtr Rule() const override;

 private:
  // Fails the attempt; a failure that a larger budget might change is noted in the search.
  bool NoteFailure(bool budgetMayLimit);

  // The number rules of the pieces' starts and lengths.
  NumericSolver starts;
  NumericSolver lengthRule;
  bool mirrored = false;  // the rule found reads the terms mirrored
  // The terms the rule shows, as given; set when Solve succeeds.
  std::vector<std::string> shown;
};

}  // namespace ravlo

#endif  // RAVLO_CUT_SOLVER_H
