// Continues sequences whose terms grow at both ends at once around the first term, such as
// 3, 234, 12345: the left halves and the right halves (which overlap in a middle piece as long
// as the first term) are continued separately by an AdditionalSolver and joined again.
#ifndef RAVLO_SYMMETRICADDSOLVER_H
#define RAVLO_SYMMETRICADDSOLVER_H

#include <cstdint>
#include <string>
#include <vector>

#include "solverbase.h"

class SymmetricAddSolver : public SolverStringBase {
 public:
  ~SymmetricAddSolver() override;
  // Description "(sym)[" + rule of the right halves + "][" + rule of the left halves + "]".
  bool Solve() override;
  // Appends left answer k joined with right answer k (without its first coreLength characters)
  // to the answer; false when the lists differ in length or the overlaps disagree.
  bool CombineResults(const std::vector<std::string>& left, const std::vector<std::string>& right,
                      int32_t coreLength);
};

#endif  // RAVLO_SYMMETRICADDSOLVER_H
