// Continues sequences in which every term repeats the one before and adds the same number of
// characters (one to five) at its end, or, failing that, at its front: 1, 12, 123 continues
// 1234, 12345. The characters of the last term are continued by a nested search.
#ifndef RAVLO_ADDITIONALSOLVER_H
#define RAVLO_ADDITIONALSOLVER_H

#include <cstdint>

#include "solverbase.h"

class AdditionalSolver : public SolverStringBase {
 public:
  ~AdditionalSolver() override;
  // Tries the steps 1 to 5 on the terms as given, then on the mirrored terms. Description
  // "(adding)" followed by the rule of the characters. Leaves the pattern mirrored when the
  // forward attempt failed.
  bool Solve() override;
  // One attempt with step a on the current pattern.
  bool SolveAdditional(int32_t a);
};

#endif  // RAVLO_ADDITIONALSOLVER_H
