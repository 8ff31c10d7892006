// Continues sequences that repeat a fixed cycle of whole terms, such as a, b, a, b, a.
#ifndef RAVLO_SIMPLEREPEATINGSOLVER_H
#define RAVLO_SIMPLEREPEATINGSOLVER_H

#include <cstdint>

#include "solverbase.h"

class SimpleRepeatingSolver : public SolverStringBase {
 public:
  ~SimpleRepeatingSolver() override;
  // Tries the cycle lengths 2 to n / 2 + 1 (below n); description "(srep:p/n)".
  bool Solve() override;
  // True when every term equals the term step places after it, wherever that term exists.
  bool TrySteps(int32_t step);
};

#endif  // RAVLO_SIMPLEREPEATINGSOLVER_H
