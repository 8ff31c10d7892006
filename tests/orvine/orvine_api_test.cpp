// Orvine as a library call: the same answers as the program, the rule of every column, the
// fallbacks reported as no rule, and the limits refused in words.
#include "orvine/orvine_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine_calls.h"
#include "frm_orvine.h"
#include "orvine_memory.h"
#include "temp_folder.h"

namespace orvine {

namespace {

using engine::Status;

struct ApiCase {
  const char* name;
  std::vector<std::string> terms;
  int count;
  Status status;
  std::vector<std::string> answer;
  std::string rule;  // the whole rule text; for refusals, a part of the explanation
};

void PrintTo(const ApiCase& c, std::ostream* os) { *os << c.name; }

class OrvineApiCases : public testing::TestWithParam<ApiCase> {};

TEST_P(OrvineApiCases, AnswerStatusAndRule) {
  const ApiCase& c = GetParam();
  const engine::Result r = OrvineSolve(c.terms, c.count);
  EXPECT_EQ("Orvine", r.engine);
  EXPECT_EQ(engine::StatusName(c.status), std::string(engine::StatusName(r.status)))
      << r.explanation;
  EXPECT_EQ(c.answer, r.answer);
  // With a rule, the cost is the columns' and the text and words are printed from the tree.
  if (c.status == Status::Rule) {
    EXPECT_GT(r.cost, 0);
    EXPECT_EQ(r.tree.words, r.explanation);
    EXPECT_EQ(static_cast<std::size_t>(std::count(c.rule.begin(), c.rule.end(), ';') + 1),
              r.tree.children.size());
  } else {
    EXPECT_EQ(-1, r.cost);
    EXPECT_EQ(0, r.spare);
  }
  EXPECT_GE(r.seconds, 0);
  if (c.status == Status::Refused || c.status == Status::Error) {
    EXPECT_NE(std::string::npos, r.explanation.find(c.rule)) << r.explanation;
    EXPECT_EQ("", r.rule);
  } else {
    EXPECT_EQ(c.rule, r.rule);
    EXPECT_FALSE(r.explanation.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, OrvineApiCases,
    testing::ValuesIn(std::vector<ApiCase>{
        {"difference", {"2", "4", "6"}, 2, Status::Rule, {"8", "10"}, "col1: difference +2"},
        {"mixed columns",
         {"A1", "B2", "C3"},
         2,
         Status::Rule,
         {"D4", "E5"},
         "col1: steps +1; col2: difference +1"},
        {"period then difference",
         {"a1", "a2", "a3"},
         1,
         Status::Rule,
         {"a4"},
         "col1: period 2; col2: difference +1"},
        {"second difference",
         {"1", "2", "4", "7"},
         1,
         Status::Rule,
         {"11"},
         "col1: second difference +1"},
        {"ratio", {"3", "6", "12", "24"}, 1, Status::Rule, {"48"}, "col1: ratio 2"},
        {"recurring difference",
         {"1", "2", "4", "5", "7"},
         2,
         Status::Rule,
         {"8", "10"},
         "col1: differences +1 +2 repeating"},
        {"periodic steps",
         {"K", "M", "L", "N", "M"},
         2,
         Status::Rule,
         {"O", "N"},
         "col1: steps (+2,-1)"},
        {"shift right",
         {"abcd", "xabc", "yxab"},
         1,
         Status::Rule,
         {"zyxa"},
         "col1: shift right 1, new +1"},
        {"diagonal left", {"bh", "ik", "ln"}, 1, Status::Rule, {"qq"}, "col1: diagonal left"},
        {"growth at the end",
         {"a", "ab", "abc"},
         1,
         Status::Rule,
         {"abcd"},
         "col1: add at the end +1"},
        {"palindrome",
         {"aba", "abcba", "abcdcba"},
         1,
         Status::Rule,
         {"abcdedcba"},
         "col1: palindrome"},
        {"cut at the front", {"abcd", "bcd", "cd"}, 1, Status::Rule, {"d"}, "col1: segments"},
        {"one given term", {"x"}, 2, Status::Rule, {"x", "x"}, "col1: steps 0"},
        {"nothing wanted", {"1", "2", "3"}, 0, Status::Rule, {}, "col1: difference +1"},
        // Fallbacks: the answer is still what the program writes.
        {"keeps the last character",
         {"\xfd", "\xfe", "\xff"},
         1,
         Status::NoRule,
         {"\xff"},
         "col1: steps keep"},
        {"empty groups", {"a", "ab", "abcd"}, 2, Status::NoRule, {"", ""}, "col1: none"},
        {"one column without a rule",
         {"1a", "2ab", "3abcd"},
         1,
         Status::NoRule,
         {"4"},
         "col1: difference +1; col2: none"},
        {"no given terms", {}, 2, Status::NoRule, {"", ""}, ""},
        // Limits.
        {"more than ten terms",
         {"1", "2", "3", "4", "5", "6"},
         5,
         Status::Refused,
         {},
         "more than 10 given and wanted terms together (11)"},
        {"eleven given terms",
         std::vector<std::string>(11, "1"),
         0,
         Status::Refused,
         {},
         "more than 10 given and wanted terms"},
        {"eleven groups",
         {"1a2b3c4d5e6", "1"},
         1,
         Status::Refused,
         {},
         "term 1 has more than 10 groups"},
        {"a comma", {"1,5", "2"}, 1, Status::Refused, {}, "term 1 holds a comma"},
        {"a line end", {"1", "2\n3"}, 1, Status::Refused, {}, "term 2 holds a line end"},
        {"a leading blank", {" 1", "2"}, 1, Status::Refused, {}, "term 1 starts or ends"},
        {"21 characters reach the character rules",
         {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstv"},
         1,
         Status::Refused,
         {},
         "run-time error 9: subscript out of range"},
        {"difference beyond 16 bits",
         {"1", "40000", "80000"},
         1,
         Status::Refused,
         {},
         "run-time error 6: overflow"},
    }),
    [](const testing::TestParamInfo<ApiCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// What each column's rule predicted, counted inside the engine against the given groups, and
// what makes an answer implausible.
struct PlausibilityCase {
  const char* name;
  std::vector<std::string> terms;
  std::string rule;
  int spare;
  unsigned flags;
};

void PrintTo(const PlausibilityCase& c, std::ostream* os) { *os << c.name; }

class OrvinePlausibility : public testing::TestWithParam<PlausibilityCase> {};

TEST_P(OrvinePlausibility, SpareAndFlags) {
  const PlausibilityCase& c = GetParam();
  const engine::Result r = OrvineSolve(c.terms, 1);
  ASSERT_EQ(Status::Rule, r.status) << r.explanation;
  EXPECT_EQ(c.rule, r.rule);
  EXPECT_EQ(c.spare, r.spare) << r.explanation;
  EXPECT_EQ(engine::FlagNames(c.flags), engine::FlagNames(r.flags));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, OrvinePlausibility,
    testing::ValuesIn(std::vector<PlausibilityCase>{
        {"difference", {"2", "4", "6", "8"}, "col1: difference +2", 2, 0},
        // The difference is read off the first three terms only: later ones need not follow.
        {"a difference the later terms break",
         {"3", "6", "9", "18", "21", "42"},
         "col1: difference +3",
         0,
         0},
        {"leading zeros are not what the rule writes",
         {"01", "02", "03"},
         "col1: difference +1",
         0,
         0},
        {"ratio", {"3", "6", "12", "24"}, "col1: ratio 2", 2, 0},
        {"recurring differences",
         {"1", "2", "4", "5", "7", "8"},
         "col1: differences +1 +2 repeating",
         3,
         0},
        {"a period with a term to spare", {"x", "y", "x"}, "col1: period 2", 1, 0},
        {"one term copied", {"x"}, "col1: steps 0", 0, engine::kOnlyCopies},
        {"letters into punctuation",
         {"X", "Y", "Z"},
         "col1: steps +1",
         1,
         engine::kForeignCharacters},
        {"shift", {"abcd", "babc", "cbab", "dcba"}, "col1: shift right 1, new +1", 2, 0},
        // The step of the new character is read off the last two terms; the first two do not
        // follow it, so the rule predicted nothing.
        {"a shift the first terms break",
         {"abcd", "xabc", "yxab", "zyxa"},
         "col1: shift right 1, new +1",
         0,
         engine::kForeignCharacters},
        {"diagonal", {"ab", "dc", "dd", "ee"}, "col1: diagonal left", 1, 0},
        // The fit checks the diagonal from the fourth term on; the third does not follow it.
        {"a diagonal the third term breaks", {"bh", "ik", "ln", "qq"}, "col1: diagonal left", 0, 0},
        {"palindrome", {"aba", "abcba", "abcdcba"}, "col1: palindrome", 1, 0},
        // The least sparing column counts.
        {"columns", {"A1", "B2", "C3", "D4"}, "col1: steps +1; col2: difference +1", 2, 0},
    }),
    [](const testing::TestParamInfo<PlausibilityCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// The words are true of the given terms: a rule read off the first terms says which later ones
// do not follow it, instead of claiming it holds each time.
TEST(OrvineApi, WordsNameTheTermsTheRuleDoesNotReproduce) {
  const engine::Result r = OrvineSolve({"3", "6", "9", "18", "21", "42"}, 1);
  EXPECT_EQ(std::vector<std::string>({"45"}), r.answer);
  EXPECT_EQ("column 1 adds +3 to the term before (which given terms 4 and 6 do not follow)",
            r.explanation);
  ASSERT_EQ(1u, r.tree.children.size());
  const engine::Rule& node = r.tree.children[0];
  EXPECT_EQ("difference", node.name);
  EXPECT_EQ("column 1", node.part.name);
  EXPECT_EQ(std::vector<std::string>({"3", "6", "9", "18", "21", "42"}), node.part.terms);
  const std::vector<std::pair<std::string, std::string>> params = {{"step", "+3"}};
  EXPECT_EQ(params, node.params);
}

// A character a rule adds is priced the same whatever its class: a digit is no cheaper.
TEST(OrvineApi, AddedCharactersCostTheSameWhateverTheirClass) {
  const engine::Result digit = OrvineSolve({"--", "--9", "--99"}, 1);
  const engine::Result letter = OrvineSolve({"xx", "xxb", "xxbb"}, 1);
  ASSERT_EQ(Status::Rule, digit.status) << digit.explanation;
  ASSERT_EQ(Status::Rule, letter.status) << letter.explanation;
  EXPECT_EQ(digit.tree.children[0].name, letter.tree.children[0].name) << digit.rule;
  EXPECT_DOUBLE_EQ(digit.cost, letter.cost);
}

// Random tasks over alphabets that make every kind of column; the answers must be the lines
// of the answer file that the program writes in memory for the same task.
std::vector<std::pair<std::vector<std::string>, int>> GeneratedTasks(int howMany) {
  std::mt19937 random(7);
  const std::vector<std::string> alphabets = {"ab1", "AZ09", "abc", "0123456789", "aA1-", "mnopq"};
  std::vector<std::pair<std::vector<std::string>, int>> tasks;
  for (int i = 0; i < howMany; ++i) {
    const std::string& alphabet = alphabets[random() % alphabets.size()];
    const int n = 1 + static_cast<int>(random() % 6);
    const int m = static_cast<int>(random() % (11 - n));
    std::vector<std::string> terms;
    std::string term;
    for (int t = 0; t < n; ++t) {
      if (random() % 2 == 0 || term.empty()) {
        term.clear();
        for (int k = 0, len = 1 + static_cast<int>(random() % 5); k < len; ++k) {
          term += alphabet[random() % alphabet.size()];
        }
      } else {
        term += alphabet[random() % alphabet.size()];  // growing terms
      }
      terms.push_back(term);
    }
    tasks.emplace_back(terms, m);
  }
  return tasks;
}

TEST(OrvineApi, AnswersAreWhatTheProgramWrites) {
  for (const auto& [terms, count] : GeneratedTasks(2000)) {
    const OrvineRun run = RunOrvineInMemory(OrvineTaskText(terms, count));
    const engine::Result r = OrvineSolve(terms, count);
    if (run.status != 0) {
      EXPECT_TRUE(r.status == Status::Refused || r.status == Status::Error) << run.report;
      continue;
    }
    std::vector<std::string> lines;
    for (const std::string& line : run.lines) lines.push_back(line.substr(1));
    ASSERT_EQ(lines, r.answer) << OrvineTaskText(terms, count);
    ASSERT_NE(Status::Refused, r.status);
  }
}

class OrvineApiProgram : public testfolder::TempFolderTest {};

// The built program, started for real on a few tasks, writes the answers the call gives.
TEST_F(OrvineApiProgram, AnswersAreWhatTheBuiltProgramWrites) {
  const std::vector<std::pair<std::vector<std::string>, int>> tasks = {
      {{"a1b", "b3c", "c5d", "d7e"}, 2},
      {{"A1", "B2", "C3"}, 2},
      {{"1a", "2ab", "3abcd"}, 1},
  };
  testfolder::fs::copy_file(ORVINE_EXE, dir / "Orvine");
  for (const auto& [terms, count] : tasks) {
    Write("Orvine.luk", OrvineTaskText(terms, count));
    ASSERT_EQ(0, Shell("./Orvine"));
    std::string expected;
    for (const std::string& term : OrvineSolve(terms, count).answer) {
      expected += " " + term + "\r\n";
    }
    EXPECT_EQ(expected, Read("Orvine.kir"));
  }
}

TEST(OrvineApi, CallsFromSeveralThreadsAgree) {
  enginetest::ExpectSameFromThreads(
      GeneratedTasks(200), [](const auto& task) { return OrvineSolve(task.first, task.second); });
}

// A deadline that never passes changes nothing.
TEST(OrvineDeadline, UnlimitedDeadlineGivesTheSameResult) {
  for (const auto& [terms, count] : GeneratedTasks(500)) {
    SCOPED_TRACE(OrvineTaskText(terms, count));
    enginetest::ExpectSameResult(OrvineSolve(terms, count),
                                 OrvineSolve(terms, count, engine::Deadline()));
  }
}

// A passed deadline stops the run before its first column: no answer, only how far it got.
TEST(OrvineDeadline, PassedDeadlineGivesUpWithoutAnAnswer) {
  struct Case {
    std::vector<std::string> terms;
    int count;
    std::string explanation;
  };
  const std::vector<Case> cases = {
      {{"a1b", "b3c", "c5d", "d7e"}, 2, "stopped at the time limit after solving 0 of 3 columns"},
      {{"2", "4", "6"}, 1, "stopped at the time limit after solving 0 of 1 columns"},
  };
  for (const Case& c : cases) {
    engine::Deadline deadline;
    deadline.Cancel();
    const engine::Result r = OrvineSolve(c.terms, c.count, deadline);
    EXPECT_EQ(Status::GaveUp, r.status);
    EXPECT_EQ(c.explanation, r.explanation);
    EXPECT_TRUE(r.answer.empty());
    EXPECT_EQ("", r.rule);
    EXPECT_TRUE(r.tree.children.empty());
  }
}

// The form stopped by its deadline writes no answer file and ends normally.
TEST(OrvineDeadline, StoppedFormWritesNoAnswerFile) {
  runtime::MemoryFiles files;
  files.files[std::string("memory") + runtime::kPathSeparator + "Orvine.luk"] =
      OrvineTaskText({"A1", "B2", "C3"}, 2);
  engine::Deadline deadline;
  deadline.Cancel();
  frmOrvine form("memory", files);
  form.StopAt(deadline);
  std::ostringstream report;
  EXPECT_EQ(0, runtime::RunProgram([&]() { form.Form_Load(); }, report));
  EXPECT_TRUE(form.Stopped());
  EXPECT_EQ(1u, files.files.size());
  EXPECT_EQ("", report.str());
}

// A refusal does not depend on time.
TEST(OrvineDeadline, RefusalComesBeforeTheDeadline) {
  engine::Deadline deadline;
  deadline.Cancel();
  EXPECT_EQ(Status::Refused, OrvineSolve({"a,b"}, 1, deadline).status);
}

}  // namespace

}  // namespace orvine
