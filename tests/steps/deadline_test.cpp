// steps with a deadline: once it has passed, the search stops with no answer and says how far
// it got; while it has not, the answer is the one without a deadline.
#include "common/deadline.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine_calls.h"
#include "steps/steps_api.h"

namespace {

using enginetest::Split;

TEST(StepsDeadline, PassedDeadlineGivesUpWithoutAnAnswer) {
  engine::Deadline deadline;
  deadline.Cancel();
  const char* const given[] = {
      "3 4 10 33 136",
      "B D G L S",
      "a1b2 c3d4 e5f6 g7h8",
      "100 50 25 12.5",
      "31415926535897932384 62643383279502884197 16939937510582097494 45923078164062862089",
  };
  for (const char* terms : given) {
    SCOPED_TRACE(terms);
    const engine::Result r = StepsSolve(Split(terms), 3, deadline);
    EXPECT_EQ(engine::Status::GaveUp, r.status);
    EXPECT_TRUE(r.answer.empty());
    EXPECT_TRUE(r.tree.empty());
    EXPECT_EQ(
        "stopped at the time limit after trying 0 of 3 ways of taking turns (one series, "
        "two, three)",
        r.explanation);
  }
}

// The limits are checked before the search: a task beyond them is refused, deadline or not.
TEST(StepsDeadline, RefusalComesBeforeTheDeadline) {
  engine::Deadline deadline;
  deadline.Cancel();
  EXPECT_EQ(engine::Status::Refused, StepsSolve(Split("1 2"), 2, deadline).status);
}

const char* const kPuzzles =
#include "puzzles.inc"
    ;

// Every exam series of the puzzle table, answered or declined alike.
TEST(StepsDeadline, DistantDeadlineGivesTheSameResult) {
  const engine::Deadline distant = engine::Deadline::After(3600);
  std::istringstream file(kPuzzles);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '?') line.erase(0, 1);
    const std::size_t bar = line.find('|');
    const std::vector<std::string> terms = Split(line.substr(0, bar));
    const int32_t count = static_cast<int32_t>(Split(line.substr(bar + 1)).size());
    SCOPED_TRACE(line);
    const engine::Result plain = StepsSolve(terms, count);
    const engine::Result dated = StepsSolve(terms, count, distant);
    enginetest::ExpectSameResult(plain, dated);
  }
}

}  // namespace
