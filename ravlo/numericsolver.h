// Placeholder until the numeric rules are built.
#ifndef RAVLO_NUMERICSOLVER_H
#define RAVLO_NUMERICSOLVER_H

#include "solverbase.h"

class NumericSolver : public SolverIntBase {
 public:
  ~NumericSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_NUMERICSOLVER_H
