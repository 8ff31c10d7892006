// The memory of finished searches must never change what a search finds: every answer and
// description is the plain search's.
#include "search_cache.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "example_tasks.h"
#include "pattern_solver.h"
#include "search_outcome.h"

namespace ravlo {

namespace {

struct MemoryCase {
  Terms pattern;
  int32_t count, budget;
};

void PrintTo(const MemoryCase& c, std::ostream* out) {
  *out << testing::PrintToString(c.pattern) << " count " << c.count << " budget " << c.budget;
}

// Every row runs on its own, so that the rows run in parallel under ctest.
class RememberingTest : public testing::TestWithParam<MemoryCase> {};

TEST_P(RememberingTest, ChangesNoResult) {
  const MemoryCase& c = GetParam();
  const Outcome plain = Search(c.pattern, c.count, c.budget, false);
  const Outcome remembered = Search(c.pattern, c.count, c.budget, true);
  EXPECT_EQ(plain.solved, remembered.solved);
  EXPECT_EQ(plain.answer, remembered.answer);
  EXPECT_EQ(plain.rule, remembered.rule);
}

INSTANTIATE_TEST_SUITE_P(
    SearchCacheTest, RememberingTest,
    testing::ValuesIn(std::vector<MemoryCase>{
        {{"1", "2", "3"}, 2, 40},
        {{"3", "234", "12345"}, 2, 40},
        {{"xxy", "xxxyy", "xxxxyyy"}, 2, 40},
        {{"1", "A", "2", "B", "3", "C"}, 3, 40},
        {{"XY", "XYXY", "XYXYXYXY"}, 2, 40},
        {{"a1", "a22", "a333"}, 2, 40},
        {{"abab", "ab", "abab", "ab", "abab"}, 4, 40},
        {{"ababab", "abab", "ab"}, 1, 40},
        // Unsolved at every level the plain search can afford in a test.
        {{"kq3hf", "x81bd", "pq0zr", "ab12c"}, 2, 13},
        {{"AAB9", "QZ1A", "B7BB", "Z0ZZ", "0A0A"}, 1, 11},
        {{"aab", "bba", "abab", "baba", "aabb", "bbaa"}, 2, 11},
        {{"ABCDE", "BCDEF", "CDEFG", "DEFGI"}, 2, 13},
        {{"ab", "ba", "aa", "ab", "bb", "ba", "ab"}, 2, 11},
        // Terms over one to three symbols: the nested searches find something almost everywhere,
        // and the least budget of every derived list matters.
        {{"A11AAA11", "11AAA1AA", "AA1A1A11", "1AAA1AA1", "1A1AA11A", "AA11A1AA"}, 2, 9},
        {{"00000111", "22221121", "00000022", "00000000", "11000111", "11221000"}, 1, 9},
        {{"aab", "aabb", "abbb", "aaaab", "bbbbaa", "abababa", "aaabbbab", "bbaabbaab"}, 3, 8},
        {{"aaaa", "aaaaaaaa", "aaaaaaaaaaaa", "aaaaaaaaaaaaaaaa"}, 2, 9},
        {{"1", "10", "101", "1010", "10101", "101010"}, 2, 9},
        {{"0110", "1001", "0110", "1001", "0110", "1001", "0110"}, 3, 9},
    }));

// Every bundled example puzzle, through all levels.
TEST(SearchCacheExamplesTest, RememberingChangesNoExampleResult) {
  int checked = 0;
  for (const std::filesystem::path& file : testsupport::ExampleTaskFiles(RAVLO_EXAMPLES_DIR)) {
    SCOPED_TRACE(file.filename().string());
    Terms terms;
    Terms expected;
    int32_t count = 0;
    ASSERT_TRUE(ReadTask(file.string(), terms, expected, count));
    const Outcome plain = Search(terms, count, 40, false);
    const Outcome remembered = Search(terms, count, 40, true);
    EXPECT_TRUE(plain.solved);
    EXPECT_EQ(plain.answer, remembered.answer);
    EXPECT_EQ(plain.rule, remembered.rule);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// The memory itself, on whatever the build's default.
class SearchCacheTest : public testing::Test {
 protected:
  SearchCache memory{PatternSolver::RosterMayFit, true};
};

TEST_F(SearchCacheTest, AResultHoldsForLargerBudgetsOnlyWhenNoBudgetLimitedIt) {
  const Terms pattern = {"p", "q", "r"};
  SearchCache::Result open;
  open.solved = true;
  open.answer = std::make_shared<const Terms>(Terms{"s"});
  RuleNode cycle;
  cycle.family = RuleFamily::kSrep;
  cycle.value = 2;
  cycle.length = 3;
  open.rule = FinishRule(cycle);
  memory.Store(pattern, 1, 5, open);
  SearchCache::Result limited;
  limited.limited = true;
  memory.Store(pattern, 2, 5, limited);

  SearchCache::Result found;
  EXPECT_FALSE(memory.Find(pattern, 1, 4, found));
  ASSERT_TRUE(memory.Find(pattern, 1, 9, found));
  ASSERT_NE(nullptr, found.rule);
  EXPECT_EQ("(srep:2/3)", RenderTags(*found.rule));
  ASSERT_NE(nullptr, found.answer);
  EXPECT_EQ(Terms{"s"}, *found.answer);
  EXPECT_TRUE(memory.Find(pattern, 2, 5, found));
  EXPECT_TRUE(found.limited);
  EXPECT_FALSE(memory.Find(pattern, 2, 7, found));
  EXPECT_FALSE(memory.Find({"p", "q"}, 1, 9, found));  // other terms, other search

  memory.SetEnabled(false);
  EXPECT_FALSE(memory.Find(pattern, 1, 9, found));
  memory.SetEnabled(true);
  memory.Clear();
  EXPECT_FALSE(memory.Find(pattern, 1, 9, found));
}

// The least budget is a lower bound of the first budget at which the plain search succeeds
// (often that budget itself).
TEST_F(SearchCacheTest, LeastBudgetBoundsTheFirstBudgetThatSolves) {
  struct Case {
    Terms pattern;
    int32_t least, first;
  };
  const Case cases[] = {
      {{"1", "2", "3"}, 1, 1},           // a numeric rule, no nested search
      {{"xy", "xy", "xy", "xy"}, 1, 1},  // a cycle
      {{"1a", "2a", "3a"}, 3, 3},        // split once: numbers and a cycle
      {{"1a2", "2a4", "3a6"}, 5, 5},     // split twice (or sliced, then interleaved)
      // Adding the letters A, B, C, D: the letters rule needs one budget more than its
      // shape shows.
      {{"AB", "ABC", "ABCD"}, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    memory.Clear();
    EXPECT_EQ(c.least, memory.LeastBudget(c.pattern));
    SearchCache plain(PatternSolver::RosterMayFit, false);
    for (int32_t budget = 1; budget <= c.first; ++budget) {
      PatternSolver solver;
      solver.ShareMemory(&plain);
      solver.SetMaxIteration(budget + 1);  // its roster gets the budget
      solver.SetPattern(c.pattern, 2);
      EXPECT_EQ(budget == c.first, solver.Solve()) << "budget " << budget;
    }
  }
  EXPECT_EQ(INT32_MAX, memory.LeastBudget({"a", "b", "c"}));
  memory.SetEnabled(false);
  EXPECT_EQ(1, memory.LeastBudget({"a", "b", "c"}));  // the plain search prunes nothing
}

// A failure found for one count is reused for another only where it holds there too: the same
// terms asked for several counts, one after the other, in one memory.
TEST_F(SearchCacheTest, AFailureForOneCountIsReusedOnlyWhereItHolds) {
  struct Case {
    Terms pattern;
    std::vector<int32_t> counts;
  };
  const Case cases[] = {
      // The letters run past Z from the second continued term on.
      {{"W", "X", "Y"}, {2, 1, 3, 1, 0}},
      // ... from the eleventh on: counts on both sides of the edge.
      {{"A", "C", "E"}, {11, 10, 12, 11, 10}},
      // A cut whose continued length reaches 0 with the second term.
      {{"ABCDEFGH", "CDEFGH", "EFGH"}, {2, 1, 3}},
  };
  for (const Case& c : cases) {
    for (const int32_t budget : {2, 4, 8}) {
      SearchCache tree(PatternSolver::RosterMayFit, true);
      for (const int32_t count : c.counts) {
        SCOPED_TRACE(testing::PrintToString(c.pattern) + " count " + std::to_string(count) +
                     " budget " + std::to_string(budget));
        SearchCache plain(PatternSolver::RosterMayFit, false);
        const Outcome expected = SearchIn(plain, c.pattern, count, budget);
        tree.ResetWork();
        const Outcome found = SearchIn(tree, c.pattern, count, budget);
        EXPECT_EQ(expected.solved, found.solved);
        EXPECT_EQ(expected.answer, found.answer);
        EXPECT_EQ(expected.rule, found.rule);
      }
    }
  }
  // The first case fails at count 2 and succeeds at count 1.
  SearchCache plain(PatternSolver::RosterMayFit, false);
  EXPECT_FALSE(SearchIn(plain, {"W", "X", "Y"}, 2, 8).solved);
  EXPECT_EQ(Terms{"Z"}, SearchIn(plain, {"W", "X", "Y"}, 1, 8).answer);
}

TEST_F(SearchCacheTest, MayEverSolveRulesOutOnlyShapesNoSolverTakes) {
  struct Case {
    Terms pattern;
    bool may;
  };
  const Case cases[] = {
      {{"kq3hf8za", "x81bdmq2", "pq0zr7yy", "ab12cd34"}, false},
      {{"a", "b", "c"}, false},  // small letters are no numbers, and nothing else fits
      {{"a", "b"}, false},       // too few terms
      {{"1", "3", "8"}, false},  // numbers, but no numeric rule
      {{"1", "2", "3"}, true},
      {{"a", "b", "a"}, true},
      {{"1a", "2a", "3a"}, true},  // split into numbers and a cycle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    EXPECT_EQ(c.may, memory.MayEverSolve(c.pattern));
  }
  memory.SetEnabled(false);
  EXPECT_TRUE(memory.MayEverSolve({"a", "b", "c"}));  // the plain search prunes nothing
}

}  // namespace

}  // namespace ravlo
