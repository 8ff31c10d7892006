// What blocks declines and refuses, the rule as data, and its flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/blocks_api.h"
#include "blocks_test_util.h"

namespace {

using blockstest::Split;

TEST(BlocksRules, DeclinesWithoutGroups) {
  const char* const cases[] = {
      // Random terms (numbers, digits, letters) that no structure states more simply.
      "3 1 4 1 5 9 2 6 5 3",
      "39 80 39 67 97 26 37 57 64 86 22 34",
      "8 5 1 9 6 3 8 4 2 7 7 0",
      "K T I O E I Q P G S I",
      "0 6 2 6 5 7 0 4 1",
      "13 37 49 8 2 87 0 27 26 6 60 48 90 50 53 9 72 80 25 99",
      // Plain progressions: a formula states them better than groups of one term.
      "2 4 6 8 10 12",
      "1 4 9 16 25 36",
      "5 5 5 5 5 5",
      "3 6 12 24 48",
      "A C E G I K",
      // Runs read with an unseen cut between two runs of one value.
      "1 1 0 0 0 0 0 0 0 1",
      "1 0 0 1 1 1 1 1 1 1",
      // A single group, or groups without a term to spare.
      "1 2 3 5 8 13 21",
      "1 2 1 2 3",
  };
  for (const char* terms : cases) {
    SCOPED_TRACE(terms);
    const engine::Result r = BlocksSolve(Split(terms), 3);
    EXPECT_EQ(engine::Status::NoRule, r.status) << r.rule << " " << r.explanation;
    EXPECT_TRUE(r.answer.empty());
    EXPECT_FALSE(r.explanation.empty());
    EXPECT_EQ(-1, r.cost);
    EXPECT_TRUE(r.tree.empty());
  }
}

TEST(BlocksRules, RefusesBeyondItsLimits) {
  struct Case {
    std::vector<std::string> terms;
    int32_t count;
    const char* reason;  // a part of the explanation
  };
  const Case cases[] = {
      {Split("1 2 3"), 2, "at least 4"},
      {std::vector<std::string>(201, "7"), 2, "at most 200"},
      {Split("1 1 2 1 2 3"), -1, "0 to 1000"},
      {Split("1 1 2 1 2 3"), 1001, "0 to 1000"},
      {Split("1 1 2 1 2 3 1234567890123"), 2, "12 digits"},
      {Split("1 1 2 a 2 3"), 2, "all integers or all letters"},
      {Split("a a B a B C"), 2, "all capitals or all small"},
      {Split("ab ab abc ab"), 2, "integers or single letters"},
      {Split("1 1 2 1 2 3 1.5"), 2, "integers or single letters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const engine::Result r = BlocksSolve(c.terms, c.count);
    EXPECT_EQ(engine::Status::Refused, r.status);
    EXPECT_NE(std::string::npos, r.explanation.find(c.reason)) << r.explanation;
    EXPECT_TRUE(r.answer.empty());
  }
  // The largest accepted task still answers.
  std::vector<std::string> terms;
  for (int g = 1; terms.size() < 200; ++g) {
    for (int i = 1; i <= g && terms.size() < 200; ++i) terms.push_back(std::to_string(i));
  }
  const engine::Result r = BlocksSolve(terms, 1000);
  EXPECT_EQ(engine::Status::Rule, r.status);
  EXPECT_EQ(1000u, r.answer.size());
}

TEST(BlocksRules, LettersKeepTheirCaseAndStayInTheAlphabet) {
  EXPECT_EQ(Split("e e e e"), BlocksSolve(Split("a b b c c c d d d d"), 4).answer);
  EXPECT_EQ(Split("E E E E"), BlocksSolve(Split("A B B C C C D D D D"), 4).answer);
  // The next run would be of the letter after Z.
  const engine::Result r = BlocksSolve(Split("W X X Y Y Y Z Z Z Z"), 5);
  EXPECT_EQ(engine::Status::NoRule, r.status);
  EXPECT_NE(std::string::npos, r.explanation.find("alphabet"));
}

TEST(BlocksRules, TreeStatesTheRule) {
  const engine::Result r = BlocksSolve(Split("7 7 8 8 8 9 9 9 9"), 4);
  ASSERT_EQ(engine::Status::Rule, r.status);
  const engine::Rule& root = r.tree;
  EXPECT_EQ("blocks", root.name);
  EXPECT_EQ("run(value=7+1n, size=2+1n)", r.rule);
  ASSERT_EQ(1u, root.children.size());
  const engine::Rule& run = root.children[0];
  EXPECT_EQ("run", run.name);
  ASSERT_EQ(2u, run.children.size());
  const engine::Rule& size = run.children[0];
  EXPECT_EQ("size", size.part.name);
  EXPECT_EQ("add", size.name);
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"first", "2"}, {"step", "1"}}),
            size.params);
  EXPECT_EQ(Split("2 3"), size.part.terms);  // the last run may go on: its size is not shown
  const engine::Rule& value = run.children[1];
  EXPECT_EQ("value", value.part.name);
  EXPECT_EQ(Split("7 8 9"), value.part.terms);
  EXPECT_EQ(1, value.spare);  // two runs fix the values, the third was predicted
  EXPECT_NEAR(r.cost, root.cost, 1e-9);
  EXPECT_GT(root.cost, run.cost);
  EXPECT_NEAR(run.cost, run.children[0].cost + run.children[1].cost + 2.321928, 1e-5);

  // Markers and groups in turn; a size that is itself a sequence of groups.
  const engine::Result turns = BlocksSolve(Split("6 1 7 1 2 8 1 2 3"), 2);
  ASSERT_EQ(engine::Status::Rule, turns.status);
  EXPECT_EQ("taking-turns", turns.tree.name);
  ASSERT_EQ(2u, turns.tree.children.size());
  EXPECT_EQ("markers", turns.tree.children[0].part.name);
  EXPECT_EQ("count", turns.tree.children[1].name);
  EXPECT_EQ(1, turns.tree.children[1].part.firstTerm);
  const engine::Result nested = BlocksSolve(Split("1 1 2 1 1 2 1 2 3 1 1 2 1 2 3 1 2 3 4"), 4);
  ASSERT_EQ(engine::Status::Rule, nested.status);
  const engine::Rule& lengths = nested.tree.children[0].children[0];
  EXPECT_EQ("nested", lengths.name);
  ASSERT_EQ(1u, lengths.children.size());
  EXPECT_EQ("blocks", lengths.children[0].name);
}

TEST(BlocksRules, Flags) {
  struct Case {
    const char* terms;
    unsigned flags;
  };
  const Case cases[] = {
      {"1 2 3 1 2 3 1 2 3 1", engine::kOnlyCopies},  // the same group over and over
      {"5 5 7 5 5 7 5 5 7", engine::kOnlyCopies},
      {"1 1 2 1 2 3 1 2 3 4", 0},
      {"3 2 1 2 1 0 1 0 -1 0", 0},  // a minus sign is part of a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const engine::Result r = BlocksSolve(Split(c.terms), 6);
    ASSERT_EQ(engine::Status::Rule, r.status) << r.explanation;
    EXPECT_EQ(c.flags, r.flags) << r.rule;
  }
}

}  // namespace
