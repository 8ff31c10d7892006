#include "PatternSolver.h"

#include <algorithm>
#include <climits>

#include "additionalsolver.h"
#include "alphasolver.h"
#include "cutsolver.h"
#include "repeatingsolver.h"
#include "searchcache.h"
#include "simplerepeatingsolver.h"
#include "slicesolver.h"
#include "splitsolver.h"
#include "strtonumsolver.h"
#include "symmetricaddsolver.h"
#include "trimsolver.h"

namespace {
// The deepest level the top-level search tries.
constexpr int32_t kLevelCap = 32;
// The numeric rules are complete from this budget on (below it the rule on differences, or
// everything, is refused).
constexpr int32_t kFullNumericBudget = 2;

// Could every term be read as a number? A loose test: a term that passes may still not be one.
bool MayBeNumbers(const std::vector<std::string>& terms) {
  for (const std::string& term : terms) {
    if (term.find_first_not_of("+-0123456789 \t\n\v\f\r") != std::string::npos) return false;
  }
  return true;
}

// Could the letters-as-numbers rule read every term?
bool MayBeLetters(const std::vector<std::string>& terms) {
  for (const std::string& term : terms) {
    if (term.size() != 1 || term.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == 0)
      return false;
  }
  return true;
}

// Could the terms be pieces of the first term? (Mirroring keeps containment.)
bool MayBePieces(const std::vector<std::string>& terms) {
  for (size_t i = 1; i < terms.size(); ++i) {
    if (terms[0].find(terms[i]) == std::string::npos) return false;
  }
  return true;
}

// Might a roster with this budget find otherwise with a larger one, leaving aside what nested
// searches note for themselves? Every roster solver refuses below 1; the numeric rules get the
// roster's budget (numbers) or one less (letters, pieces) and are complete from 2.
bool BudgetMayLimit(const std::vector<std::string>& terms, int32_t budget) {
  if (budget < 1) return true;
  if (budget < kFullNumericBudget && MayBeNumbers(terms)) return true;
  if (budget - 1 < kFullNumericBudget && (MayBeLetters(terms) || MayBePieces(terms))) return true;
  return false;
}
}  // namespace

PatternSolver::PatternSolver() = default;

SearchCache& PatternSolver::Memory() {
  if (searchMemory == nullptr) {
    if (!ownMemory) ownMemory = std::make_unique<SearchCache>();
    searchMemory = ownMemory.get();
  }
  return *searchMemory;
}

bool PatternSolver::GaveUp() const { return searchMemory != nullptr && searchMemory->Exhausted(); }

PatternSolver::~PatternSolver() { DeleteSolvers(); }

void PatternSolver::AddSolver(std::unique_ptr<SolverStringBase> solver, int32_t level) {
  solver->SetMaxIteration(std::min(level, maxIteration - 1));
  solver->ShareMemory(searchMemory);
  solvers.push_back(std::move(solver));
}

void PatternSolver::CreateSolvers(int32_t level) {
  // The order is a priority: at one level the first solver that succeeds wins.
  AddSolver(std::make_unique<StrToNumSolver>(), level);
  AddSolver(std::make_unique<AlphaSolver>(), level);
  AddSolver(std::make_unique<AdditionalSolver>(), level);
  AddSolver(std::make_unique<CutSolver>(), level);
  AddSolver(std::make_unique<SymmetricAddSolver>(), level);
  AddSolver(std::make_unique<SimpleRepeatingSolver>(), level);
  AddSolver(std::make_unique<TrimSolver>(), level);
  AddSolver(std::make_unique<SplitSolver>(), level);
  AddSolver(std::make_unique<RepeatingSolver>(), level);
  AddSolver(std::make_unique<SliceSolver>(), level);
}

void PatternSolver::DeleteSolvers() { solvers.clear(); }

