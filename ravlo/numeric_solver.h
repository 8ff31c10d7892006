// Continues a list of integers by a fixed set of arithmetic rules: a constant difference, a
// constant ratio, a constant divisor, the sum of the two previous terms, and one of those rules
// on the differences of the list. All arithmetic is 32-bit and wraps around.
#ifndef RAVLO_NUMERIC_SOLVER_H
#define RAVLO_NUMERIC_SOLVER_H

#include <memory>

#include "solver_base.h"

namespace ravlo {

class NumericSolver : public SolverIntBase {
 public:
  // From this budget on every rule is tried: a larger one changes nothing. Below 1 none is.
  static constexpr int32_t kFullBudget = 2;
  // The number of rules (a constant difference of 0 is the difference rule).
  static constexpr int32_t kRuleCount = 5;
  NumericSolver();
  ~NumericSolver() override;

  // Tries the rules in the order below; true at the first that fits. Refuses at once with a
  // budget below 1 or fewer than three numbers.
  bool Solve() override;

  // Each rule appends answerCount values to the answer and sets the description only when it
  // fits; on failure it touches neither.
  bool SolveAdditional();  // constant difference: "(add)", or "(add:same)" when it is 0
  bool SolveMultiply();    // constant ratio: "(mul)"
  bool SolveDivision();    // constant divisor: "(div)"
  bool SolveFibo();        // sum of the two previous numbers: "(fib)"
  bool SolveDerivate();    // one of the rules above on the differences: "(der)" + its description

  // The rule found, built when asked (shape tests ask numeric rules often and never for their
  // rule); null before any rule fitted. rosterChoice: the pattern search chose it among its roster,
  // rather than a solver among the number rules. REQUIRES: the last Solve() returned true.
  RulePtr NumberRule(bool rosterChoice) const;
  RulePtr Rule() const override { return NumberRule(false); }

 private:
  // Notes the rule that fitted: its family, its number, and whether its arithmetic wrapped.
  void Found(RuleFamily family, int32_t number, bool wrapped);

  bool found = false;  // a rule has fitted since the last Solve() began
  RuleFamily family = RuleFamily::kAdd;
  int32_t number = 0;
  bool wrappedAround = false;
  std::unique_ptr<NumericSolver> differences;  // the rule of the differences, for kDer
};

}  // namespace ravlo

#endif  // RAVLO_NUMERIC_SOLVER_H
