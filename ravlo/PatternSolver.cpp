#include "PatternSolver.h"

#include <algorithm>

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
}  // namespace

PatternSolver::PatternSolver() = default;

PatternSolver::~PatternSolver() { DeleteSolvers(); }

void PatternSolver::AddSolver(std::unique_ptr<SolverStringBase> solver, int32_t level) {
  solver->SetMaxIteration(std::min(level, maxIteration - 1));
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
  SearchCache::Result remembered;
  if (SearchCache::Find(pattern, answerCount, budget, remembered)) {
    if (remembered.solved) {
      answer = std::move(remembered.answer);
      solveString = std::move(remembered.description);
    }
    return remembered.solved;
  }
  const bool solved = TryRoster(level);
  remembered.solved = solved;
  if (solved) {
    remembered.answer = answer;
    remembered.description = solveString;
  }
  SearchCache::Store(pattern, answerCount, budget, remembered);
  return solved;
}

bool PatternSolver::TryRoster(int32_t level) {
  // A fresh roster per level: nothing of a failed level leaks on.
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
  SearchCache::Clear();
  for (int32_t level = 2; level <= std::min(kLevelCap, maxIteration); ++level) {
    if (TryLevel(level)) return true;
  }
  return false;
}

bool PatternSolver::Solve() {
  if (!Searchable()) return false;
  answer.clear();
  return TryLevel(maxIteration - 1);
}
