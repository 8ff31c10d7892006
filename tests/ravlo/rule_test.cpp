// ravlo's rule as data: the tree the solvers build, its words, cost, spare and flags as the
// library call hands them over, and the tag text rendered from it.
#include "rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/bits.h"
#include "numeric_solver.h"
#include "pattern_solver.h"
#include "ravlo/ravlo_api.h"

namespace ravlo {

namespace {
using Terms = std::vector<std::string>;

struct WordsCase {
  Terms terms;
  const char* rule;  // the tags, to show that the case meets the rule it is about
  const char* words;
  int spare;
};

TEST(RuleTest, PutsEveryFamilyInWordsWithTheNumbersTheSolversFixed) {
  const WordsCase cases[] = {
      {{"2", "4", "6"}, "(add)", "add 2 each time", 1},
      {{"9", "6", "3"}, "(add)", "subtract 3 each time", 1},
      {{"5", "5", "5"}, "(add:same)", "always 5", 2},
      {{"1", "2", "4", "8"}, "(mul)", "multiply by 2 each time", 2},
      {{"64", "32", "16"}, "(div)", "divide by 2 each time, dropping any remainder", 1},
      {{"1", "1", "2", "3", "5"}, "(fib)", "each number is the sum of the two before it", 3},
      {{"1", "4", "9", "16"}, "(der)(add)", "the differences (3, 5, 7): add 2 each time", 1},
      {{"A", "C", "E"}, "(alph)(add)", "step 2 letters forward each time", 1},
      {{"Z", "Y", "X"}, "(alph)(add)", "the letter before each time", 1},
      {{"B", "C", "E"},
       "(alph)(mul)",
       "letters by their place in the alphabet (1, 2, 4): multiply by 2 each time",
       1},
      {{"A1", "B2", "C3"},
       "(split:a.start)[ (alph)(add) ][ (add) ]",
       "first character (A, B, C): the next letter each time; the rest (1, 2, 3): add 1 each time",
       1},
      {{"1", "12", "123"},
       "(adding)(add)",
       "each term adds 1 character at its end; the characters of the last term (1, 2, 3): add 1 "
       "each time",
       1},
      // Grows at the front: the solver read the terms mirrored.
      {{"5", "45", "345"},
       "(adding)(add)",
       "each term adds 1 character at its start; the characters of the last term, from the end "
       "(5, 4, 3): subtract 1 each time",
       1},
      // Two characters a term: two characters of the last term beyond the fixed ones make one
      // predicted term.
      {{"12", "1234", "123456", "12345678"},
       "(adding)(add)",
       "each term adds 2 characters at its end; the characters of the last term (1, 2, 3, 4, 5, "
       "6, ...): add 1 each time",
       3},
      {{"abcdefgh", "bcdefgh", "cdefgh"},
       "(cut)(add)",
       "each term is a piece of the first term, starting at (0, 1, 2); the lengths (8, 7, 6): "
       "subtract 1 each time",
       1},
      {{"3", "234", "12345"},
       "(sym)[(adding)(add)][(adding)(add)]",
       "each term grows at both ends around the first; right side (3, 34, 345): each term adds 1 "
       "character at its end; the characters of the last term (3, 4, 5): add 1 each time; left "
       "side (3, 23, 123): each term adds 1 character at its start; the characters of the last "
       "term, from the end (3, 2, 1): subtract 1 each time",
       1},
      {{"a", "b", "a", "b", "a"}, "(srep:2/5)", "repeats the cycle a, b", 3},
      // The two sequences predicted a term each.
      {{"1", "A", "2", "B", "3", "C"},
       "(rep:2)[(add) (alph)(add) ]",
       "2 sequences take turns; 1st sequence (1, 2, 3): add 1 each time; 2nd sequence (A, B, C): "
       "the next letter each time",
       2},
      {{"xxy", "xxxyy", "xxxxyyy"},
       "(trim)[(cut)(add:same) / (split:a.start)[ (alph)(add) ][ (alph)(add) ]]",
       "runs of equal characters; characters of the runs (xy, xy, xy): each term is a piece of "
       "the first term, starting at (0, 0, 0); the lengths (2, 2, 2): always 2; run-length codes "
       "(B = 1, C = 2, ...) (CB, DC, ED): first character (C, D, E): the next letter each time; "
       "the rest (B, C, D): the next letter each time",
       1},
      // The pieces' cycle predicts four pieces, but the pieces per term only one term.
      {{"0", "2", "12"},
       "(slice:1)(der)(fib)",
       "each term is made of 1-character pieces, 1, 1, 2 per term; the pieces in a row (0, 2, 1, "
       "2): the differences (2, -1, 1): each number is the sum of the two before it",
       1},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const engine::Result result = RavloSolve(c.terms, 1);
    ASSERT_EQ(engine::Status::Rule, result.status);
    EXPECT_EQ(c.rule, result.rule);
    EXPECT_EQ(c.words, result.explanation);
    EXPECT_EQ(c.words, result.tree.words);
    EXPECT_EQ(c.spare, result.spare);
    EXPECT_EQ(c.spare, result.tree.spare);
    EXPECT_GT(result.cost, 0);
    EXPECT_DOUBLE_EQ(result.cost, result.tree.cost);
  }
}

// The tree holds what the solvers fixed: families by their tag names, the numbers as
// parameters, every derived sequence under the name its parent gives it.
TEST(RuleTest, TheTreeNamesFamiliesPartsAndParameters) {
  const engine::Result result = RavloSolve({"A1", "B2", "C3"}, 2);
  ASSERT_EQ(engine::Status::Rule, result.status);
  const engine::Rule& tree = result.tree;
  EXPECT_EQ("split", tree.name);
  EXPECT_EQ(static_cast<int>(RuleFamily::kSplit), tree.family);
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"split", "a.start"}}), tree.params);
  EXPECT_EQ((Terms{"A1", "B2", "C3"}), tree.part.terms);
  ASSERT_EQ(2u, tree.children.size());
  const engine::Rule& head = tree.children[0];
  EXPECT_EQ("first character", head.part.name);
  EXPECT_EQ("alph", head.name);
  EXPECT_EQ((Terms{"A", "B", "C"}), head.part.terms);
  ASSERT_EQ(1u, head.children.size());
  EXPECT_EQ("add", head.children[0].name);
  EXPECT_EQ((Terms{"0", "1", "2"}), head.children[0].part.terms);
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"step", "1"}}),
            head.children[0].params);
  EXPECT_EQ("the rest", tree.children[1].part.name);
  EXPECT_EQ((Terms{"1", "2", "3"}), tree.children[1].part.terms);

  // Interleaved sequences say which terms they take.
  const engine::Result turns = RavloSolve({"1", "A", "2", "B", "3", "C"}, 1);
  ASSERT_EQ(2u, turns.tree.children.size());
  EXPECT_EQ(1, turns.tree.children[1].part.firstTerm);
  EXPECT_EQ(2, turns.tree.children[1].part.termStep);
}

