// nextterm's command line, run in-process with fake engines: terms in every form, exit
// statuses, one-line errors for bad input, and the judge over folders of task files.
#include "cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "fake_engines.h"
#include "temp_folder.h"

namespace nextterm {
namespace {

namespace fs = std::filesystem;

class NextTermCli : public testfolder::TempFolderTest {
 protected:
  // Runs nextterm with the words of args (split at blanks) and the given standard input.
  int Run(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "nextterm");
    std::istringstream in(input);
    std::ostringstream err;
    const int status =
        InProcess([&] { return RunCommandLine(args, FakeEngines(), in, std::cout, err, false); });
    errors = err.str();
    return status;
  }
  std::string errors;
};

TEST_F(NextTermCli, TermsMayBeGivenInEveryForm) {
  struct Case {
    std::vector<std::string> args;
    const char* input;
  };
  const Case cases[] = {
      {{"-n", "2", "2", "4", "6"}, ""},     {{"-n", "2", "2 4 6"}, ""},
      {{"-n", "2", "2,", "4,", "6"}, ""},   {{"-n", "2", "2, 4, 6"}, ""},
      {{"--count", "2", "-"}, "2\n4\n6\n"}, {{"-n", "2", "-"}, "2, 4, 6"},
      {{"2", "4", "6", "-n", "2"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(0, Run(c.args, c.input)) << errors;
    EXPECT_EQ(0u, out.find("Next: 8, 10   guess \u2014 step: numbers step by 2\n")) << out;
    EXPECT_EQ("", errors);
  }
}

TEST_F(NextTermCli, NegativeNumbersAreTermsNotOptions) {
  EXPECT_EQ(0, Run({"-3", "-1", "1"})) << errors;
  EXPECT_EQ(0u, out.find("Next: 3 ")) << out;
}

TEST_F(NextTermCli, ShowsEveryEngineAndExitsOneWhenNoneFoundARule) {
  EXPECT_EQ(1, Run({"-n", "2", "xy", "z", "w"}));
  EXPECT_EQ(
      "No engine found a rule.\n"
      "  caps  no-rule  -   no rule\n"
      "  step  no-rule  -   not numbers\n"
      "  keep  no-rule  w, w   keeps the last term\n",
      out);
}

TEST_F(NextTermCli, EngineOptionPicksEngines) {
  EXPECT_EQ(0, Run({"--engine", "KEEP,step", "1", "2", "3"}));
  EXPECT_EQ(std::string::npos, out.find("caps"));
  EXPECT_NE(std::string::npos, out.find("  step"));
  EXPECT_NE(std::string::npos, out.find("  keep"));
  // The table's order, whatever order was typed.
  EXPECT_LT(out.find("  step"), out.find("  keep"));
}

TEST_F(NextTermCli, JsonOutputParsesBack) {
  EXPECT_EQ(0, Run({"--json", "-n", "2", "A", "B", "C"}));
  const nlohmann::json json = nlohmann::json::parse(out);
  EXPECT_EQ("caps", json["best"]["engine"]);
  EXPECT_EQ(nlohmann::json({"D", "E"}), json["best"]["answer"]);
  EXPECT_EQ(3u, json["engines"].size());
}

TEST_F(NextTermCli, ReadsATaskFileAndItsCount) {
  Write("t.luk", "3 2\n1\n3\n5\n7\n9\n");
  EXPECT_EQ(0, Run({"t.luk"}));
  EXPECT_EQ(0u, out.find("Next: 7, 9 ")) << out;
  EXPECT_EQ(0, Run({"-n", "1", "t.luk"}));
  EXPECT_EQ(0u, out.find("Next: 7 ")) << out;
}

TEST_F(NextTermCli, BadInputGivesOneLineAndStatusTwo) {
  Write("garbage.luk", "garbage\n1\n2\n");
  Write("short.luk", "5 1\n1\n2\n");
  Write("blank.luk", "3 1\n1\n2 2\n3\n");
  fs::create_directory(dir / "folder.luk");
  struct Case {
    std::vector<std::string> args;
    const char* input;
    const char* message;  // a piece of the one line
  };
  const Case cases[] = {
      {{}, "", "no terms given"},
      {{"-"}, "", "no terms given"},
      {{"-"}, " ,\n, ", "no terms given"},
      {{"missing.luk"}, "", "missing.luk: cannot open"},
      {{"folder.luk"}, "", "folder.luk: cannot"},
      {{"garbage.luk"}, "", "garbage.luk: malformed header"},
      {{"short.luk"}, "", "short.luk: the header promises 5 terms"},
      {{"blank.luk"}, "", "blank.luk: line 3: a term may not hold blanks"},
      {{"-n", "0", "1", "2", "3"}, "", "outside 1 to 100000"},
      {{"-n", "100001", "1", "2", "3"}, "", "outside 1 to 100000"},
      {{"-n", "99999999999999999999999", "1", "2", "3"}, "", "nextterm: "},
      {{"-n", "two", "1", "2", "3"}, "", "nextterm: "},
      {{"--engine", "nosuch", "1", "2", "3"}, "", "unknown engine \"nosuch\""},
      {{"--frobnicate", "1", "2", "3"}, "", "nextterm: "},
      {{"judge"}, "", "nextterm: "},
      {{"judge", "--json", "--tsv", "."}, "", "exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(2, Run(c.args, c.input));
    EXPECT_NE(std::string::npos, errors.find(c.message)) << errors;
    EXPECT_EQ(1, std::count(errors.begin(), errors.end(), '\n')) << errors;
    EXPECT_EQ("", out);
  }
}

TEST_F(NextTermCli, HugeOrOddInputNeverCrashes) {
  // Far more text than a puzzle: refused in one line.
  EXPECT_EQ(2, Run({"-"}, std::string(3 << 20, '7') + "\n"));
  EXPECT_NE(std::string::npos, errors.find("too long"));
  // Bytes that are not ASCII pass through as terms; JSON output stays valid.
  EXPECT_EQ(1, Run({"--json", "\xc3\xa9", "\xff", "\x01"}));
  EXPECT_NO_THROW(nlohmann::json::parse(out));
  // Many terms, a big count: answered, not hung.
  std::string many;
  for (int i = 1; i <= 5000; ++i) many += std::to_string(i) + " ";
  EXPECT_EQ(0, Run({"-n", "100000", "-"}, many));
  EXPECT_EQ(0u, out.find("Next: 5001, 5002, ")) << out.substr(0, 80);
}

TEST_F(NextTermCli, HelpAndVersionExitZero) {
  EXPECT_EQ(0, Run({"--help"}));
  EXPECT_NE(std::string::npos, out.find("judge"));
  EXPECT_EQ(0, Run({"--version"}));
  EXPECT_EQ(0u, out.find("nextterm "));
  EXPECT_EQ(0, Run({"judge", "--help"}));
  EXPECT_NE(std::string::npos, out.find("--jobs"));
}

// Three task files in two folders: two the step engine solves, one no engine gets right.
class NextTermJudge : public NextTermCli {
 protected:
  void SetUp() override {
    NextTermCli::SetUp();
    fs::create_directories(dir / "set" / "sub");
    Write("set/b.luk", "3 2\n1\n2\n3\n4\n5\n");
    Write("set/a.luk", "3 1\nA\nB\nC\nD\n");
    Write("set/sub/c.luk", "3 1\n1\n2\n4\n8\n");
    Write("set/notes.txt", "not a task\n");
  }
};

TEST_F(NextTermJudge, TablePerFolderTotalAndTheTasksNoEngineGotRight) {
  EXPECT_EQ(0, Run({"judge", "--no-progress", "set"})) << errors;
  std::istringstream lines(out);
  std::string header, first, second, total;
  std::getline(lines, header);
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, total);
  EXPECT_EQ("folder   tasks   caps   step   keep  best   any  seconds", header);
  EXPECT_EQ(0u, first.find("set          2      1      1      0     2     2")) << first;
  EXPECT_EQ(0u, second.find("set/sub      1      0      0      0     0     0")) << second;
  EXPECT_EQ(0u, total.find("total        3      1      1      0     2     2")) << total;
  EXPECT_NE(std::string::npos,
            out.find("No engine got these right:\n  set/sub/c.luk: 1, 2, 4 => 8\n"
                     "    caps no-rule: -\n    step rule: 6\n    keep no-rule: 4\n"))
      << out;
  EXPECT_EQ("", errors);
}

TEST_F(NextTermJudge, JsonLinesAndTsvHoldOneRowPerTaskInNameOrder) {
  EXPECT_EQ(0, Run({"judge", "--json", "--jobs", "3", "set"}));
  std::istringstream lines(out);
  std::vector<std::string> files;
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json json = nlohmann::json::parse(line);
    files.push_back(json["file"]);
    EXPECT_TRUE(json.contains("expected"));
    EXPECT_TRUE(json.contains("engines"));
  }
  EXPECT_EQ(std::vector<std::string>({"set/a.luk", "set/b.luk", "set/sub/c.luk"}), files);

  EXPECT_EQ(0, Run({"judge", "--tsv", "set/b.luk"}));
  EXPECT_EQ(
      "file\tterms\texpected\tbest_engine\tbest_answer\tbest_ok\tcaps_status\tcaps_answer\tcaps_ok"
      "\tstep_status\tstep_answer\tstep_ok\tkeep_status\tkeep_answer\tkeep_ok\n"
      "set/b.luk\t1,2,3\t4,5\tstep\t4,5\t1\tno-rule\t\t0\trule\t4,5\t1\tno-rule\t3,3\t0\n",
      out);
}

TEST_F(NextTermJudge, OneThreadAndManyGiveTheSameReport) {
  for (int i = 0; i < 40; ++i) {
    Write("set/gen" + std::to_string(100 + i) + ".luk",
          "3 1\n" + std::to_string(i) + "\n" + std::to_string(2 * i) + "\n" +
              std::to_string(3 * i) + "\n" + std::to_string(4 * i) + "\n");
  }
  ASSERT_EQ(0, Run({"judge", "--tsv", "--jobs", "1", "set"}));
  const std::string one = out;
  ASSERT_EQ(0, Run({"judge", "--tsv", "--jobs", "8", "set"}));
  EXPECT_EQ(one, out);
}

TEST_F(NextTermJudge, UnreadableTasksAreReportedAndTheRestJudged) {
  Write("set/bad.luk", "garbage\n");
  EXPECT_EQ(2, Run({"judge", "--no-progress", "set", "nowhere"}));
  EXPECT_NE(std::string::npos, errors.find("nextterm judge: nowhere: no such file or folder"));
  EXPECT_NE(std::string::npos, errors.find("nextterm judge: set/bad.luk: malformed header"));
  EXPECT_NE(std::string::npos, out.find("total        3"));
}

}  // namespace
}  // namespace nextterm
