// steps' rule as data: the tree StepsSolve returns states the rule that made the answer, the
// rule text and the words are the tree's, and its costs are in the shared coding of bits.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/bits.h"
#include "engine_calls.h"
#include "steps/steps_api.h"
#include "steps_tree.h"

namespace {

using enginetest::Split;

// The tree's node names, children in brackets: "one-series(series(steps(add(constant))))".
std::string Shape(const engine::Rule& node) {
  std::string out = node.name;
  if (node.children.empty()) return out;
  out += "(";
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    out += (i ? "," : "") + Shape(node.children[i]);
  }
  return out + ")";
}

TEST(StepsTree, StatesTheRuleThatMadeTheAnswer) {
  struct Case {
    const char* terms;
    const char* shape;
  };
  const Case cases[] = {
      {"3 7 11 15", "one-series(series(steps(add(constant))))"},
      {"1 4 9 16", "one-series(series(named(squares)))"},
      // Two steps taking turns, each with its own operand sequence.
      {"1 2 3 5 8", "one-series(series(steps(add(counting),add(odd))))"},
      {"3 4 10 33 136", "one-series(series(steps(times-add(counting,counting))))"},
      {"64 32 16 8", "one-series(series(steps(divide(constant))))"},
      {"1 20 2 18 3 16",
       "series-in-turn(series(steps(add(constant))),series(steps(add(constant))))"},
      {"2 6 50 5 9 50 8",
       "groups(series(steps(add(constant))),series(related),series(named(constant)))"},
      {"B1Z D4X F9V",
       "one-series(series(steps(add(constant)),named(squares),steps(add(constant))))"},
      {"100 50 25 12.5", "one-series(series(steps(times(constant))))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const engine::Result r = StepsSolve(Split(c.terms), 1);
    ASSERT_EQ(engine::Status::Rule, r.status) << r.explanation;
    EXPECT_EQ(c.shape, Shape(r.tree));
  }
}

TEST(StepsTree, OperandsAndPartsAreData) {
  // "+1, +2 and +1, +3": each step's operand holds its own values, from its own first use.
  const engine::Result turns = StepsSolve(Split("1 2 3 5 8"), 1);
  ASSERT_EQ(engine::Status::Rule, turns.status);
  const engine::Rule& component = turns.tree.children[0].children[0];
  ASSERT_EQ(2u, component.children.size());
  EXPECT_EQ("1", steps::Param(component, "start"));
  EXPECT_EQ("11", steps::Param(component, "next"));
  const engine::Rule& second = component.children[1];
  EXPECT_EQ(1, second.part.firstTerm);
  EXPECT_EQ(2, second.part.termStep);
  const std::vector<std::string> odd = {"1", "3", "5"};
  EXPECT_EQ(odd, second.children[0].part.terms);
  EXPECT_EQ("added", second.children[0].part.name);

  // Mixed terms: each run of a term is a component with its place in the term.
  const engine::Result mixed = StepsSolve(Split("B1Z D4X F9V"), 1);
  ASSERT_EQ(engine::Status::Rule, mixed.status);
  const engine::Rule& series = mixed.tree.children[0];
  ASSERT_EQ(3u, series.children.size());
  const engine::Rule& number = series.children[1];
  EXPECT_EQ("number", number.part.name);
  EXPECT_EQ(1, number.part.firstChar);
  EXPECT_EQ(1, number.part.charCount);
  EXPECT_EQ((std::vector<std::string>{"1", "4", "9"}), number.part.terms);
  EXPECT_EQ("upper", steps::Param(series.children[2], "letters"));
  EXPECT_EQ(2, series.children[2].part.firstChar);

  // Interleaved series: which terms each covers.
  const engine::Result inTurn = StepsSolve(Split("1 20 2 18 3 16"), 1);
  ASSERT_EQ(engine::Status::Rule, inTurn.status);
  EXPECT_EQ(1, inTurn.tree.children[1].part.firstTerm);
  EXPECT_EQ(2, inTurn.tree.children[1].part.termStep);
}

// Over the whole exam puzzle set: the result's rule text, words, cost and spare are the tree's,
// and the costs of the nodes add up to the cost of the rule.
TEST(StepsTree, ResultIsReadFromTheTree) {
  const char* const kPuzzles =
#include "puzzles.inc"
      ;
  std::istringstream file(kPuzzles);
  int checked = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.find('|');
    const std::size_t from = line[0] == '?' ? 1 : 0;
    SCOPED_TRACE(line);
    const engine::Result r = StepsSolve(Split(line.substr(from, bar - from)), 2);
    if (r.status != engine::Status::Rule) continue;
    ++checked;
    engine::Rule tree = r.tree;
    EXPECT_EQ(r.rule, steps::RuleText(tree));
    EXPECT_EQ(r.explanation, steps::RenderWords(tree));
    EXPECT_EQ(r.explanation, r.tree.words);
    EXPECT_DOUBLE_EQ(r.cost, r.tree.cost);
    const double layout = r.tree.children.size() == 1 ? 1 : 2;
    double seriesCost = 0;
    int spare = 0;
    for (const engine::Rule& series : r.tree.children) {
      seriesCost += series.cost;
      spare += series.spare;
      double parts = 0;
      for (const engine::Rule& component : series.children) {
        parts += component.cost;
        double below = 0;
        for (const engine::Rule& child : component.children) below += child.cost;
        EXPECT_LE(below, component.cost) << component.name;
        EXPECT_FALSE(component.words.empty());
      }
      EXPECT_NEAR(series.cost, parts, 1e-9);
    }
    EXPECT_NEAR(r.cost, layout + seriesCost, 1e-9);
    EXPECT_EQ(r.spare, spare);
    EXPECT_EQ(r.spare, r.tree.spare);
  }
  EXPECT_GT(checked, 0);
}

