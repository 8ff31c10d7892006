// Orvine as a library call: the same answers as the program, the rule of every column, the
// fallbacks reported as no rule, and the limits refused in words.
#include "orvine_api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "frmOrvine.h"
#include "orvine_memory.h"
#include "temp_folder.h"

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
  EXPECT_EQ(-1, r.cost);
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
  const auto tasks = GeneratedTasks(200);
  std::vector<engine::Result> alone;
  for (const auto& [terms, count] : tasks) alone.push_back(OrvineSolve(terms, count));
  std::vector<std::vector<engine::Result>> together(4);
  std::vector<std::thread> threads;
  for (auto& results : together) {
    threads.emplace_back([&results, &tasks]() {
      for (const auto& [terms, count] : tasks) results.push_back(OrvineSolve(terms, count));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& results : together) {
    ASSERT_EQ(alone.size(), results.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
      EXPECT_EQ(alone[i].answer, results[i].answer);
      EXPECT_EQ(alone[i].rule, results[i].rule);
      EXPECT_EQ(alone[i].status, results[i].status);
    }
  }
}

}  // namespace
