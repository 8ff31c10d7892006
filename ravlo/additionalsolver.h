// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_ADDITIONALSOLVER_H
#define RAVLO_ADDITIONALSOLVER_H

#include "solverbase.h"

class AdditionalSolver : public SolverStringBase {
 public:
  ~AdditionalSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_ADDITIONALSOLVER_H
