// Continues sequences in which every later term is a piece cut out of the first term, where the
// place and the length of the cut follow numeric rules: abcdefgh, bcdefgh, cdefgh continues
// defgh, efgh.
#ifndef RAVLO_CUTSOLVER_H
#define RAVLO_CUTSOLVER_H

#include "solverbase.h"

class CutSolver : public SolverStringBase {
 public:
  ~CutSolver() override;
  // One attempt on the terms as given, then one on the mirrored terms. Description "(cut)"
  // followed by the rule of the lengths. Leaves the pattern mirrored when the forward attempt
  // failed.
  bool Solve() override;
  // One attempt on the current pattern.
  bool SolveCut();
};

#endif  // RAVLO_CUTSOLVER_H
