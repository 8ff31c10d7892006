// Continues interleaved sequences: for a step s the terms at positions c, c + s, c + 2s, ...
// form class c, and every class is continued by a nested search of its own. 1, a, 2, b, 3, c
// is 1, 2, 3 interleaved with a, b, c.
#ifndef RAVLO_REPEATING_SOLVER_H
#define RAVLO_REPEATING_SOLVER_H

#include <cstdint>

#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class RepeatingSolver : public SolverStringBase {
 public:
  ~RepeatingSolver() override;
  // Tries the steps 2 to (n + 1) / 2 - 1 in increasing order. Description
  // "(rep:s)[" + rule of class 0 + " " + ... + rule of class s-1 + " " + "]".
  bool Solve() override;
  // One attempt with the given step.
  bool TrySteps(int32_t step);
  // The steps tried on n terms: 2 up to, not including, this.
  static int32_t StepLimit(int32_t n) { return (n + 1) / 2; }
  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);
};

}  // namespace ravlo

#endif  // RAVLO_REPEATING_SOLVER_H
