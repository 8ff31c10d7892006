// Continues sequences that repeat a fixed cycle of whole terms, such as a, b, a, b, a.
#ifndef RAVLO_SIMPLE_REPEATING_SOLVER_H
#define RAVLO_SIMPLE_REPEATING_SOLVER_H

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class SimpleRepeatingSolver : public SolverStringBase {
 public:
  ~SimpleRepeatingSolver() override;
  // Tries the cycle lengths 2 to n / 2 + 1 (below n); description "(srep:p/n)".
  bool Solve() override;
  // True when every term equals the term step places after it, wherever that term exists.
  bool TrySteps(int32_t step);
  // The cycle lengths tried on n terms: 2 up to, not including, this.
  static int64_t CycleLimit(int64_t n) { return std::min(n / 2 + 2, n); }
  // True when every term equals the term step places after it, wherever that term exists.
  template <class Terms>
  static bool Cycles(const Terms& terms, int64_t step) {
    const int64_t n = static_cast<int64_t>(terms.size());
    if (step >= n || step < 1) return false;  // no cycle of length 0 or less
    for (int64_t k = 0; k + step < n; ++k) {
      if (std::string_view(terms[k]) != std::string_view(terms[k + step])) return false;
    }
    return true;
  }
  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);
};

}  // namespace ravlo

#endif  // RAVLO_SIMPLE_REPEATING_SOLVER_H