TEST(StepsTree, CostsAreInTheSharedCoding) {
  // One series (1 bit), built by steps (1), one step (1), the first term, then the step: +
  // (1 bit; letters move by + for free) and a constant operand (1 bit and its value).
  using engine::FractionBits;
  using engine::IntegerBits;
  struct Case {
    const char* terms;
    double cost;
  };
  const Case cases[] = {
      {"3 7 11 15", 3 + IntegerBits(3) + 1 + 1 + IntegerBits(4)},
      {"0.5 1 1.5 2", 3 + FractionBits(1, 2) + 1 + 1 + FractionBits(1, 2)},
      {"1/2 1/4 1/8", 3 + FractionBits(1, 2) + 2 + 1 + FractionBits(1, 2)},  // × costs 2 bits
      {"a d g j", 3 + engine::LetterBits() + 0 + 1 + IntegerBits(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const engine::Result r = StepsSolve(Split(c.terms), 1);
    ASSERT_EQ(engine::Status::Rule, r.status) << r.explanation;
    EXPECT_NEAR(c.cost, r.cost, 1e-9) << r.rule;
  }
}

TEST(StepsTree, FlagsRulesThatOnlyCycleTheTerms) {
  struct Case {
    const char* terms;
    unsigned flags;
  };
  const Case cases[] = {
      {"A B C A B C", engine::kOnlyCopies},  // a cycle of three, seen twice
      {"1 2 1 2", engine::kOnlyCopies},
      {"AB CD AB CD", engine::kOnlyCopies},
      {"4 9 4 9 4", 0},  // the cycle shown more than twice
      {"7 7 7 7", 0},
      {"3 7 11 15", 0},
      {"A C E G", 0},
      {"100 50 25 12.5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const engine::Result r = StepsSolve(Split(c.terms), 2);
    ASSERT_EQ(engine::Status::Rule, r.status) << r.explanation;
    EXPECT_EQ(c.flags, r.flags) << r.rule;
  }
}

}  // namespace
