// Continues sequences whose terms are built from runs of repeated characters, such as a, aa,
// aaa or xxy, xxxyy, xxxxyyy. Every term is run-length encoded into a trimmed term (one
// character per run) and a count string (one count letter, 65 + run length, per run); both
// sequences are continued by nested searches and the pairs expanded back into terms.
#ifndef RAVLO_TRIM_SOLVER_H
#define RAVLO_TRIM_SOLVER_H

#include <string>
#include <string_view>

#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class TrimSolver : public SolverStringBase {
 public:
  ~TrimSolver() override;
  // Description "(trim)[" + rule of the trimmed terms + " / " + rule of the counts + "]".
  bool Solve() override;
  // Encodes source into trimmed (one character per run) and counts (65 + run length per run);
  // both are replaced. An empty source encodes as one run of length 0 of a blank.
  static void TrimString(const std::string& source, std::string& trimmed, std::string& counts);
  // Writes every trimmed character as many times as its count letter (a signed byte minus 65)
  // says, none for 0 or less, into expanded. False, with expanded untouched, when trimmed and
  // counts differ in length.
  static bool ExpandString(const std::string& trimmed, std::string& expanded,
                           const std::string& counts);
  // TrimString, then true only when the counts expand back to the term: a run of 63 or more
  // equal characters has no count letter.
  static bool TrimTerm(std::string_view term, std::string& trimmed, std::string& counts);
  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);
};

}  // namespace ravlo

#endif  // RAVLO_TRIM_SOLVER_H
