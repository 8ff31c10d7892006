// Continues sequences in which every term repeats the one before and adds the same number of
// characters (one to five) at its end, or, failing that, at its front: 1, 12, 123 continues
// 1234, 12345. The characters of the last term are continued by a nested search.
#ifndef RAVLO_ADDITIONAL_SOLVER_H
#define RAVLO_ADDITIONAL_SOLVER_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class AdditionalSolver : public SolverStringBase {
 public:
  ~AdditionalSolver() override;
  // Tries the steps 1 to 5 on the terms as given, then on the mirrored terms. Description
  // "(adding)" followed by the rule of the characters. Leaves the pattern as given.
  bool Solve() override;
  // One attempt with step a on the current pattern.
  bool SolveAdditional(int32_t a);

  // The steps tried: each term is 1 to kMaxStep characters longer than the one before.
  static constexpr int32_t kMaxStep = 5;
  // True when term i is a * i characters longer than the first and repeats the term before it
  // at its front (or, with atEnd, at its end, as the mirrored terms see it).
  template <class Terms>
  static bool Grows(const Terms& terms, size_t a, bool atEnd) {
    const size_t n = terms.size();
    if (n == 0) return false;
    const size_t first = std::string_view(terms[0]).size();
    for (size_t i = 0; i < n; ++i) {
      if (std::string_view(terms[i]).size() != first + a * i) return false;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
      const std::string_view shorter = terms[i];
      const std::string_view longer = terms[i + 1];
      const size_t at = atEnd ? longer.size() - shorter.size() : 0;
      if (longer.substr(at, shorter.size()) != shorter) return false;
    }
    return true;
  }
  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);

 private:
  bool mirrored = false;  // the attempt running reads the terms mirrored
};

}  // namespace ravlo

#endif  // RAVLO_ADDITIONAL_SOLVER_H
