// The solver class family: every solver of ravlo is driven the same way. Create it, give it a
// budget (SetMaxIteration) when 40 will not do, a sequence (SetPattern), call Solve(), and only
// when Solve() returned true read GetAnswer() and Rule() (or its tags, SolveString()).
#ifndef RAVLO_SOLVER_BASE_H
#define RAVLO_SOLVER_BASE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "rule.h"
#include "search_limits.h"

namespace ravlo {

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
  // The rule found, as data. REQUIRES: the last Solve() returned true.
  virtual RulePtr Rule() const { return rule; }
  // The rule's tag text. REQUIRES: the last Solve() returned true.
  std::string SolveString() const;

 protected:
  int32_t answerCount = 0;    // wanted terms; meaningful after SetPattern
  int32_t maxIteration = 40;  // search budget
  RulePtr rule;               // the rule found
};

// A solver over lists of 32-bit integers.
class SolverIntBase : public SolverBase {
 public:
  ~SolverIntBase() override;
  // Replaces the pattern and the answer count; leaves answer and description alone.
  virtual void SetPattern(const std::vector<int32_t>& list, int32_t count);
  // The same, taking the numbers over instead of copying them.
  void SetPattern(std::vector<int32_t>&& list, int32_t count);
  // Replaces the whole content of list with the answer.
  virtual void GetAnswer(std::vector<int32_t>& list) const;

 protected:
  std::vector<int32_t> pattern;
  std::vector<int32_t> answer;
};

class SearchCache;

// A solver over term lists.
class SolverStringBase : public SolverBase {
 public:
  ~SolverStringBase() override;
  // Replaces the pattern and the answer count; leaves answer and description alone.
  virtual void SetPattern(const std::vector<std::string>& list, int32_t count);
  // The same, taking the terms over instead of copying them.
  void SetPattern(std::vector<std::string>&& list, int32_t count);
  // Gives the terms back, leaving the solver without any: a caller that handed its terms
  // over for one search takes them back this way rather than copying them for each solver.
  void TakePattern(std::vector<std::string>& list) { list = std::move(pattern); }
  // Replaces the whole content of list with the answer.
  virtual void GetAnswer(std::vector<std::string>& list) const;
  // The memory of the search tree this solver works in; the solver hands it on to the nested
  // searches it starts. Null (the default) lets a search start a tree of its own.
  // REQUIRES: memory outlives every search this solver makes with it.
  void ShareMemory(SearchCache* memory) { searchMemory = memory; }
  SearchCache* SharedMemory() const { return searchMemory; }
  // Notes in the memory that this solver fails, or moves on to its next alternative, for a
  // reason that depends on the answer count it was asked for; a failure without such a note
  // holds for every count. Returns false.
  bool CountFailure() const;
  // The same for a reason that holds for every count from count on.
  bool CountFailureFrom(int64_t count) const;

 protected:
  // For a solver about to search several term lists for many terms each: false when a nested
  // search of these terms at this budget fails for every answer count, told by asking it for
  // a few terms (cheap, and remembered); the solver then skips the searches of its other
  // lists, whose answers might be large. Always true for a small count of its own, and with
  // no memory or the memory off (the plain search asks nothing twice).
  template <class Solver>
  bool MaySolveAnyCount(const std::vector<std::string>& terms, int32_t budget) const {
    if (!ProbesCount()) return true;
    const std::unique_ptr<SolverStringBase> few = NewProbe<Solver>();
    few->SetMaxIteration(budget);
    return Probe(*few, terms, kFewTerms) != kFailsForEveryCount;
  }
  // As MaySolveAnyCount, for a list the solver will search for count terms. A list that fails
  // for the few terms only is searched for count terms at once (the solver then finds that
  // search remembered): when it fails, the searches of the other lists are spared too.
  template <class Solver>
  bool MaySolve(const std::vector<std::string>& terms, int32_t budget, int32_t count) const {
    if (!ProbesCount()) return true;
    const std::unique_ptr<SolverStringBase> few = NewProbe<Solver>();
    few->SetMaxIteration(budget);
    const ProbeResult result = Probe(*few, terms, kFewTerms);
    if (result != kFailsForThisCount) return result == kSolves;
    const std::unique_ptr<SolverStringBase> wanted = NewProbe<Solver>();
    wanted->SetMaxIteration(budget);
    return Probe(*wanted, terms, count, true) == kSolves;
  }
  // A fresh solver of the class a probe asks. The nested search's class (NestedSearch) is
  // abstract: the search that implements it makes one (Create).
  template <class Solver>
  static std::unique_ptr<SolverStringBase> NewProbe() {
    if constexpr (std::is_abstract_v<Solver>) {
      return Solver::Create();
    } else {
      return std::make_unique<Solver>();
    }
  }
  // Answer counts above this make the two ask.
  static constexpr int32_t kProbedCount = 32;
  // The few terms MaySolve asks for first.
  static constexpr int32_t kFewTerms = 3;

 private:
  enum ProbeResult { kSolves, kFailsForEveryCount, kFailsForThisCount };
  bool ProbesCount() const;
  // Runs probe, a fresh solver with its budget, on the terms for count terms. Its budget and
  // count marks are the outer search's only when it fails for every count, or when it fails
  // and noteFailure is set.
  ProbeResult Probe(SolverStringBase& probe, const std::vector<std::string>& terms, int32_t count,
                    bool noteFailure = false) const;

 protected:
  std::vector<std::string> pattern;
  std::vector<std::string> answer;
  SearchCache* searchMemory = nullptr;  // not owned
};

}  // namespace ravlo

#endif  // RAVLO_SOLVER_BASE_H
