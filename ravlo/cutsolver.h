// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_CUTSOLVER_H
#define RAVLO_CUTSOLVER_H

#include "solverbase.h"

class CutSolver : public SolverStringBase {
 public:
  ~CutSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_CUTSOLVER_H
