// blocks on the puzzles of its family: the issue's examples with their words, and a table of
// counting blocks, growing runs, markers, mountains, known sequences, nesting, turns and
// interleaving, numbers and letters.
#include <gtest/gtest.h>

#include "blocks/blocks_api.h"
#include "blocks_test_util.h"
#include "common/bits.h"

namespace {

using blockstest::Split;

TEST(BlocksPuzzles, IssueExamples) {
  struct Case {
    const char* given;
    const char* next;
    const char* words;  // "" when only the answer is checked
  };
  const Case cases[] = {
      {"2 2 3 2 3 4 2 3 4", "5 2 3 4", "groups counting up from 2, each one longer: 2 3 4 5 next"},
      {"7 7 8 8 8 9 9 9 9", "10 10 10 10",
       "runs of 7, 8, 9, ...: each value repeated one time more than the one before: "
       "10 10 10 10 10 next"},
      {"6 1 7 1 2 8 1 2 3", "9 1 2 3",
       "a marker counting up from 6 before each group; groups counting up from 1, each one "
       "longer: 9 1 2 3 4 next"},
      {"9 8 9 8 7 9 8 7 6", "9 8 7 6",
       "groups counting down from 9, each one longer: 9 8 7 6 5 next"},
      {"2 3 2 3 4 3 2 3 4 5 4 3", "2 3 4 5", ""},
      {"4 4 4 3 3 3 3 2 2 2 2 2", "1 1 1 1", ""},
      {"1 5 2 5 5 3 5 5 5", "4 5 5 5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const engine::Result r =
        BlocksSolve(Split(c.given), static_cast<int32_t>(Split(c.next).size()));
    ASSERT_EQ(engine::Status::Rule, r.status) << r.explanation;
    EXPECT_EQ(Split(c.next), r.answer);
    if (*c.words) {
      EXPECT_EQ(c.words, r.explanation);
    }
    EXPECT_EQ(r.explanation, r.tree.words);
  }
}

// Every puzzle: the exact continuation, by a rule that predicted given terms, is cheaper than the
// terms written out, and that prices and names itself in its tree.
TEST(BlocksPuzzles, Table) {
  for (const blockstest::Puzzle& p : blockstest::Puzzles()) {
    SCOPED_TRACE(p.line);
    const engine::Result r = BlocksSolve(p.given, static_cast<int32_t>(p.next.size()));
    ASSERT_EQ(engine::Status::Rule, r.status) << r.explanation;
    EXPECT_EQ(p.next, r.answer) << r.rule << "\n" << r.explanation;
    EXPECT_EQ("blocks", r.engine);
    EXPECT_GE(r.spare, 1);
    double plain = 0;
    for (const std::string& t : p.given) plain += engine::PlainTermBits(t);
    EXPECT_GT(r.cost, 0);
    EXPECT_LT(r.cost, plain);
    EXPECT_EQ(r.cost, r.tree.cost);
    EXPECT_EQ(r.spare, r.tree.spare);
    EXPECT_FALSE(r.tree.name.empty());
    EXPECT_FALSE(r.tree.children.empty());
    EXPECT_FALSE(r.rule.empty());
    EXPECT_EQ(0u, r.flags & engine::kForeignCharacters);
  }
}

// More wanted terms than one group: the unfinished group is finished, then whole groups follow.
TEST(BlocksPuzzles, LongContinuation) {
  const engine::Result r = BlocksSolve(Split("1 1 2 1 2 3 1 2"), 12);
  ASSERT_EQ(engine::Status::Rule, r.status);
  EXPECT_EQ(Split("3 4 1 2 3 4 5 1 2 3 4 5"), r.answer);
  const engine::Result none = BlocksSolve(Split("1 1 2 1 2 3 1 2"), 0);
  ASSERT_EQ(engine::Status::Rule, none.status);
  EXPECT_TRUE(none.answer.empty());
}

}  // namespace
