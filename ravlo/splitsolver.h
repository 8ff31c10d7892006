// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_SPLITSOLVER_H
#define RAVLO_SPLITSOLVER_H

#include "solverbase.h"

class SplitSolver : public SolverStringBase {
 public:
  ~SplitSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_SPLITSOLVER_H