bool PatternSolver::TryLevel(int32_t level) {
  // The roster's budget is all that the level decides, so it keys the memory of searches.
  const int32_t budget = std::min(level, maxIteration - 1);
  SearchCache& tree = Memory();
  // An abandoned search decides nothing more.
  if (tree.Exhausted()) return false;
  SearchCache::Lookup memory(tree, pattern);
  if (budget < 1) {
    // Every roster solver refuses without a budget; no roster, nothing to remember. Only a
    // larger budget might find something.
    if (memory.MayEverSolve()) tree.NoteBudgetLimit();
    return false;
  }
  SearchCache::Result remembered;
  if (memory.Find(answerCount, budget, remembered)) {
    if (remembered.limited) tree.NoteBudgetLimit();
    if (remembered.solved) {
      answer = std::move(remembered.answer);
      solveString = std::move(remembered.description);
    }
    return remembered.solved;
  }
  // Terms of a shape that no roster solver could continue at any budget, or not at this one:
  // no roster needed.
  const int32_t least = memory.LeastBudget();
  if (least == INT32_MAX) return false;
  if (budget < least) {
    tree.NoteBudgetLimit();  // a larger budget might find something
    return false;
  }
  const bool outerLimited = tree.ExchangeBudgetLimit(false);
  if (BudgetMayLimit(pattern, budget)) tree.NoteBudgetLimit();
  const bool solved = TryRoster(level);
  remembered.limited = tree.ExchangeBudgetLimit(outerLimited);
  if (remembered.limited) tree.NoteBudgetLimit();
  // What an abandoned search found holds for nothing: neither keep nor trust it.
  if (tree.Exhausted()) return false;
  remembered.solved = solved;
  if (solved) {
    remembered.answer = answer;
    remembered.description = solveString;
  }
  memory.Store(answerCount, budget, remembered);
  return solved;
}

bool PatternSolver::TryRoster(int32_t level) {
  // A fresh roster per level: nothing of a failed level leaks on.
  Memory().CountWork(TotalLength(pattern) + static_cast<int64_t>(pattern.size()));
  CreateSolvers(level);
  const size_t wanted = answerCount > 0 ? static_cast<size_t>(answerCount) : 0;
  for (const auto& solver : solvers) {
    solver->SetPattern(pattern, answerCount);
    if (solver->Solve()) {
      std::vector<std::string> found;
      solver->GetAnswer(found);
      // Every solver answers with exactly the terms asked for; this only keeps a faulty one
      // from handing a short answer to a caller that indexes it.
      if (found.size() != wanted) continue;
      answer.swap(found);
      solveString = solver->SolveString();
      DeleteSolvers();
      return true;
    }
  }
  DeleteSolvers();
  return false;
}

bool PatternSolver::Searchable() const {
  if (maxIteration < 1 || pattern.size() < 3) return false;
  if (!AnswerCountFits(answerCount) || pattern.size() > kMaxTerms) return false;
  for (const std::string& term : pattern) {
    if (term.size() > kMaxTermLength) return false;
  }
  return true;
}

bool PatternSolver::IterativeSolve() {
  answer.clear();
  if (!Searchable()) return false;
  // Every task starts with an empty memory, so the memory never outgrows one task.
  SearchCache& tree = Memory();
  tree.StartSearch();
  for (int32_t level = 2; level <= std::min(kLevelCap, maxIteration); ++level) {
    if (TryLevel(level)) return true;
    if (tree.Exhausted()) break;
  }
  return false;
}

bool PatternSolver::Solve() {
  if (maxIteration < 1 && pattern.size() >= 3) {
    Memory().NoteBudgetLimit();  // a larger budget might search
    return false;
  }
  if (!Searchable()) return false;
  answer.clear();
  // A search that nobody handed a memory is a tree of its own: its bound on work starts anew.
  // Its memory stays, as results hold from one search to the next.
  if (searchMemory == nullptr || searchMemory == ownMemory.get()) Memory().ResetWork();
  return TryLevel(maxIteration - 1);
}
