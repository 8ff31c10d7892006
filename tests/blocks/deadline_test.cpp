// blocks with a deadline: once it has passed, the search stops with no answer and says how far
// it got; while it has not, the answer is the one without a deadline.
#include "common/deadline.h"

#include <gtest/gtest.h>

#include "blocks/blocks_api.h"
#include "blocks_test_util.h"
#include "engine_calls.h"

namespace {

using blockstest::Split;

TEST(BlocksDeadline, PassedDeadlineGivesUpWithoutAnAnswer) {
  engine::Deadline deadline;
  deadline.Cancel();
  const char* const given[] = {
      "2 2 3 2 3 4 2 3 4",
      "6 1 7 1 2 8 1 2 3",
      "A B B C C C D D D",
      "3 1 4 1 5 9 2 6 5 3 5 8 9 7 9 3 2 3 8 4 6 2 6 4 3 3 8 3 2 7 9 5 0 2 8 8 4 1 9 7 1 6 9 3",
  };
  for (const char* terms : given) {
    SCOPED_TRACE(terms);
    const engine::Result r = BlocksSolve(Split(terms), 4, deadline);
    EXPECT_EQ(engine::Status::GaveUp, r.status);
    EXPECT_TRUE(r.answer.empty());
    EXPECT_TRUE(r.tree.empty());
    EXPECT_EQ(0u, r.explanation.find("stopped at the time limit after trying 0 of "))
        << r.explanation;
    EXPECT_NE(std::string::npos, r.explanation.find(" ways to cut the terms into groups"));
  }
}

// The limits are checked before the search: a task beyond them is refused, deadline or not.
TEST(BlocksDeadline, RefusalComesBeforeTheDeadline) {
  engine::Deadline deadline;
  deadline.Cancel();
  EXPECT_EQ(engine::Status::Refused, BlocksSolve(Split("1 1 2"), 2, deadline).status);
}

TEST(BlocksDeadline, DistantDeadlineGivesTheSameResult) {
  const engine::Deadline distant = engine::Deadline::After(3600);
  std::vector<blockstest::Puzzle> puzzles = blockstest::Puzzles();
  puzzles.push_back({"random", Split("3 1 4 1 5 9 2 6 5 3"), Split("5 8")});
  puzzles.push_back({"progression", Split("2 4 6 8 10"), Split("12")});
  for (const blockstest::Puzzle& p : puzzles) {
    SCOPED_TRACE(p.line);
    const int32_t count = static_cast<int32_t>(p.next.size());
    const engine::Result plain = BlocksSolve(p.given, count);
    const engine::Result dated = BlocksSolve(p.given, count, distant);
    enginetest::ExpectSameResult(plain, dated);
  }
}

}  // namespace
