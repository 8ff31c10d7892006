// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_ALPHASOLVER_H
#define RAVLO_ALPHASOLVER_H

#include "solverbase.h"

class AlphaSolver : public SolverStringBase {
 public:
  ~AlphaSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_ALPHASOLVER_H
