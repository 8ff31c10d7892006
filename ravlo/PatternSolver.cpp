#include "PatternSolver.h"

#include <algorithm>

#include "additionalsolver.h"
#include "alphasolver.h"
#include "cutsolver.h"
#include "repeatingsolver.h"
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
  // A fresh roster per level: nothing of a failed level leaks on.
  CreateSolvers(level);
  for (const auto& solver : solvers) {
    solver->SetPattern(pattern, answerCount);
    if (solver->Solve()) {
      solver->GetAnswer(answer);
      solveString = solver->SolveString();
      DeleteSolvers();
      return true;
    }
  }
  DeleteSolvers();
  return false;
}

bool PatternSolver::IterativeSolve() {
  answer.clear();
  if (maxIteration < 1 || pattern.size() < 3) return false;
  for (int32_t level = 2; level <= std::min(kLevelCap, maxIteration); ++level) {
    if (TryLevel(level)) return true;
  }
  return false;
}

bool PatternSolver::Solve() {
  if (maxIteration < 1 || pattern.size() < 3) return false;
  answer.clear();
  return TryLevel(maxIteration - 1);
}
