// Continues sequences of single capital letters or digits by treating each character as a
// number (its code minus 65) and letting a NumericSolver find the arithmetic rule.
#ifndef RAVLO_ALPHASOLVER_H
#define RAVLO_ALPHASOLVER_H

#include "solverbase.h"

class AlphaSolver : public SolverStringBase {
 public:
  ~AlphaSolver() override;
  // True when every term is one capital letter or digit, a numeric rule fits their values and
  // every continued value maps back to a capital letter or digit. Description "(alph)" followed
  // by the numeric rule.
  bool Solve() override;
};

#endif  // RAVLO_ALPHASOLVER_H
