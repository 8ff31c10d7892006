// Continues sequences whose terms grow at both ends at once around the first term, such as
// 3, 234, 12345: the left halves and the right halves (which overlap in a middle piece as long
// as the first term) are continued separately by an AdditionalSolver and joined again.
#ifndef RAVLO_SYMMETRIC_ADD_SOLVER_H
#define RAVLO_SYMMETRIC_ADD_SOLVER_H

#include <cstdint>
#include <string>
#include <vector>

#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class SymmetricAddSolver : public SolverStringBase {
 public:
  ~SymmetricAddSolver() override;
  // Description "(sym)[" + rule of the right halves + "][" + rule of the left halves + "]".
  bool Solve() override;
  // Appends left answer k joined with right answer k (without its first coreLength characters)
  // to the answer; false when the lists differ in length or the overlaps disagree.
  // The length of the halves of a term of this length around a core of coreLength
  // characters; 0 when the term does not grow the core by an even number, at least two.
  static size_t HalfLength(size_t length, size_t coreLength) {
    if (length < coreLength + 2 || (length - coreLength) % 2 != 0) return 0;
    return coreLength + (length - coreLength) / 2;
  }
  bool CombineResults(const std::vector<std::string>& left, const std::vector<std::string>& right,
                      int32_t coreLength);
  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);
};

}  // namespace ravlo

#endif  // RAVLO_SYMMETRIC_ADD_SOLVER_H
