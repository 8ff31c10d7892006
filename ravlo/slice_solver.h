// Continues sequences whose terms are made of equal-width slices, where the number of slices
// per term follows one rule and the slices, read one after another, follow another: ab, abab,
// ababab is 1, 2, 3 slices of ab.
#ifndef RAVLO_SLICE_SOLVER_H
#define RAVLO_SLICE_SOLVER_H

#include <cstdint>

#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class SliceSolver : public SolverStringBase {
 public:
  ~SliceSolver() override;
  // Tries the widths from the length of the shortest term down to 1. Description
  // "(slice:w)" followed by the rule of the slices.
  bool Solve() override;
  // One attempt with the given slice width.
  bool SliceSolve(int32_t width);
  // Slice counts are written as one letter, 65 + count; counts up to this stay below 128.
  static constexpr int32_t kMaxSliceCount = 62;
  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);
};

}  // namespace ravlo

#endif  // RAVLO_SLICE_SOLVER_H
