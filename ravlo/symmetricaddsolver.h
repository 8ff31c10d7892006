// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_SYMMETRICADDSOLVER_H
#define RAVLO_SYMMETRICADDSOLVER_H

#include "solverbase.h"

class SymmetricAddSolver : public SolverStringBase {
 public:
  ~SymmetricAddSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_SYMMETRICADDSOLVER_H
