// The terms before, between and against the given ones, with every engine built in.
#include "questions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terms.h"

namespace nextterm {
namespace {

std::vector<std::string> Terms(const std::string& text) { return SplitTerms(text); }

bool Claimed(Verdict v) { return v == Verdict::Sure || v == Verdict::Likely; }

TEST(QuestionsTest, TermsBeforeTheFirst) {
  struct Case {
    const char* terms;
    int count;
    std::vector<std::string> before;
    bool claimed;
  };
  const Case cases[] = {
      {"12 17 22 27", 1, {"7"}, true},              // arithmetic
      {"7 12 17 22 27", 2, {"-3", "2"}, true},      // into the negatives
      {"6 12 24 48 96", 1, {"3"}, true},            // geometric
      {"4 8 16 32", 3, {}, false},                  // a fraction before integers: a guess
      {"4 9 16 25 36", 2, {"0", "1"}, true},        // squares, past the first
      {"5 8 13 21 34 55 89", 2, {"2", "3"}, true},  // each the sum of the two before
      {"D F H J L", 1, {"B"}, true},                // letters
      {"C1 D2 E3 F4", 1, {"B0"}, true},             // mixed terms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const Report report = SolveBefore(Terms(c.terms), c.count, BuiltinEngines());
    ASSERT_GE(report.best, 0);
    if (!c.before.empty()) {
      EXPECT_EQ(c.before, report.engines[static_cast<size_t>(report.best)].result.answer);
    }
    EXPECT_EQ(c.claimed, Claimed(report.verdict)) << VerdictName(report.verdict);
  }
}

TEST(QuestionsTest, MissingTerms) {
  struct Case {
    const char* terms;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"2 6 ? 54 162", {"18"}},        // the middle, geometric
      {"? 7 10 13 16", {"4"}},         // the start
      {"3 5 7 9 ?", {"11"}},           // the end
      {"1 4 ? 16 25 ?", {"9", "36"}},  // two gaps, squares
      {"A C ? G I", {"E"}},            // letters
      {"1 1 2 3 ? 8 13", {"5"}},       // each the sum of the two before
      {"A1 B2 C3 _ E5 F6", {"D4"}},    // mixed terms, the other mark
      {"2 4 8 ? 32 64", {"16"}},       //
      {"1 3 ? 10 15 21", {"6"}},       // triangular numbers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const GapAnswer answer = SolveGaps(Terms(c.terms), 0, BuiltinEngines());
    EXPECT_EQ(c.values, answer.values);
    EXPECT_TRUE(Claimed(answer.verdict)) << VerdictName(answer.verdict);
  }
}

TEST(QuestionsTest, MissingTermsStillContinuePastTheEnd) {
  const GapAnswer answer = SolveGaps(Terms("2 6 ? 54 162"), 2, BuiltinEngines());
  ASSERT_GE(answer.filled.best, 0);
  const std::vector<std::string> next = {"486", "1458"};
  EXPECT_EQ(next, answer.filled.engines[static_cast<size_t>(answer.filled.best)].result.answer);
  EXPECT_NE(std::string::npos,
            GapAnswerToText(Terms("2 6 ? 54 162"), answer).find("Next: 486, 1458"));
}

TEST(QuestionsTest, TheWrongTerm) {
  struct Case {
    const char* terms;
    int position;  // counted from 1; 0 for none
    const char* wanted;
  };
  const Case cases[] = {
      {"3 7 15 31 64 127", 5, "63"}, {"2 4 6 9 10 12", 4, "8"},
      {"1 4 9 15 25 36", 4, "16"},   {"5 10 20 40 81 160", 5, "80"},
      {"A C E G J K", 5, "I"},       {"2 4 6 8 10 12", 0, ""},  // nothing is wrong
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const OddAnswer answer = FindOddOneOut(Terms(c.terms), BuiltinEngines());
    EXPECT_EQ(c.position - 1, answer.position) << answer.message;
    if (c.position > 0) {
      EXPECT_EQ(c.wanted, answer.wanted);
      EXPECT_TRUE(Claimed(answer.verdict));
    }
  }
}

TEST(QuestionsTest, TwoWrongTermsAreNamedAsSuch) {
  const OddAnswer answer = FindOddOneOut(Terms("1 4 9 17 25 36 50 64"), BuiltinEngines());
  EXPECT_EQ(-1, answer.position);
  EXPECT_NE(std::string::npos, answer.message.find("two terms")) << answer.message;
}

TEST(QuestionsTest, RandomSequencesGetNoConfidentAnswer) {
  const char* cases[] = {"7 3 9 1 4 8", "12 47 3 88 51 6", "K Q B X D M"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(Claimed(SolveBefore(Terms(c), 1, BuiltinEngines()).verdict));
    EXPECT_EQ(-1, FindOddOneOut(Terms(c), BuiltinEngines()).position);
    std::vector<std::string> holed = Terms(c);
    holed[2] = "?";
    EXPECT_FALSE(Claimed(SolveGaps(holed, 0, BuiltinEngines()).verdict));
  }
}

TEST(QuestionsTest, EachQuestionKeepsItsTimeLimit) {
  engine::Deadline over;
  over.Cancel();
  const Report before = SolveBefore(Terms("10 13 16 19"), 1, BuiltinEngines(), over);
  EXPECT_EQ(-1, before.best);
  for (const EngineAnswer& a : before.engines) {
    EXPECT_EQ(engine::Status::GaveUp, a.result.status) << a.result.engine;
  }
  // A filling found by fitting the known terms alone, with no engine to confirm it, is a guess.
  EXPECT_FALSE(Claimed(SolveGaps(Terms("2 6 ? 54 162"), 0, BuiltinEngines(), over).verdict));
  EXPECT_EQ(-1, FindOddOneOut(Terms("3 7 15 31 64 127"), BuiltinEngines(), over).position);
}

}  // namespace
}  // namespace nextterm
