// Continues sequences of single capital letters or digits by treating each character as a
// number (its code minus 65) and letting a NumericSolver find the arithmetic rule.
#ifndef RAVLO_ALPHA_SOLVER_H
#define RAVLO_ALPHA_SOLVER_H

#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class AlphaSolver : public SolverStringBase {
 public:
  ~AlphaSolver() override;
  // True when every term is one capital letter or digit, a numeric rule fits their values and
  // every continued value maps back to a capital letter or digit. Description "(alph)" followed
  // by the numeric rule.
  bool Solve() override;
  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);
};

}  // namespace ravlo

#endif  // RAVLO_ALPHA_SOLVER_H