// The cost is the choices among the roster and the number rules plus the numbers fixed, in
// the shared coding.
TEST(RuleTest, CostIsTheRostersChoicesAndTheNumbersFixed) {
  const double roster = engine::ChoiceBits(static_cast<double>(PatternSolver::RosterSize()));
  const double numberRule = engine::ChoiceBits(NumericSolver::kRuleCount);
  EXPECT_DOUBLE_EQ(roster + numberRule + engine::IntegerBits(2),
                   RavloSolve({"2", "4", "6", "8"}, 1).cost);
  EXPECT_DOUBLE_EQ(roster + 2 * numberRule + engine::IntegerBits(2),
                   RavloSolve({"1", "4", "9", "16"}, 1).cost);
  // A larger step costs more than a small one; a nested rule more than a plain one.
  EXPECT_LT(RavloSolve({"2", "4", "6"}, 1).cost, RavloSolve({"1000", "2000", "3000"}, 1).cost);
  EXPECT_LT(RavloSolve({"2", "4", "6"}, 1).cost, RavloSolve({"A2", "B4", "C6"}, 1).cost);
}

TEST(RuleTest, FlagsWhatMakesAnAnswerImplausible) {
  struct Case {
    Terms terms;
    int32_t count;
    unsigned flags;
  };
  const Case cases[] = {
      {{"3", "9", "27", "81"}, 2, 0},
      // The answer keeps the wrapped 32-bit values; the flag says so.
      {{"3", "9", "27", "81"}, 18, engine::kWrapped},
      {{"1", "2", "4", "8"}, 30, engine::kWrapped},
      {{"2147483640", "2147483643", "2147483646"}, 1, engine::kWrapped},
      {{"5", "5", "5"}, 1, 0},
      // A cycle fixed by two of three terms copies a given term and shows little.
      {{"a", "b", "a"}, 1, engine::kOnlyCopies},
      {{"a", "b", "a", "b", "a"}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.terms) + " count " + std::to_string(c.count));
    const engine::Result result = RavloSolve(c.terms, c.count);
    ASSERT_EQ(engine::Status::Rule, result.status);
    EXPECT_EQ(engine::FlagNames(c.flags), engine::FlagNames(result.flags));
  }
}

// The memory shares a rule among the searches that meet its terms; each parent names the
// shared node's sequence its own way, and the tags render the same as the node's parts.
TEST(RuleTest, TagsRenderFromTheTreeAndCountTheirLength) {
  RuleNode add;
  add.family = RuleFamily::kAdd;
  add.value = 1;
  add.length = 3;
  const RulePtr shared = FinishRule(add);
  RuleNode turns;
  turns.family = RuleFamily::kRep;
  turns.value = 2;
  turns.length = 6;
  turns.children = {{"", shared}, {"", shared}};
  const RulePtr rule = FinishRule(turns);
  EXPECT_EQ("(rep:2)[(add) (add) ]", RenderTags(*rule));
  EXPECT_EQ(RenderTags(*rule).size(), rule->tagLength);
  EXPECT_EQ("1st sequence", rule->children[0].part);
  EXPECT_EQ("2nd sequence", rule->children[1].part);
}

}  // namespace

}  // namespace ravlo
