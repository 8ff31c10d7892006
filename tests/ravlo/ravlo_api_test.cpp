// ravlo's library call: the same answers as the console driver, refusals in words, and
// searches from several threads at once.
#include "ravlo/ravlo_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "driver.h"
#include "engine_calls.h"
#include "example_tasks.h"
#include "solver_base.h"
#include "temp_folder.h"

namespace ravlo {

namespace {
using Terms = std::vector<std::string>;

// The lines of an answer file.
Terms Lines(const std::string& text) {
  // A final newline adds no empty entry, so "4\n5\n" gives {"4", "5"} and an empty file gives an
  // empty list.
  Terms lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class RavloApiExamplesTest : public testfolder::TempFolderTest {};

// Every bundled example, solved by the driver into ravlo.kir and by the library call.
TEST_F(RavloApiExamplesTest, AnswersEqualTheDriversAnswerFile) {
  // Counted so that an examples folder yielding no tasks fails at the end instead of passing with
  // nothing compared.
  int checked = 0;
  for (const std::filesystem::path& file : testsupport::ExampleTaskFiles(RAVLO_EXAMPLES_DIR)) {
    SCOPED_TRACE(file.filename().string());
    Terms terms;
    Terms expected;
    int32_t count = 0;
    ASSERT_TRUE(ReadTask(file.string(), terms, expected, count));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The example is copied byte for byte under the default task name, which the driver reads when
    // it gets no arguments.
    Write("ravlo.luk", text.str());
    // The driver leaves an old answer file in place when it finds no rule. Without this removal
    // the answer of the previous example could pass for this one's.
    std::filesystem::remove(dir / "ravlo.kir");
    ASSERT_EQ(0, InProcess([] {
                // argv needs writable characters and a closing null pointer, which argc does not
                // count.
                char name[] = "ravlo";
                char* argv[] = {name, nullptr};
                return RavloMain(1, argv);
              }));
    ASSERT_TRUE(Exists("ravlo.kir"));

    const engine::Result result = RavloSolve(terms, count);
    EXPECT_EQ("ravlo", result.engine);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(Lines(Read("ravlo.kir")), result.answer);
    EXPECT_FALSE(result.rule.empty());
    EXPECT_FALSE(result.tree.empty());
    EXPECT_FALSE(result.explanation.empty());
    EXPECT_GT(result.cost, 0);
    EXPECT_GE(result.seconds, 0);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// The letters A, B, C go on with D, E by (alph)(add) and the digits 1, 2, 3 with 4, 5 by (add).
// Joined again they give D4 and E5, and the rule text shows one bracket for each part.
TEST(RavloApiTest, RuleCarriesTheTagText) {
  const engine::Result result = RavloSolve({"A1", "B2", "C3"}, 2);
  ASSERT_EQ(engine::Status::Rule, result.status);
  EXPECT_EQ((Terms{"D4", "E5"}), result.answer);
  EXPECT_EQ("(split:a.start)[ (alph)(add) ][ (add) ]", result.rule);
}

// Answer and rule stay empty when no rule is found, but the explanation must still hold words for
// the caller.
TEST(RavloApiTest, NoRuleSaysSo) {
  const engine::Result result = RavloSolve({"X", "Y", "Z"}, 2);
  EXPECT_EQ(engine::Status::NoRule, result.status);
  EXPECT_TRUE(result.answer.empty());
  EXPECT_TRUE(result.rule.empty());
  EXPECT_FALSE(result.explanation.empty());
}

// The third argument bounds the work. The last line solves the same terms without it, which proves
// that the bound of 10 caused the stop and not a lack of a rule.
TEST(RavloApiTest, ASearchStoppedByItsBoundOnWorkGaveUp) {
  const Terms terms = {"xxy", "xxxyy", "xxxxyyy"};
  const engine::Result stopped = RavloSolve(terms, 2, 10);
  EXPECT_EQ(engine::Status::GaveUp, stopped.status);
  EXPECT_NE(std::string::npos, stopped.explanation.find("bound on work"));
  EXPECT_TRUE(stopped.answer.empty());
  EXPECT_TRUE(stopped.rule.empty());
  EXPECT_EQ(engine::Status::Rule, RavloSolve(terms, 2).status);
}

TEST(RavloApiTest, RefusesTasksOutsideTheLimitsAndSaysWhy) {
  // The loop includes kMaxTerms itself, so the list is one term over the limit, just as longTerm
  // is one character over its own.
  Terms manyTerms;
  for (size_t i = 0; i <= kMaxTerms; ++i) manyTerms.push_back(std::to_string(i));
  const std::string longTerm(kMaxTermLength + 1, 'a');
  struct Case {
    Terms terms;
    int32_t count;
    const char* reasonHas;
  };
  // Terms are counted from 1 in the refusal, so the long one at index 1 is reported as term 2.
  // Counts of zero and below share one reason.
  const Case cases[] = {
      {{}, 1, "at least 3 given terms"},
      {{"1", "2"}, 1, "at least 3 given terms"},
      {manyTerms, 1, "given terms"},
      {{"a", longTerm, "a"}, 1, "term 2 is longer than"},
      {{"1", "2", "3"}, 0, "no terms wanted"},
      {{"1", "2", "3"}, -4, "no terms wanted"},
      {{"1", "2", "3"}, kMaxAnswerCount + 1, "wanted terms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reasonHas);
    enginetest::ExpectRefused(RavloSolve(c.terms, c.count), c.reasonHas);
  }
}

// Searches that share nothing but the process give each the answer it gives alone.
TEST(RavloApiTest, ConcurrentCallsGiveTheAnswersOfSingleCalls) {
  // The mix holds tasks with different rules and one without a rule, X, Y, Z, so an answer that
  // strayed from one search into another would show.
  const std::vector<std::pair<Terms, int32_t>> tasks = {
      {{"1", "2", "3"}, 2},
      {{"A1", "B2", "C3"}, 3},
      {{"xxy", "xxxyy", "xxxxyyy"}, 2},
      {{"1", "A", "2", "B", "3", "C"}, 3},
      {{"X", "Y", "Z"}, 2},
      {{"XY", "XYXY", "XYXYXYXY"}, 1},
  };
  // Three rounds of the tasks, so that threads meet at every task.
  std::vector<std::pair<Terms, int32_t>> rounds;
  for (int round = 0; round < 3; ++round) rounds.insert(rounds.end(), tasks.begin(), tasks.end());
  enginetest::ExpectSameFromThreads(rounds, [](const std::pair<Terms, int32_t>& task) {
    return RavloSolve(task.first, task.second);
  });
}
}  // namespace

}  // namespace ravlo
