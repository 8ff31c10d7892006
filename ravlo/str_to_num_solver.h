// The first solver of the roster: when every term is a whole number, converts the terms to
// integers, lets a NumericSolver find the arithmetic rule, and writes the continuation back as
// plain decimal terms. Its description is that of the numeric rule, with no tag of its own.
#ifndef RAVLO_STR_TO_NUM_SOLVER_H
#define RAVLO_STR_TO_NUM_SOLVER_H

#include <cstdint>
#include <string>
#include <string_view>

#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class StrToNumSolver : public SolverStringBase {
 public:
  ~StrToNumSolver() override;
  bool Solve() override;

  // True when the whole term is one 32-bit signed decimal number: leading white space, an
  // optional sign, at least one digit, nothing after. Values outside the range do not convert.
  static bool ToNumber(std::string_view term, int32_t& value);
  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);
};

}  // namespace ravlo

#endif  // RAVLO_STR_TO_NUM_SOLVER_H
