// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_SLICESOLVER_H
#define RAVLO_SLICESOLVER_H

#include "solverbase.h"

class SliceSolver : public SolverStringBase {
 public:
  ~SliceSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_SLICESOLVER_H
