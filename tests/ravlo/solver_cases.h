// Table rows for the per-solver tests: a sequence a solver continues, with its answer and rule,
// and one it refuses. Each solver is driven the same way: a fresh one, a budget, the pattern,
// then Solve().
#ifndef TESTS_RAVLO_SOLVER_CASES_H
#define TESTS_RAVLO_SOLVER_CASES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pattern_solver.h"
#include "search_cache.h"
#include "shape_conditions.h"

namespace ravlo {

using Terms = std::vector<std::string>;

// A sequence the solver continues: count wanted terms, the answer and the description of the
// rule found.
struct SolvedCase {
  Terms pattern;
  int32_t count;
  Terms answer;
  const char* rule;
};

// A sequence the solver refuses, asked for count terms with the given budget.
struct RefusedCase {
  Terms pattern;
  int32_t count;
  int32_t budget;
};

// What a solver gave.
struct SolverOutcome {
  bool solved = false;
  Terms answer;
  std::string rule;
};

template <typename Solver>
SolverOutcome SolveWith(SearchCache& memory, const Terms& pattern, int32_t count, int32_t budget) {
  Solver solver;
  solver.ShareMemory(&memory);
  solver.SetMaxIteration(budget);
  solver.SetPattern(pattern, count);
  SolverOutcome outcome;
  outcome.solved = solver.Solve();
  if (outcome.solved) {
    solver.GetAnswer(outcome.answer);
    outcome.rule = solver.SolveString();
  }
  return outcome;
}

// The solver gives the same with the search memory as with the plain search, and when it
// solves, its own shape test lets these terms through at this budget.
template <typename Solver>
void ExpectMemoryAgrees(const Terms& pattern, int32_t count, int32_t budget) {
  SearchCache plainMemory(PatternSolver::RosterMayFit, false);
  SearchCache memory(PatternSolver::RosterMayFit, true);
  const SolverOutcome plain = SolveWith<Solver>(plainMemory, pattern, count, budget);
  const SolverOutcome remembered = SolveWith<Solver>(memory, pattern, count, budget);
  EXPECT_EQ(plain.solved, remembered.solved) << "with the search memory";
  EXPECT_EQ(plain.answer, remembered.answer) << "with the search memory";
  EXPECT_EQ(plain.rule, remembered.rule) << "with the search memory";
  if (plain.solved) {
    SearchCache fresh(PatternSolver::RosterMayFit, true);
    TermList terms = fresh.Shapes().NewList();
    for (const std::string& term : pattern) terms.Add(term);
    EXPECT_TRUE(Solver::MayFit(terms, budget, fresh.Shapes()))
        << "the shape test rules out terms its solver continues";
  }
}

// Solves c on a fresh Solver with the given budget and checks the answer (which must replace
// what the list held) and the rule.
template <typename Solver>
void ExpectSolves(const SolvedCase& c, int32_t budget) {
  SCOPED_TRACE(testing::PrintToString(c.pattern));
  Solver solver;
  solver.SetMaxIteration(budget);
  solver.SetPattern(c.pattern, c.count);
  ASSERT_TRUE(solver.Solve());
  Terms answer = {"stale"};
  solver.GetAnswer(answer);
  EXPECT_EQ(c.answer, answer);
  EXPECT_EQ(c.rule, solver.SolveString());
  ExpectMemoryAgrees<Solver>(c.pattern, c.count, budget);
}

// Checks that a fresh Solver refuses c.
template <typename Solver>
void ExpectRefuses(const RefusedCase& c) {
  SCOPED_TRACE(testing::PrintToString(c.pattern) + " count " + std::to_string(c.count) +
               " budget " + std::to_string(c.budget));
  Solver solver;
  solver.SetMaxIteration(c.budget);
  solver.SetPattern(c.pattern, c.count);
  EXPECT_FALSE(solver.Solve());
  ExpectMemoryAgrees<Solver>(c.pattern, c.count, c.budget);
}

}  // namespace ravlo

#endif  // TESTS_RAVLO_SOLVER_CASES_H
