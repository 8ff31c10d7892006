// ravlo's rule descriptions: parsed into a tree, annotated from the terms, put in words.
#include "rule_tree.h"

#include <gtest/gtest.h>

namespace nextterm {
namespace {

// One rule text with the terms it was found on and the answer it gave, then the exact words and
// the spare count expected once the tree is annotated.
struct WordsCase {
  std::vector<std::string> terms;
  const char* rule;
  std::vector<std::string> answer;
  const char* words;
  int spare;
};

TEST(RuleTreeTest, PutsEveryTagInWordsWithTheNumbersTheTermsShow) {
  // The spare is what remains after the terms a rule needs. Adding needs a start and a step, so
  // three terms leave 1; a constant needs one term and leaves 2; a sum of two before needs two, so
  // five terms leave 3. A rule with several parts gets the smallest spare among them, not the sum:
  // two interleaved sequences of three terms leave 1. Letter positions count from 0, so B, C, E
  // read as 1, 2, 4 and the next, 8, is I.
  const WordsCase cases[] = {
      {{"2", "4", "6"}, "(add)", {"8"}, "add 2 each time", 1},
      {{"9", "6", "3"}, "(add)", {"0"}, "subtract 3 each time", 1},
      {{"5", "5", "5"}, "(add:same)", {"5"}, "always 5", 2},
      {{"1", "2", "4", "8"}, "(mul)", {"16"}, "multiply by 2 each time", 2},
      {{"64", "32", "16"}, "(div)", {"8"}, "divide by 2 each time, dropping any remainder", 1},
      {{"1", "1", "2", "3", "5"}, "(fib)", {"8"}, "each number is the sum of the two before it", 3},
      {{"1", "4", "9", "16"},
       "(der)(add)",
       {"25"},
       "the differences (3, 5, 7): add 2 each time",
       1},
      {{"A", "C", "E"}, "(alph)(add)", {"G"}, "step 2 letters forward each time", 1},
      {{"Z", "Y", "X"}, "(alph)(add)", {"W"}, "the letter before each time", 1},
      {{"B", "C", "E"},
       "(alph)(mul)",
       {"I"},
       "letters by their place in the alphabet (1, 2, 4): multiply by 2 each time",
       1},
      {{"A1", "B2", "C3"},
       "(split:a.start)[ (alph)(add) ][ (add) ]",
       {"D4"},
       "first character (A, B, C): the next letter each time; the rest (1, 2, 3): add 1 each time",
       1},
      {{"ab12", "ab13", "ab14"},
       "(split:n.end)[ (srep:2/3) ][ (split:a.start)[ (alph)(add:same) ][ (add) ] ]",
       {"ab15"},
       "the start (a, a, a): repeats the cycle a, a; last non-digit and trailing digits (b12, b13, "
       "b14): first character (b, b, b): always b; the rest (12, 13, 14): add 1 "
       "each time",
       1},
      {{"1", "12", "123"},
       "(adding)(add)",
       {"1234"},
       "each term adds 1 character at its end; the characters of the last term (1, 2, 3): add 1 "
       "each time",
       1},
      // Grows at the front: the mirrored reading, settled by the answer.
      {{"5", "45", "345"},
       "(adding)(add)",
       {"2345"},
       "each term adds 1 character at its start; the characters of the last term, from the end "
       "(5, 4, 3): subtract 1 each time",
       1},
      {{"abcdefgh", "bcdefgh", "cdefgh"},
       "(cut)(add)",
       {"defgh"},
       "each term is a piece of the first term, starting at (0, 1, 2); the lengths (8, 7, 6): "
       "subtract 1 each time",
       1},
      {{"3", "234", "12345"},
       "(sym)[(adding)(add)][(adding)(add)]",
       {"0123456"},
       "each term grows at both ends around the first; right side (3, 34, 345): each term adds 1 "
       "character at its end; the characters of the last term (3, 4, 5): add 1 each time; left "
       "side (3, 23, 123): each term adds 1 character at its start; the characters of the last "
       "term, from the end (3, 2, 1): subtract 1 each time",
       1},
      {{"a", "b", "a", "b", "a"}, "(srep:2/5)", {"b"}, "repeats the cycle a, b", 3},
      {{"1", "A", "2", "B", "3", "C"},
       "(rep:2)[(add) (alph)(add) ]",
       {"4"},
       "2 sequences take turns; 1st sequence (1, 2, 3): add 1 each time; 2nd sequence (A, B, C): "
       "the next letter each time",
       1},
      {{"a", "aa", "aaa"},
       "(trim)[(srep:2/3) / (alph)(add)]",
       {"aaaa"},
       "runs of equal characters; characters of the runs (a, a, a): repeats the cycle a, a; run "
       "lengths (1, 2, 3): add 1 each time",
       1},
      {{"ab", "abab", "ababab"},
       "(slice:2)(srep:2/6)",
       {"abababab"},
       "each term is made of 2-character pieces, 1, 2, 3 per term; the pieces in a row (ab, ab, "
       "ab, ab, ab, ab): repeats the cycle ab, ab",
       4},
      // Found in capitals, explained on the small letters as given.
      {{"a", "ab", "abc"},
       "(adding)(alph)(add)",
       {"abcd"},
       "each term adds 1 character at its end; the characters of the last term (a, b, c): the "
       "next letter each time",
       1},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.rule);
    RuleNode root;
    // A failed assertion leaves the whole test, so a rule that does not parse also hides the cases
    // after it.
    ASSERT_TRUE(ParseRavloRule(c.rule, root));
    // Annotation fills the parsed tree in place. The answer is passed as well because the terms
    // alone may allow two readings, as with 5, 45, 345, where 2345 shows growth at the front.
    AnnotateRule(root, c.terms, c.answer);
    EXPECT_EQ(c.words, root.words);
    EXPECT_EQ(c.spare, root.spare);
    // The cost is only required to be positive here; how costs compare is checked in a later test.
    EXPECT_GT(root.cost, 0);
  }
}

TEST(RuleTreeTest, RefusesTextOutsideTheGrammar) {
  // Many entries are one detail away from a form that parses. The accepted form for two classes,
  // for example, is "(rep:2)[(add) (alph)(add) ]", with a blank after each class rule. The last
  // entry shows that the whole text must be used up: a single trailing blank is refused.
  const char* const rules[] = {
      "",
      "add",
      "(add",
      "(foo)",
      "(add)(add)",  // a number rule ends the rule
      "(add:other)",
      "(der)(alph)(add)",  // differences are numbers: no letter rule below
      "(alph)(adding)(add)",
      "(split:x)[ (add) ][ (add) ]",    // no such split kind
      "(split:a.start)[(add)][(add)]",  // blanks inside the brackets are part of the form
      "(rep:2)[(add) ]",                // one class rule short
      "(rep:2)[(add) (add)]",           // each class rule is followed by a blank
      "(trim)[(add)/(add)]",
      "(sym)[(add)]",
      "(srep:2)",
      "(slice:)(add)",
      "(add) ",
  };
  for (const char* rule : rules) {
    SCOPED_TRACE(rule);
    // The tree is not looked at after a refusal, so nothing here fixes what it then holds.
    RuleNode root;
    EXPECT_FALSE(ParseRavloRule(rule, root));
  }
}

// The text has 100000 opening tags. A parser that descends one call per tag without a depth limit
// could exhaust the stack, so the test asks for a plain refusal and a normal return.
TEST(RuleTreeTest, DeepNestingIsRefusedNotOverflowed) {
  std::string rule;
  for (int i = 0; i < 100000; ++i) rule += "(adding)";
  rule += "(add)";
  RuleNode root;
  EXPECT_FALSE(ParseRavloRule(rule, root));
}

// Both rules cover five terms and end in adding 2: the squares have the differences 3, 5, 7, 9.
// The extra layer of differences must therefore show up in the cost. No answer is given, and
// annotation has to price the rule without one.
TEST(RuleTreeTest, AMoreNestedRuleCostsMore) {
  const std::vector<std::string> terms = {"1", "4", "9", "16", "25"};
  RuleNode plain, nested;
  ASSERT_TRUE(ParseRavloRule("(add)", plain));
  ASSERT_TRUE(ParseRavloRule("(der)(add)", nested));
  AnnotateRule(plain, {"2", "4", "6", "8", "10"}, {});
  AnnotateRule(nested, terms, {});
  EXPECT_LT(plain.cost, nested.cost);
  // A bigger step costs more bits than a small one.
  RuleNode big;
  ASSERT_TRUE(ParseRavloRule("(add)", big));
  // Both the start and the step are 1000 here, against 2 and 2 in the plain rule. It costs more
  // even though it covers three terms rather than five.
  AnnotateRule(big, {"1000", "2000", "3000"}, {});
  EXPECT_LT(plain.cost, big.cost);
}

TEST(RuleTreeTest, ExportsTheTreeAsJson) {
  RuleNode root;
  ASSERT_TRUE(ParseRavloRule("(split:a.start)[ (alph)(add) ][ (add) ]", root));
  AnnotateRule(root, {"A1", "B2", "C3"}, {"D4"});
  const nlohmann::ordered_json tree = RuleTreeToJson(root);
  EXPECT_EQ("split", tree["tag"]);
  EXPECT_EQ("a.start", tree["param"]);
  // This must stop the test on failure, because the lines below index into the children and the
  // JSON library does not allow reading a missing element of a constant value.
  ASSERT_EQ(2u, tree["children"].size());
  const nlohmann::ordered_json& head = tree["children"][0];
  EXPECT_EQ("first character", head["role"]);
  EXPECT_EQ(nlohmann::ordered_json({"A", "B", "C"}), head["terms"]);
  EXPECT_EQ("alph", head["tag"]);
  EXPECT_EQ("add", head["children"][0]["tag"]);
  // The letter rule keeps the letters as its terms, while the number rule below it gets their
  // positions, counted from 0 and exported as strings.
  EXPECT_EQ(nlohmann::ordered_json({"0", "1", "2"}), head["children"][0]["terms"]);
  EXPECT_EQ(nlohmann::ordered_json({"1", "2", "3"}), tree["children"][1]["terms"]);
}

// Zero still costs one bit, so a stated number is never free. The sign adds nothing, and the step
// from 7 to 8 must already raise the price.
TEST(RuleTreeTest, IntegerBitsGrowWithMagnitudeAndIgnoreSign) {
  EXPECT_DOUBLE_EQ(1, IntegerBits(0));
  EXPECT_DOUBLE_EQ(3, IntegerBits(1));
  EXPECT_DOUBLE_EQ(IntegerBits(7), IntegerBits(-7));
  EXPECT_LT(IntegerBits(7), IntegerBits(8));
}

}  // namespace
}  // namespace nextterm
