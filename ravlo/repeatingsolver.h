// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_REPEATINGSOLVER_H
#define RAVLO_REPEATINGSOLVER_H

#include "solverbase.h"

class RepeatingSolver : public SolverStringBase {
 public:
  ~RepeatingSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_REPEATINGSOLVER_H
