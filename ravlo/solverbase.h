// The solver class family: every solver of ravlo is driven the same way. Create it, give it a
// budget (SetMaxIteration) when 40 will not do, a sequence (SetPattern), call Solve(), and only
// when Solve() returned true read GetAnswer() and SolveString().
#ifndef RAVLO_SOLVERBASE_H
#define RAVLO_SOLVERBASE_H

#include <cstdint>
#include <string>
#include <vector>

// What every solver shares: how many terms are wanted, the search budget, and the description
// of the rule found.
class SolverBase {
 public:
  SolverBase() = default;
  // Solvers own nested solvers and are used through base pointers; a copy would be meaningless.
  SolverBase(const SolverBase&) = delete;
  SolverBase& operator=(const SolverBase&) = delete;
  virtual ~SolverBase();

  // True when a rule was found; then the answer holds exactly answerCount terms.
  virtual bool Solve() = 0;

  // Stored unchanged: zero and negative budgets are allowed and make most solvers refuse.
  void SetMaxIteration(int32_t value) { maxIteration = value; }
  int32_t MaxIteration() const { return maxIteration; }
  // REQUIRES: the last Solve() returned true.
  std::string SolveString() const { return solveString; }

 protected:
  int32_t answerCount = 0;   // wanted terms; meaningful after SetPattern
  int32_t maxIteration = 40;  // search budget
  std::string solveString;    // description of the rule found
};

// A solver over lists of 32-bit integers.
class SolverIntBase : public SolverBase {
 public:
  ~SolverIntBase() override;
  // Replaces the pattern and the answer count; leaves answer and description alone.
  virtual void SetPattern(const std::vector<int32_t>& list, int32_t count);
  // Replaces the whole content of list with the answer.
  virtual void GetAnswer(std::vector<int32_t>& list) const;

 protected:
  std::vector<int32_t> pattern;
  std::vector<int32_t> answer;
};

// A solver over term lists.
class SolverStringBase : public SolverBase {
 public:
  ~SolverStringBase() override;
  // Replaces the pattern and the answer count; leaves answer and description alone.
  virtual void SetPattern(const std::vector<std::string>& list, int32_t count);
  // Replaces the whole content of list with the answer.
  virtual void GetAnswer(std::vector<std::string>& list) const;

 protected:
  std::vector<std::string> pattern;
  std::vector<std::string> answer;
};

#endif  // RAVLO_SOLVERBASE_H
