// sepra as a library call: the answers are what the program writes, and the status, rule text
// and words say which rule continued each run position.
#include "sepra/sepra_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/bits.h"
#include "driver.h"
#include "engine_calls.h"
#include "example_tasks.h"
#include "generated_tasks.h"
#include "stream_solver.h"
#include "task_reader.h"
#include "temp_folder.h"

namespace sepra {
namespace {

using Strings = std::vector<std::string>;
using engine::Status;

struct ApiCase {
  const char* name;
  Strings terms;
  int32_t count;
  Status status;
  Strings answer;
  std::string rule;
  std::string words;  // a part of the explanation
};

class SepraApiCaseTest : public testing::TestWithParam<ApiCase> {};

TEST_P(SepraApiCaseTest, ReportsTheRuleOfEveryRunPosition) {
  const ApiCase& c = GetParam();
  const engine::Result result = SepraSolve(c.terms, c.count);
  EXPECT_EQ("sepra", result.engine);
  EXPECT_EQ(StatusName(c.status), std::string(StatusName(result.status)));
  EXPECT_EQ(c.answer, result.answer);
  EXPECT_EQ(c.rule, result.rule);
  EXPECT_NE(std::string::npos, result.explanation.find(c.words)) << result.explanation;
  // The text and the words are printed from the tree: one child per run position.
  if (c.status == Status::Rule) {
    EXPECT_GT(result.cost, 0);
    EXPECT_EQ(result.tree.words, result.explanation);
    EXPECT_EQ(static_cast<std::size_t>(std::count(c.rule.begin(), c.rule.end(), ';') + 1),
              result.tree.children.size());
  } else {
    EXPECT_EQ(-1, result.cost);
    EXPECT_EQ(0, result.spare);
  }
  EXPECT_GE(result.seconds, 0);
}

const ApiCase kApiCases[] = {
    {"letters and digits",
     {"a1", "b2", "c3"},
     2,
     Status::Rule,
     {"d4", "e5"},
     "run1: letters step +1; run2: digits step +1",
     "run 1 (letters): each character code goes up by 1 from term to term; run 2 (digits): the "
     "number goes up by 1 from term to term"},
    {"falling values",
     {"5", "3", "1"},
     2,
     Status::Rule,
     {"-1", "-3"},
     "run1: digits step -2",
     "goes down by 2"},
    {"digit columns with a period",
     {"10", "21", "32", "44"},
     2,
     Status::Rule,
     {"54", "67"},
     "run1: digit columns period 2 step +2,+2 | +2,+3",
     "cycle of 2"},
    {"letters in a cycle",
     {"a", "c", "a", "c"},
     2,
     Status::Rule,
     {"a", "c"},
     "run1: letters period 2 step +0 | +0",
     "each character code stays the same from one cycle"},
    {"columns of their own",
     {"ab", "bb", "cb"},
     1,
     Status::Rule,
     {"db"},
     "run1: letters step +1,+0",
     "(+1,+0)"},
    {"growing runs",
     {"a", "ab", "abc"},
     2,
     Status::Rule,
     {"abcd", "abcde"},
     "run1: letters grow +1 inner +1 first +0",
     "each run is 1 longer"},
    {"carry-over",
     {"1", "23", "456"},
     2,
     Status::Rule,
     {"78910", "1112131415"},
     "run1: digits grow +1 inner +1 carry +1",
     "starts +1 from where the one before ended"},
    {"no answers wanted", {"1", "2"}, 0, Status::Rule, {}, "run1: digits step +1", "goes up"},
    {"a run position without a rule",
     {"a1", "b7", "c2"},
     2,
     Status::NoRule,
     {"d", "e"},
     "run1: letters step +1; run2: digits none",
     "run 2 (digits): no rule fits (no column cycle"},
    {"lengths that do not step",
     {"a", "ab", "a", "abc"},
     1,
     Status::NoRule,
     {""},
     "run1: letters none",
     "do not step evenly"},
    {"shapes differ",
     {"1", "a", "2"},
     2,
     Status::NoRule,
     {"00", "00"},
     "",
     "differ in run shape (digits against letters), so every answer is the fixed 00"},
    {"all terms empty", {"", ""}, 2, Status::NoRule, {"", ""}, "", "every term is empty"},
    {"no given terms", {}, 1, Status::NoRule, {""}, "", "no given terms"},
    {"a single term",
     {"abc"},
     1,
     Status::NoRule,
     {""},
     "run1: letters none",
     "nothing to step from"},
    {"fewer than 0 wanted", {"1", "2"}, -1, Status::Refused, {}, "", "fewer than 0 wanted"},
    {"a line feed in a term",
     {"1", "2\n3"},
     1,
     Status::Refused,
     {},
     "",
     "term 2 holds a line feed"},
    {"a carriage return at a term's end",
     {"1\r", "2"},
     1,
     Status::Refused,
     {},
     "",
     "term 1 ends in a carriage return"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SepraApiCaseTest, testing::ValuesIn(kApiCases),
                         [](const testing::TestParamInfo<ApiCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// What each rule predicted, counted inside the engine, and what makes its answer implausible.
struct PlausibilityCase {
  const char* name;
  Strings terms;
  int32_t count;
  Strings answer;
  int spare;
  unsigned flags;
};

class SepraPlausibilityTest : public testing::TestWithParam<PlausibilityCase> {};

TEST_P(SepraPlausibilityTest, SpareAndFlags) {
  const PlausibilityCase& c = GetParam();
  const engine::Result result = SepraSolve(c.terms, c.count);
  ASSERT_EQ(Status::Rule, result.status) << result.explanation;
  EXPECT_EQ(c.answer, result.answer);
  EXPECT_EQ(c.spare, result.spare);
  EXPECT_EQ(engine::FlagNames(c.flags), engine::FlagNames(result.flags));
}

const PlausibilityCase kPlausibilityCases[] = {
    // Two runs fix a value step; every later one it reproduces is spare.
    {"value step", {"3", "5", "7", "9"}, 1, {"11"}, 2, 0},
    // The step writes no leading zeros, so it reproduces none of these runs.
    {"leading zeros", {"01", "02", "03"}, 1, {"4"}, 0, 0},
    // The least sparing run position counts: the cycle needs four runs, the letters two.
    {"positions share the count", {"a1", "b2", "c1", "d2"}, 1, {"e1"}, 0, engine::kOnlyCopies},
    {"a cycle with terms to spare", {"a", "c", "a", "c", "a", "c"}, 1, {"a"}, 2, 0},
    {"a cycle that only copies", {"a", "c", "a", "c"}, 1, {"a"}, 0, engine::kOnlyCopies},
    {"letters into punctuation", {"X", "Y", "Z"}, 1, {"["}, 1, engine::kForeignCharacters},
    {"past 32 bits",
     {"2147483645", "2147483646", "2147483647"},
     1,
     {"-2147483648"},
     1,
     engine::kWrapped},
    {"growing runs", {"a", "ab", "abc", "abcd"}, 1, {"abcde"}, 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SepraPlausibilityTest, testing::ValuesIn(kPlausibilityCases),
                         [](const testing::TestParamInfo<PlausibilityCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The rule text shows six columns of a cycle; the tree keeps them all, and each column's step
// is priced whether or not the text shows it.
TEST(SepraApiTest, TheTreeKeepsWhatTheTextCuts) {
  const engine::Result wide = SepraSolve({"aaaaaaaaaaaa", "bbbbbbbbbbbb", "cccccccccccc"}, 1);
  const engine::Result narrow = SepraSolve({"aaaaaa", "bbbbbb", "cccccc"}, 1);
  ASSERT_EQ(Status::Rule, wide.status);
  ASSERT_EQ(Status::Rule, narrow.status);
  EXPECT_EQ("run1: letters step +1,+1,+1,+1,+1,+1,...", wide.rule);
  ASSERT_EQ(1u, wide.tree.children.size());
  const engine::Rule& node = wide.tree.children[0];
  EXPECT_EQ("column-cycle", node.name);
  EXPECT_EQ("run 1 (letters)", node.part.name);
  EXPECT_EQ(Strings({"aaaaaaaaaaaa", "bbbbbbbbbbbb", "cccccccccccc"}), node.part.terms);
  int steps = 0;
  for (const auto& [key, value] : node.params) steps += key == "step" && value == "+1" ? 1 : 0;
  EXPECT_EQ(12, steps);
  EXPECT_GT(wide.cost, narrow.cost + 6 * engine::IntegerBits(1) - 1e-9);
}

TEST(SepraApiTest, AnswersCutByTheSizeBoundAreNoRule) {
  const engine::Result result = SepraSolve({"1", "12", "123"}, 5, 20);
  EXPECT_EQ(Status::NoRule, result.status);
  EXPECT_EQ(Strings({"1234", "12345", "123456"}), result.answer);
  EXPECT_NE(std::string::npos, result.explanation.find("only the first 3 of 5 answers"))
      << result.explanation;
  // Within the bound the same task has a rule.
  EXPECT_EQ(Status::Rule, SepraSolve({"1", "12", "123"}, 3, 20).status);
}

// The text sepra writes for the answers the call gives.
std::string AnswerText(const engine::Result& result) {
  std::string text;
  for (const std::string& answer : result.answer) text += answer + "\n";
  return text;
}

// The task file for terms and count.
std::string TaskText(const Strings& terms, int32_t count) {
  std::string text = std::to_string(terms.size()) + " " + std::to_string(count) + "\n";
  for (const std::string& term : terms) text += term + "\n";
  return text;
}

class SepraApiFileTest : public testfolder::TempFolderTest {};

// The program's own driver, in-process, on thousands of generated tasks, in shards that run
// side by side.
class SepraApiGeneratedTest : public testfolder::TempFolderTest,
                              public testing::WithParamInterface<uint32_t> {};

TEST_P(SepraApiGeneratedTest, AnswersAreWhatTheProgramWrites) {
  sepratest::TaskGenerator generator(20261216 + GetParam());
  int rules = 0;
  for (int i = 0; i < 500; ++i) {
    const sepratest::GeneratedTask task = generator.Next();
    const engine::Result result = SepraSolve(task.terms, task.count);
    const std::string taskText = TaskText(task.terms, task.count);
    SCOPED_TRACE(taskText);
    ASSERT_NE(Status::Refused, result.status);
    // The driver's reader and solver on the task file's text; every tenth task through the
    // driver itself, on a real file.
    std::istringstream in(taskText);
    TaskReader reader(in);
    TaskSolver solver(reader.n());
    std::string_view term;
    while (reader.NextTerm(term)) solver.AddTerm(term);
    ASSERT_EQ(solver.Finish(reader.m()).text, AnswerText(result));
    if (i % 10 == 0) {
      Write("sepra.luk", taskText);
      ASSERT_EQ(0, InProcess([] { return SepraMain(0, nullptr); }));
      ASSERT_EQ(Read("sepra.kir"), AnswerText(result));
    }
    rules += result.status == Status::Rule ? 1 : 0;
  }
  // The table reaches both outcomes often.
  EXPECT_GT(rules, 50);
  EXPECT_LT(rules, 450);
}

INSTANTIATE_TEST_SUITE_P(Shards, SepraApiGeneratedTest, testing::Range(uint32_t{0}, uint32_t{4}));

// Every example puzzle through the program's driver, and the sepra example through the built
// program as well.
TEST_F(SepraApiFileTest, AnswersAreWhatTheProgramWritesForTheExamples) {
  const std::filesystem::path examples = std::filesystem::path(SEPRA_EXAMPLES_DIR);
  std::vector<std::filesystem::path> files = {examples / "sepra.luk"};
  for (const std::filesystem::path& file : testsupport::ExampleTaskFiles(examples / "patterns")) {
    files.push_back(file);
  }
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const Task task = ReadTask(in);
    ASSERT_EQ(static_cast<std::size_t>(task.n), task.terms.size());
    const std::string expected = AnswerText(SepraSolve(task.terms, task.m));
    std::filesystem::copy_file(file, dir / "sepra.luk",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(0, InProcess([] { return SepraMain(0, nullptr); }));
    EXPECT_EQ(Read("sepra.kir"), expected);
    if (file == files.front()) {
      ASSERT_EQ(0, Shell("'" SEPRA_EXE "'"));
      EXPECT_EQ(Read("sepra.kir"), expected);
    }
  }
}

TEST(SepraApiTest, CallsFromSeveralThreadsAgree) {
  sepratest::TaskGenerator generator(7);
  std::vector<sepratest::GeneratedTask> tasks;
  for (int i = 0; i < 400; ++i) tasks.push_back(generator.Next());
  enginetest::ExpectSameFromThreads(tasks, [](const sepratest::GeneratedTask& task) {
    return SepraSolve(task.terms, task.count);
  });
}

// A deadline that never passes changes nothing, on narrow, wide and spoilt tasks alike.
TEST(SepraDeadlineTest, UnlimitedDeadlineGivesTheSameResult) {
  sepratest::TaskGenerator generator(11);
  std::vector<sepratest::GeneratedTask> tasks;
  for (int i = 0; i < 300; ++i) tasks.push_back(generator.Next());
  tasks.push_back({{"ab12cd34ef", "bc23de45fg", "cd34ef56gh"}, 2});  // more runs than terms
  tasks.push_back({{"1", "12", "123"}, 4});                          // growing runs
  tasks.push_back({{"a1", "b2", "c3"}, -1});                         // refused
  for (const auto& task : tasks) {
    SCOPED_TRACE(testing::PrintToString(task.terms));
    enginetest::ExpectSameResult(SepraSolve(task.terms, task.count),
                                 SepraSolve(task.terms, task.count, engine::Deadline()));
  }
}

// A passed deadline gives no answer at all, only where sepra stopped.
TEST(SepraDeadlineTest, PassedDeadlineGivesUpWithoutAnAnswer) {
  struct Case {
    std::vector<std::string> terms;
    int32_t count;
    std::string explanation;
  };
  const std::vector<Case> cases = {
      {{"a1", "b2", "c3"}, 3, "stopped at the time limit after 0 of 3 terms read"},
      {Strings(5000, "ab12"), 100000, "stopped at the time limit after 0 of 5000 terms read"},
      {{"ab12cd34ef", "bc23de45fg"}, 1, "stopped at the time limit after 0 of 2 terms read"},
  };
  for (const Case& c : cases) {
    engine::Deadline deadline;
    deadline.Cancel();
    const engine::Result result = SepraSolve(c.terms, c.count, deadline);
    EXPECT_EQ(Status::GaveUp, result.status);
    EXPECT_EQ(c.explanation, result.explanation);
    EXPECT_TRUE(result.answer.empty());
    EXPECT_EQ("", result.rule);
    EXPECT_TRUE(result.tree.children.empty());
    EXPECT_EQ(-1, result.cost);
  }
}

// Each stage of the solver stops on its own, saying how far it got.
TEST(SepraDeadlineTest, SolverStagesSayWhereTheyStopped) {
  engine::Deadline deadline;
  deadline.Cancel();
  TaskSolver narrow(3);
  for (const char* term : {"a1", "b2", "c3"}) narrow.AddTerm(term);
  Solution solution = narrow.Finish(2, kMaxAnswerBytes, true, &deadline);
  EXPECT_TRUE(solution.stopped);
  EXPECT_EQ("after 0 of 2 run positions fitted", solution.stoppedAfter);
  EXPECT_TRUE(solution.text.empty());

  TaskSolver wide(2);
  for (const char* term : {"a1b2c", "b2c3d"}) wide.AddTerm(term);
  solution = wide.Finish(2, kMaxAnswerBytes, false, &deadline);
  EXPECT_TRUE(solution.stopped);
  EXPECT_EQ("after 0 of 5 run positions fitted", solution.stoppedAfter);

  // Without a deadline the same solver runs to its end.
  TaskSolver again(3);
  for (const char* term : {"a1", "b2", "c3"}) again.AddTerm(term);
  solution = again.Finish(2);
  EXPECT_FALSE(solution.stopped);
  EXPECT_EQ("d4\ne5\n", solution.text);
}

// A refusal does not depend on time: the task could never be solved.
TEST(SepraDeadlineTest, RefusalComesBeforeTheDeadline) {
  engine::Deadline deadline;
  deadline.Cancel();
  EXPECT_EQ(Status::Refused, SepraSolve({"a\nb"}, 1, deadline).status);
}

}  // namespace
}  // namespace sepra
