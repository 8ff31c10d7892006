// The pattern search: guards, levels and budgets, the roster and its order, and the way a
// solver is reused from one search to the next.
#include "pattern_solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "additional_solver.h"
#include "alpha_solver.h"
#include "cut_solver.h"
#include "repeating_solver.h"
#include "simple_repeating_solver.h"
#include "slice_solver.h"
#include "split_solver.h"
#include "str_to_num_solver.h"
#include "symmetric_add_solver.h"
#include "trim_solver.h"

namespace ravlo {

namespace {

using Terms = std::vector<std::string>;

// A roster stand-in that notes when it is deleted.
class Probe : public SolverStringBase {
 public:
  explicit Probe(bool* deleted) : deleted_(deleted) {}
  ~Probe() override { *deleted_ = true; }
  bool Solve() override { return false; }

 private:
  bool* deleted_;
};

TEST(PatternSolverTest, FreshSolverHasTheDefaultBudget) {
  PatternSolver solver;
  EXPECT_EQ(40, solver.MaxIteration());
  EXPECT_EQ("", solver.SolveString());
  EXPECT_TRUE(solver.Solvers().empty());
}

TEST(PatternSolverTest, GuardsOfBothSearches) {
  struct Case {
    Terms pattern;
    int32_t budget;
    bool iterative;  // IterativeSolve: levels 2 .. min(32, budget)
    bool nested;     // Solve: the single level budget - 1
  };
  const Case cases[] = {
      {{"1", "2"}, 40, false, false},  // fewer than three terms
      {{}, 40, false, false},          //
      {{"1", "2", "3"}, INT32_MIN, false, false},
      {{"1", "2", "3"}, 0, false, false},
      // Budget 1: no level at all for IterativeSolve; level 0 for Solve, whose roster gets 0.
      {{"1", "2", "3"}, 1, false, false},
      // Budget 2: level 2 with roster budget 1, and level 1 alike.
      {{"1", "2", "3"}, 2, true, true},
      {{"1", "2", "3"}, 40, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern) + " budget " + std::to_string(c.budget));
    PatternSolver solver;
    solver.SetMaxIteration(c.budget);
    solver.SetPattern(c.pattern, 2);
    Terms answer;
    EXPECT_EQ(c.iterative, solver.IterativeSolve());
    if (c.iterative) {
      solver.GetAnswer(answer);
      EXPECT_EQ((Terms{"4", "5"}), answer);
      EXPECT_EQ("(add)", solver.SolveString());
    }
    EXPECT_EQ(c.nested, solver.Solve());
    if (c.nested) {
      solver.GetAnswer(answer);
      EXPECT_EQ((Terms{"4", "5"}), answer);
      EXPECT_EQ("(add)", solver.SolveString());
    }
    EXPECT_TRUE(solver.Solvers().empty());
  }
}

// 1, 4, 9, 16 needs the difference rule, which the numeric rules have only from budget 2 on;
// StrToNumSolver passes its roster budget on unreduced. So the rule found shows whether the
// roster got at least 2: with less, no roster solver continues the squares at all.
std::string SquaresRule(PatternSolver& solver, bool iterative) {
  solver.SetPattern({"1", "4", "9", "16"}, 2);
  const bool solved = iterative ? solver.IterativeSolve() : solver.Solve();
  return solved ? solver.SolveString() : "unsolved";
}

TEST(PatternSolverTest, RosterBudgetIsTheSmallerOfLevelAndBudgetLessOne) {
  struct Case {
    int32_t budget;
    const char* iterative;
    const char* nested;
  };
  const Case cases[] = {
      {2, "unsolved", "unsolved"},      // IterativeSolve: level 2, roster min(2, 1); Solve: level 1
      {3, "(der)(add)", "(der)(add)"},  // level 2, roster 2 either way
      {40, "(der)(add)", "(der)(add)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.budget);
    PatternSolver solver;
    solver.SetMaxIteration(c.budget);
    EXPECT_EQ(c.iterative, SquaresRule(solver, true));
    EXPECT_EQ(c.nested, SquaresRule(solver, false));
  }

  PatternSolver solver;
  solver.SetPattern({"1", "4", "9", "16"}, 2);
  ASSERT_TRUE(solver.TryLevel(2));
  EXPECT_EQ("(der)(add)", solver.SolveString());
  Terms answer;
  solver.GetAnswer(answer);
  EXPECT_EQ((Terms{"25", "36"}), answer);
  solver.SetMaxIteration(2);  // a higher level does not raise the roster above budget - 1
  EXPECT_FALSE(solver.TryLevel(5));
}

TEST(PatternSolverTest, AddSolverGivesTheSmallerBudgetAndDeleteSolversDeletes) {
  PatternSolver solver;
  solver.SetMaxIteration(5);
  bool deleted[3] = {false, false, false};
  solver.AddSolver(std::make_unique<Probe>(&deleted[0]), 10);
  solver.AddSolver(std::make_unique<Probe>(&deleted[1]), 3);
  solver.AddSolver(std::make_unique<Probe>(&deleted[2]), -7);
  ASSERT_EQ(3u, solver.Solvers().size());
  EXPECT_EQ(4, solver.Solvers()[0]->MaxIteration());
  EXPECT_EQ(3, solver.Solvers()[1]->MaxIteration());
  EXPECT_EQ(-7, solver.Solvers()[2]->MaxIteration());
  solver.DeleteSolvers();
  EXPECT_TRUE(solver.Solvers().empty());
  EXPECT_TRUE(deleted[0] && deleted[1] && deleted[2]);
}

TEST(PatternSolverTest, DestructorDeletesARosterLeftBehind) {
  bool deleted = false;
  {
    PatternSolver solver;
    solver.AddSolver(std::make_unique<Probe>(&deleted), 2);
  }
  EXPECT_TRUE(deleted);
}

TEST(PatternSolverTest, CreateSolversBuildsTheRosterInPriorityOrder) {
  PatternSolver solver;
  solver.SetMaxIteration(6);
  for (int32_t level : {2, 9}) {
    SCOPED_TRACE(level);
    solver.CreateSolvers(level);
    const auto& roster = solver.Solvers();
    const std::type_info* order[] = {&typeid(StrToNumSolver),     &typeid(AlphaSolver),
                                     &typeid(AdditionalSolver),   &typeid(CutSolver),
                                     &typeid(SymmetricAddSolver), &typeid(SimpleRepeatingSolver),
                                     &typeid(TrimSolver),         &typeid(SplitSolver),
                                     &typeid(RepeatingSolver),    &typeid(SliceSolver)};
    ASSERT_EQ(std::size(order), roster.size());
    for (size_t i = 0; i < roster.size(); ++i) {
      EXPECT_EQ(*order[i], typeid(*roster[i])) << "position " << i + 1;
      EXPECT_EQ(std::min(level, 5), roster[i]->MaxIteration());
    }
    solver.DeleteSolvers();
  }
}

TEST(PatternSolverTest, EarlierRosterSolverWinsAtTheLowestLevel) {
  struct Case {
    Terms pattern;
    Terms answer;
    const char* rule;
  };
  const Case cases[] = {
      // Numbers go to StrToNumSolver first, at level 2, before any other solver is asked.
      {{"1", "2", "3"}, {"4", "5"}, "(add)"},
      {{"5", "5", "5"}, {"5", "5"}, "(add:same)"},
      {{"1", "1", "2", "3", "5"}, {"8", "13"}, "(fib)"},
      {{"1", "4", "9", "16"}, {"25", "36"}, "(der)(add)"},
      // Letters are refused by StrToNumSolver and taken by AlphaSolver.
      {{"A", "B", "C"}, {"D", "E"}, "(alph)(add)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    PatternSolver solver;
    solver.SetPattern(c.pattern, 2);
    ASSERT_TRUE(solver.TryLevel(2));
    Terms answer;
    solver.GetAnswer(answer);
    EXPECT_EQ(c.answer, answer);
    EXPECT_EQ(c.rule, solver.SolveString());
    EXPECT_TRUE(solver.Solvers().empty());
  }
}

TEST(PatternSolverTest, ReusedSolverKeepsOnlyTheLatestPatternAndAnswer) {
  PatternSolver solver;
  solver.SetPattern({"7", "8", "9", "10"}, 3);
  solver.SetPattern({"2", "4", "6"}, 1);  // replaces terms and count
  ASSERT_TRUE(solver.IterativeSolve());
  Terms answer{"stale", "terms", "here"};
  solver.GetAnswer(answer);
  EXPECT_EQ(Terms{"8"}, answer);

  // A refused nested search leaves the answer alone; a refused top-level search empties it.
  solver.SetPattern({"1", "2"}, 1);
  EXPECT_FALSE(solver.Solve());
  solver.GetAnswer(answer);
  EXPECT_EQ(Terms{"8"}, answer);
  EXPECT_FALSE(solver.IterativeSolve());
  solver.GetAnswer(answer);
  EXPECT_TRUE(answer.empty());

  // A count of 0 still solves, with an empty answer.
  solver.SetPattern({"1", "2", "3"}, 0);
  ASSERT_TRUE(solver.IterativeSolve());
  solver.GetAnswer(answer);
  EXPECT_TRUE(answer.empty());
  EXPECT_EQ("(add)", solver.SolveString());
}

}  // namespace

}  // namespace ravlo
