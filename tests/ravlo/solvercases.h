// Table rows for the per-solver tests: a sequence a solver continues, with its answer and rule,
// and one it refuses. Each solver is driven the same way: a fresh one, a budget, the pattern,
// then Solve().
#ifndef RAVLO_TESTS_SOLVERCASES_H
#define RAVLO_TESTS_SOLVERCASES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
}

#endif  // RAVLO_TESTS_SOLVERCASES_H
