// ravlo within a time limit: a deadline that has passed stops the search before a level and
// inside one, the result says so and holds no answer, and a deadline that never passes changes
// nothing.
#include "common/deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "driver.h"
#include "engine_calls.h"
#include "example_tasks.h"
#include "pattern_solver.h"
#include "ravlo/ravlo_api.h"
#include "search_cache.h"

namespace ravlo {
namespace {
using Terms = std::vector<std::string>;

// A task whose search runs through every level without a rule and, unbounded, takes the
// search seconds (ten terms of twenty characters over two symbols, found by hill-climbing on
// the search's work).
const Terms& SlowTask() {
  static const Terms terms = {"AAAA1AA1111A1A1A1AA1", "AA1AA111AAAAAAAA111A",
                              "AAAAAAA1111AAAAA1AA1", "1AAA1111A1A11AA1AAAA",
                              "11A1AA1A1111A11AAAA1", "A1A1A1A11A1A1111AA11",
                              "AA1AA11AA1A1A1111AAA", "AAA1A11AA11AAAAA11A1",
                              "1A11A1A1AA1A11A1111A", "11111A1A11111A1AA1AA"};
  return terms;
}

void ExpectNoAnswer(const engine::Result& result) {
  EXPECT_EQ(engine::Status::GaveUp, result.status);
  EXPECT_TRUE(result.answer.empty());
  EXPECT_TRUE(result.rule.empty());
  EXPECT_TRUE(result.tree.empty());
  EXPECT_EQ(-1, result.cost);
}

TEST(RavloDeadlineTest, ACancelledDeadlineStopsBeforeTheFirstLevel) {
  engine::Deadline deadline;
  deadline.Cancel();
  for (const Terms& terms : {SlowTask(), Terms{"2", "4", "6"}}) {
    const engine::Result result = RavloSolve(terms, 2, deadline);
    ExpectNoAnswer(result);
    EXPECT_EQ("stopped at the time limit before finishing the first search level",
              result.explanation);
  }
  // A refusal needs no search, so the time limit does not come into it.
  EXPECT_EQ(engine::Status::Refused, RavloSolve({"1", "2"}, 1, deadline).status);
}

// Within one level the search reads the clock as it counts its work, so a nested search that
// would count millions of units stops after a few thousand; what it found by then is kept
// nowhere as a result.
TEST(RavloDeadlineTest, ADeadlineStopsTheSearchInsideALevel) {
  constexpr int32_t kBudget = 12;
  SearchCache unbounded(PatternSolver::RosterMayFit);
  PatternSolver whole;
  whole.ShareMemory(&unbounded);
  whole.SetMaxIteration(kBudget);
  whole.SetPattern(SlowTask(), 2);
  EXPECT_FALSE(whole.Solve());
  EXPECT_FALSE(whole.GaveUp());
  EXPECT_FALSE(unbounded.TimedOut());

  engine::Deadline deadline;
  deadline.Cancel();
  SearchCache memory(PatternSolver::RosterMayFit);
  memory.SetDeadline(&deadline);
  PatternSolver stopped;
  stopped.ShareMemory(&memory);
  stopped.SetMaxIteration(kBudget);
  stopped.SetPattern(SlowTask(), 2);
  EXPECT_FALSE(stopped.Solve());
  EXPECT_TRUE(memory.TimedOut());
  EXPECT_TRUE(stopped.GaveUp());
  EXPECT_LT(memory.Work(), 4 * SearchCache::kClockEvery);
  EXPECT_GT(unbounded.Work(), 10 * memory.Work());
}

// Another thread may cancel a running search; it returns at once with the levels it finished.
TEST(RavloDeadlineTest, CancellingFromAnotherThreadStopsARunningSearch) {
  engine::Deadline deadline;
  std::thread canceller([&deadline] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    deadline.Cancel();
  });
  const engine::Result result = RavloSolve(SlowTask(), 2, deadline);
  canceller.join();
  ExpectNoAnswer(result);
  // The levels it finished depend on when the other thread ran; the wording does not.
  const std::string levels = "stopped at the time limit after searching levels 1\u2013";
  if (result.explanation.compare(0, levels.size(), levels) == 0) {
    const int last = std::stoi(result.explanation.substr(levels.size()));
    EXPECT_EQ(levels + std::to_string(last), result.explanation);
    EXPECT_GE(last, 2);
    EXPECT_LE(last, 32);
  } else {
    EXPECT_EQ("stopped at the time limit before finishing the first search level",
              result.explanation);
  }
}

// A deadline that never passes, or passes long after the search, gives the call without one.
TEST(RavloDeadlineTest, AnUnlimitedDeadlineGivesTheUndatedResult) {
  std::vector<std::pair<Terms, int32_t>> tasks = {
      {{"A1", "B2", "C3"}, 2},                  // a rule
      {{"X", "Y", "Z"}, 2},                     // no rule at any level
      {{"1", "2"}, 1},                          // refused
      {{"xxy", "xxxyy", "xxxxyyy"}, 5},         // a nested search
      {{"2147483647", "2147483647", "-2"}, 2},  // wrapped arithmetic
      {{"abc", "bcd", "abc"}, 3},               // copies of given terms
  };
  for (const std::filesystem::path& file : testsupport::ExampleTaskFiles(RAVLO_EXAMPLES_DIR)) {
    Terms terms;
    Terms expected;
    int32_t count = 0;
    ASSERT_TRUE(ReadTask(file.string(), terms, expected, count));
    tasks.emplace_back(terms, count);
  }
  const engine::Deadline deadlines[] = {engine::Deadline(), engine::Deadline::After(3600)};
  for (const auto& [terms, count] : tasks) {
    SCOPED_TRACE(terms.front() + " ... " + terms.back());
    const engine::Result undated = RavloSolve(terms, count);
    for (const engine::Deadline& deadline : deadlines) {
      enginetest::ExpectSameResult(undated, RavloSolve(terms, count, deadline));
    }
  }
}

}  // namespace
}  // namespace ravlo
