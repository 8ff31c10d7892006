// Puzzles as the console driver searches them: the whole iterative deepening with the default
// budget, checking the answer and the description of the rule that wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatternSolver.h"

using Terms = std::vector<std::string>;

TEST(SearchExamplesTest, TopLevelSearchFindsTheseRules) {
  struct Case {
    Terms pattern;
    int32_t count;
    Terms answer;
    const char* rule;
  };
  const Case cases[] = {
      {{"1", "2", "3"}, 2, {"4", "5"}, "(add)"},
      {{"A", "B", "C"}, 2, {"D", "E"}, "(alph)(add)"},
      {{"B", "C", "E"}, 2, {"I", "Q"}, "(alph)(mul)"},
      {{"Z", "Y", "X"}, 2, {"W", "V"}, "(alph)(add)"},
      {{"7", "8", "9"}, 2, {"10", "11"}, "(add)"},
      {{"1", "12", "123"}, 2, {"1234", "12345"}, "(adding)(add)"},
      {{"12", "1234", "123456"}, 2, {"12345678", "12345678910"}, "(adding)(add)"},
      {{"5", "45", "345"}, 2, {"2345", "12345"}, "(adding)(add)"},
      {{"abcdefgh", "bcdefgh", "cdefgh"}, 2, {"defgh", "efgh"}, "(cut)(add)"},
      {{"abcdef", "abcde", "abcd"}, 2, {"abc", "ab"}, "(cut)(add)"},
      // The cutting rule comes before the cycle in the roster.
      {{"x", "x", "x"}, 3, {"x", "x", "x"}, "(cut)(add:same)"},
      {{"3", "234", "12345"}, 2, {"0123456", "1-01234567"}, "(sym)[(adding)(add)][(adding)(add)]"},
      {{"5", "556", "55567"},
       2,
       {"5555678", "555556789"},
       "(sym)[(adding)(add)][(adding)(add:same)]"},
      {{"ab", "abab", "ababab"},
       2,
       {"abababab", "ababababab"},
       "(sym)[(adding)(srep:2/4)][(adding)(srep:2/4)]"},
      {{"a", "b", "a"}, 3, {"b", "a", "b"}, "(srep:2/3)"},
      {{"a", "b", "c", "a"}, 3, {"b", "c", "a"}, "(srep:3/4)"},
      {{"1", "A", "2", "B", "3", "C"}, 3, {"4", "D", "5"}, "(rep:2)[(add) (alph)(add) ]"},
      {{"a", "aa", "aaa"}, 2, {"aaaa", "aaaaa"}, "(adding)(srep:2/3)"},
      {{"xxy", "xxxyy", "xxxxyyy"},
       2,
       {"xxxxxyyyy", "xxxxxxyyyyy"},
       "(trim)[(cut)(add:same) / (split:a.start)[ (alph)(add) ][ (alph)(add) ]]"},
      {{"12ab", "13ab", "14ab"}, 2, {"15ab", "16ab"}, "(split:n.start)[ (add) ][ (srep:2/3) ]"},
      {{"A1", "B2", "C3"}, 2, {"D4", "E5"}, "(split:a.start)[ (alph)(add) ][ (add) ]"},
      {{"XY", "XYXY", "XYXYXYXY"}, 1, {"XYXYXYXYXYXYXYXY"}, "(slice:2)(cut)(add:same)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    PatternSolver solver;
    solver.SetPattern(c.pattern, c.count);
    ASSERT_TRUE(solver.IterativeSolve());
    Terms answer;
    solver.GetAnswer(answer);
    EXPECT_EQ(c.answer, answer);
    EXPECT_EQ(c.rule, solver.SolveString());
  }
}

TEST(SearchExamplesTest, TopLevelSearchLeavesTheseUnsolved) {
  struct Case {
    Terms pattern;
    int32_t count;
  };
  const Case cases[] = {
      {{"X", "Y", "Z"}, 2},                    // no character after Z
      {{"abcdefgh", "bcdefgh", "cdefgh"}, 6},  // the pieces would run out
      {{"a", "b", "c", "d", "e", "a"}, 1},     // a cycle of five among six terms
      {{"a", "b", "c"}, 1},                    // small letters are no numbers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    PatternSolver solver;
    solver.SetPattern(c.pattern, c.count);
    EXPECT_FALSE(solver.IterativeSolve());
  }
}

// Input far beyond any puzzle ends at once as unsolved instead of running for hours or
// allocating without bound.
TEST(SearchExamplesTest, SearchLimitsRefuseOversizedTasks) {
  Terms manyTerms;
  for (int i = 0; i <= static_cast<int>(kMaxTerms); ++i) manyTerms.push_back(std::to_string(i));
  const std::string longTerm(kMaxTermLength + 1, 'a');
  struct Case {
    const char* what;
    Terms pattern;
    int32_t count;
  };
  const Case cases[] = {
      {"too many terms", manyTerms, 1},
      {"too long a term", {longTerm, longTerm, longTerm}, 1},
      {"too many wanted", {"1", "2", "3"}, kMaxAnswerCount + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternSolver solver;
    solver.SetPattern(c.pattern, c.count);
    EXPECT_FALSE(solver.IterativeSolve());
    EXPECT_FALSE(solver.Solve());
  }
}

TEST(SearchExamplesTest, TheLargestAnswerCountIsStillSearched) {
  PatternSolver solver;
  solver.SetPattern({"1", "2", "3"}, kMaxAnswerCount);
  ASSERT_TRUE(solver.IterativeSolve());
  Terms answer;
  solver.GetAnswer(answer);
  ASSERT_EQ(static_cast<size_t>(kMaxAnswerCount), answer.size());
  EXPECT_EQ(std::to_string(kMaxAnswerCount + 3), answer.back());
}
