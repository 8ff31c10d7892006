// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_STRTONUMSOLVER_H
#define RAVLO_STRTONUMSOLVER_H

#include "solverbase.h"

class StrToNumSolver : public SolverStringBase {
 public:
  ~StrToNumSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_STRTONUMSOLVER_H
