// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_TRIMSOLVER_H
#define RAVLO_TRIMSOLVER_H

#include "solverbase.h"

class TrimSolver : public SolverStringBase {
 public:
  ~TrimSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_TRIMSOLVER_H
