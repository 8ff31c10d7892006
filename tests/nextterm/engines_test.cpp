// The built-in engines behind nextterm: every rule ravlo finds, on the bundled examples and on
// generated puzzles, comes as a tree, in words and priced; the letter-case retry and the
// ranking work on the real answers.
#include "engines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "example_tasks.h"
#include "solve.h"
#include "terms.h"

namespace nextterm {
namespace {

namespace fs = std::filesystem;

const Engine* Find(const std::string& name) {
  for (const Engine& e : BuiltinEngines()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::vector<Engine> RavloOnly() {
  const Engine* ravlo = Find("ravlo");
  return ravlo ? std::vector<Engine>{*ravlo} : std::vector<Engine>{};
}

// A ravlo rule that fitted must come with a tree and words, never the raw tags.
void ExpectWorded(const Report& report) {
  const EngineAnswer& a = report.engines[0];
  if (a.result.status != engine::Status::Rule) return;
  SCOPED_TRACE(a.result.rule);
  ASSERT_FALSE(a.result.tree.empty());
  EXPECT_EQ(a.result.explanation, a.result.tree.words);
  EXPECT_FALSE(a.result.explanation.empty());
  EXPECT_EQ(std::string::npos, a.result.explanation.find("(add)"));
  EXPECT_GE(a.result.cost, 0);
  EXPECT_GE(a.result.spare, 0);
}

TEST(EnginesTest, EveryRuleOfTheExamplesIsPutInWords) {
  const std::vector<Engine> engines = RavloOnly();
  if (engines.empty()) GTEST_SKIP() << "ravlo is not built in";
  const fs::path folder = fs::path(SOURCE_DIR) / "examples" / "patterns";
  int solved = 0;
  for (const fs::path& file : testsupport::ExampleTaskFiles(folder)) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Task task;
    std::string error;
    ASSERT_TRUE(ParseTask(text.str(), task, error)) << error;
    const Report report = SolvePuzzle(task.terms, task.count, engines);
    EXPECT_EQ(task.expected, report.engines[0].result.answer);
    ExpectWorded(report);
    ++solved;
  }
  EXPECT_GT(solved, 0);
}

TEST(EnginesTest, EveryRuleOfGeneratedPuzzlesIsPutInWords) {
  const std::vector<Engine> engines = RavloOnly();
  if (engines.empty()) GTEST_SKIP() << "ravlo is not built in";
  // Terms over few symbols draw out the rarer rules (trim, slice, sym, rep, every split).
  std::mt19937 random(12345);
  const std::string alphabets[] = {"ab", "abc", "12", "A1", "AB", "xyz"};
  for (int i = 0; i < 200; ++i) {
    const std::string& symbols = alphabets[random() % 6];
    std::vector<std::string> terms(3 + random() % 4);
    for (std::string& t : terms) {
      const size_t length = 1 + random() % 4;
      for (size_t k = 0; k < length; ++k) t += symbols[random() % symbols.size()];
    }
    SCOPED_TRACE(testing::PrintToString(terms));
    ExpectWorded(SolvePuzzle(terms, 2, engines));
  }
}

TEST(EnginesTest, RavloAnswersSmallLettersThroughCapitals) {
  const std::vector<Engine> engines = RavloOnly();
  if (engines.empty()) GTEST_SKIP() << "ravlo is not built in";
  struct Case {
    std::vector<std::string> terms;
    std::vector<std::string> answer;
  };
  const Case cases[] = {
      {{"a", "ab", "abc"}, {"abcd", "abcde"}},
      {{"a", "c", "e"}, {"g", "i"}},
      {{"1", "a", "2", "b", "3", "c"}, {"4", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.terms));
    const Report report = SolvePuzzle(c.terms, 2, engines);
    const engine::Result& r = report.engines[0].result;
    EXPECT_EQ(engine::Status::Rule, r.status);
    EXPECT_EQ(c.answer, r.answer);
    EXPECT_EQ("capitals", r.via);
  }
}

TEST(EnginesTest, EveryBuiltInEngineIsNamedAndContinuesSteps) {
  for (const Engine& e : BuiltinEngines()) {
    SCOPED_TRACE(e.name);
    // blocks leaves plain progressions to the formula engines: it is asked for groups.
    const bool groups = e.name == "blocks";
    const Report report = groups ? SolvePuzzle({"1", "1", "2", "1", "2", "3"}, 2, {e})
                                 : SolvePuzzle({"2", "4", "6", "8"}, 2, {e});
    EXPECT_EQ(e.name, report.engines[0].result.engine);
    EXPECT_EQ(
        groups ? std::vector<std::string>({"1", "2"}) : std::vector<std::string>({"10", "12"}),
        report.engines[0].result.answer);
  }
}

}  // namespace
}  // namespace nextterm

// With every engine built in, the best answer is the rule that predicts the given terms, not a
// cheaper one read off the last few: per-column engines are checked on terms held out from the
// end, and a classic sequence costs more than a recurrence that fits as well.
TEST(EnginesTest, TheBestAnswerPredictsTheGivenTerms) {
  const std::vector<nextterm::Engine>& all = nextterm::BuiltinEngines();
  if (all.size() < 5) GTEST_SKIP() << "not every engine is built in";
  struct Case {
    std::vector<std::string> terms;
    std::vector<std::string> best;
  };
  const Case cases[] = {
      {{"1", "1", "2", "3", "5"}, {"8", "13"}},                  // not the partition numbers
      {{"8", "4", "2"}, {"1", "0"}},                             // not a second difference
      {{"0", "1", "2", "5", "12", "29", "70"}, {"169", "408"}},  // not +1 from the last term
      {{"B", "D", "G", "L", "S"}, {"D", "Q"}},                   // steps by the primes
      {{"1", "4", "8", "11", "22", "25", "50"}, {"53", "106"}},  // +3 and ×2 in turn
  };
  for (const Case& c : cases) {
    const nextterm::Report report = nextterm::SolvePuzzle(c.terms, 2, all);
    ASSERT_GE(report.best, 0) << c.terms[0];
    EXPECT_EQ(report.engines[report.best].result.answer, c.best) << c.terms[0];
  }
}

// Runs that grow, where a formula or per-column rule of about the same size reads the terms
// otherwise: the structure of groups is priced no higher than it states, so it is the best
// answer, and claimed where it predicted enough terms.
TEST(EnginesTest, GrowingRunsAreBestReadAsGroups) {
  const std::vector<nextterm::Engine>& all = nextterm::BuiltinEngines();
  if (all.size() < 6) GTEST_SKIP() << "not every engine is built in";
  struct Case {
    const char* terms;
    const char* best;
    bool claimed;
  };
  const Case cases[] = {
      {"0 0 1 1 1 1 2 2 2 2 2 2", "3 3 3 3", true},  // not 2 2 3 3, runs doubling
      {"6 6 6 6 6 5 5 5 5 4 4 4", "3 3 2", false},   // not per-column steps
      {"A B B C C C D D D D", "E E E E", false},     // not three series fitted to few terms
      {"1 0 0 0 0 0 0 0 0 -1 0 0 0 0 0", "0 0 0 -3", false},  // not the terms restated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const std::vector<std::string> terms = nextterm::SplitTerms(c.terms);
    const std::vector<std::string> best = nextterm::SplitTerms(c.best);
    const nextterm::Report report =
        nextterm::SolvePuzzle(terms, static_cast<int32_t>(best.size()), all);
    ASSERT_GE(report.best, 0);
    EXPECT_EQ(best, report.engines[report.best].result.answer);
    EXPECT_EQ(c.claimed, report.verdict <= nextterm::Verdict::Likely)
        << nextterm::VerdictName(report.verdict);
  }
}
