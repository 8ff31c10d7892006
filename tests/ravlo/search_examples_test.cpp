// Puzzles as the console driver searches them: the whole iterative deepening with the default
// budget, checking the answer and the description of the rule that wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pattern_solver.h"
#include "solver_cases.h"

namespace ravlo {

void ExpectTopLevelSolves(const SolvedCase& c) {
  PatternSolver solver;
  solver.SetPattern(c.pattern, c.count);
  ASSERT_TRUE(solver.IterativeSolve());
  Terms answer;
  solver.GetAnswer(answer);
  EXPECT_EQ(c.answer, answer);
  EXPECT_EQ(c.rule, solver.SolveString());
}

TEST(SearchExamplesTest, TopLevelSearchFindsTheseRules) {
  const SolvedCase cases[] = {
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
  for (const SolvedCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pattern));
    ExpectTopLevelSolves(c);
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

std::string Repeat(const std::string& block, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += block;
  return text;
}

// Terms far beyond forty characters are searched like short ones, up to the longest allowed.
TEST(SearchExamplesTest, LongTermsAreSearched) {
  const std::string longest(kMaxTermLength, 'x');
  const SolvedCase cases[] = {
      {{Repeat("AB", 5), Repeat("AB", 10), Repeat("AB", 15), Repeat("AB", 20), Repeat("AB", 25)},
       2,
       {Repeat("AB", 30), Repeat("AB", 35)},
       "(sym)[(adding)(alph)(der)(mul)][(adding)(alph)(der)(mul)]"},
      {{Repeat("a", 10), Repeat("b", 10), Repeat("a", 20), Repeat("b", 20), Repeat("a", 30),
        Repeat("b", 30)},
       2,
       {Repeat("a", 40), Repeat("b", 40)},
       "(rep:2)[(sym)[(adding)(cut)(add:same)][(adding)(cut)(add:same)] "
       "(sym)[(adding)(cut)(add:same)][(adding)(cut)(add:same)] ]"},
      {{longest, longest, longest}, 1, {longest}, "(cut)(add:same)"},
  };
  for (const SolvedCase& c : cases) {
    SCOPED_TRACE(c.rule);
    ExpectTopLevelSolves(c);
  }
}

// A search past its bound on work stops and says so, with or without its memory; the same
// search within the bound decides.
TEST(SearchExamplesTest, ASearchPastItsBoundOnWorkGivesUp) {
  const Terms pattern = {"xxy", "xxxyy", "xxxxyyy"};
  for (const bool remember : {false, true}) {
    SCOPED_TRACE(remember ? "with memory" : "plain");
    SearchCache memory(PatternSolver::RosterMayFit, remember);
    PatternSolver solver;
    solver.ShareMemory(&memory);
    solver.SetPattern(pattern, 2);
    memory.SetWorkLimit(10);
    EXPECT_FALSE(solver.IterativeSolve());
    EXPECT_TRUE(solver.GaveUp());
    EXPECT_FALSE(solver.Solve());  // a nested search too
    EXPECT_TRUE(solver.GaveUp());

    memory.SetWorkLimit(SearchCache::kDefaultWorkLimit);
    EXPECT_TRUE(solver.IterativeSolve());
    EXPECT_FALSE(solver.GaveUp());
    Terms answer;
    solver.GetAnswer(answer);
    EXPECT_EQ((Terms{"xxxxxyyyy", "xxxxxxyyyyy"}), answer);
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

}  // namespace ravlo
