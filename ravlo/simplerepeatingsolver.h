// Placeholder: refuses every pattern until its rule is built.
#ifndef RAVLO_SIMPLEREPEATINGSOLVER_H
#define RAVLO_SIMPLEREPEATINGSOLVER_H

#include "solverbase.h"

class SimpleRepeatingSolver : public SolverStringBase {
 public:
  ~SimpleRepeatingSolver() override;
  bool Solve() override;
};

#endif  // RAVLO_SIMPLEREPEATINGSOLVER_H
