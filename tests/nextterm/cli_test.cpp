// nextterm's command line, run in-process with fake engines: terms in every form, exit
// statuses, one-line errors for bad input, and the judge over folders of task files.
#include "cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "fake_engines.h"
#include "temp_folder.h"
#include "terms.h"

namespace nextterm {
namespace {

namespace fs = std::filesystem;

// The fake engines each reason alone and predict nothing, so a solved puzzle's answer is a
// guess: exit status 1, not the 2 of a usage or input error.
class NextTermCli : public testfolder::TempFolderTest {
 protected:
  // Runs nextterm with the words of args (split at blanks) and the given standard input.
  int Run(std::vector<std::string> args, const std::string& input = "") {
    // The program name goes first, as in argv. Each element of args reaches nextterm as one
    // argument, blanks and all, so a case can pass "2 4 6" as a single word.
    args.insert(args.begin(), "nextterm");
    std::istringstream in(input);
    std::ostringstream err;
    const int status =
        InProcess([&] { return RunCommandLine(args, engines, in, std::cout, err, false); });
    // Replaced on every run, so a test has to check errors before it calls Run again.
    errors = err.str();
    return status;
  }
  std::string errors;
  // Handed to RunCommandLine on each run, so a test may assign other engines before it calls Run.
  std::vector<Engine> engines = FakeEngines();
};

// Whether text holds a byte that a terminal would not print as itself (line ends aside).
bool HasUnprintable(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // The cast keeps the comparisons right where char is signed. Every byte from 0x80 up counts as
    // unprintable, even in well-formed UTF-8, so output that may hold such text needs an exact
    // comparison instead.
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\n') || b == 0x7f || b >= 0x80;
  });
}

TEST_F(NextTermCli, TermsMayBeGivenInEveryForm) {
  struct Case {
    std::vector<std::string> args;
    const char* input;
  };
  // Each form must come down to the terms 2, 4, 6 and a count of 2: separate words, one word with
  // blanks, trailing commas, standard input through "-", and the option after the terms.
  const Case cases[] = {
      {{"-n", "2", "2", "4", "6"}, ""},     {{"-n", "2", "2 4 6"}, ""},
      {{"-n", "2", "2,", "4,", "6"}, ""},   {{"-n", "2", "2, 4, 6"}, ""},
      {{"--count", "2", "-"}, "2\n4\n6\n"}, {{"-n", "2", "-"}, "2, 4, 6"},
      {{"2", "4", "6", "-n", "2"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(1, Run(c.args, c.input)) << errors;
    // Comparing find with 0 pins the text to the very start of the output, so nothing may be
    // printed ahead of the answer.
    EXPECT_EQ(0u, out.find("Next: 8, 10   guess \u2014 step: numbers step by 2\n")) << out;
    EXPECT_EQ("", errors);
  }
}

TEST_F(NextTermCli, NegativeNumbersAreTermsNotOptions) {
  EXPECT_EQ(1, Run({"-3", "-1", "1"})) << errors;
  // The blank after 3 ends the number; without it "Next: 30" would pass too.
  EXPECT_EQ(0u, out.find("Next: 3 ")) << out;
}

TEST_F(NextTermCli, ShowsEveryEngineAndExitsOneWhenNoneFoundARule) {
  // Letters of uneven length fit none of the fakes. Status 1 covers this as well as a guess, and
  // the whole output is compared, so a change of column widths shows up here.
  EXPECT_EQ(1, Run({"-n", "2", "xy", "z", "w"}));
  EXPECT_EQ(
      "No engine found a rule.\n"
      "  caps  no-rule  -   no rule\n"
      "  step  no-rule  -   not numbers\n"
      "  keep  no-rule  w, w   keeps the last term\n",
      out);
}

TEST_F(NextTermCli, EngineOptionPicksEngines) {
  // The names come as one comma-separated word and match whatever their case.
  EXPECT_EQ(1, Run({"--engine", "KEEP,step", "1", "2", "3"}));
  EXPECT_EQ(std::string::npos, out.find("caps"));
  // These two checks have to come with the order check below: find gives npos, the largest value,
  // for a missing name, so a lost "keep" would still compare as later.
  EXPECT_NE(std::string::npos, out.find("  step"));
  EXPECT_NE(std::string::npos, out.find("  keep"));
  // The table's order, whatever order was typed.
  EXPECT_LT(out.find("  step"), out.find("  keep"));
}

TEST_F(NextTermCli, JsonOutputParsesBack) {
  EXPECT_EQ(1, Run({"--json", "-n", "2", "A", "B", "C"}));
  const nlohmann::json json = nlohmann::json::parse(out);
  EXPECT_EQ("caps", json["best"]["engine"]);
  EXPECT_EQ(nlohmann::json({"D", "E"}), json["best"]["answer"]);
  // The engines that found no rule are listed beside the one that did.
  EXPECT_EQ(3u, json["engines"].size());
}

TEST_F(NextTermCli, ReadsATaskFileAndItsCount) {
  // The header promises three terms and asks for two; the lines after the terms, 7 and 9, are the
  // expected answer and must not be read as terms.
  Write("t.luk", "3 2\n1\n3\n5\n7\n9\n");
  EXPECT_EQ(1, Run({"t.luk"}));
  EXPECT_EQ(0u, out.find("Next: 7, 9 ")) << out;
  // A count on the command line wins over the one in the header.
  EXPECT_EQ(1, Run({"-n", "1", "t.luk"}));
  EXPECT_EQ(0u, out.find("Next: 7 ")) << out;
}

TEST_F(NextTermCli, BadInputGivesOneLineAndStatusTwo) {
  Write("garbage.luk", "garbage\n1\n2\n");
  Write("short.luk", "5 1\n1\n2\n");
  Write("blank.luk", "3 1\n1\n2 2\n3\n");
  Write("empty.txt", " ,\n");
  // A folder gets the hint to run judge whether or not its name ends like a task file's.
  fs::create_directory(dir / "folder.luk");
  fs::create_directory(dir / "tasks");
  struct Case {
    std::vector<std::string> args;
    const char* input;
    const char* message;  // a piece of the one line
  };
  // The count is tried just outside both ends of its range, 0 and 100001, and with a number too
  // long for 64 bits, which must give the same message rather than wrap round.
  const Case cases[] = {
      {{}, "", "no terms given"},
      {{"-"}, "", "no terms given"},
      {{"-"}, " ,\n, ", "no terms given"},
      {{"-"}, "4 2\n2\n4\n", "standard input: the header promises 4 terms but"},
      {{"missing.luk"}, "", "missing.luk: cannot open"},
      {{"folder.luk"},
       "",
       "folder.luk: is a folder; to score the task files in it, run: "
       "nextterm judge folder.luk"},
      {{"tasks"},
       "",
       "tasks: is a folder; to score the task files in it, run: nextterm judge "
       "tasks"},
      {{"empty.txt"}, "", "empty.txt: no terms given"},
      {{"garbage.luk"}, "", "garbage.luk: malformed header"},
      {{"short.luk"}, "", "short.luk: the header promises 5 terms"},
      {{"blank.luk"}, "", "blank.luk: line 3: a term may not hold blanks"},
      {{"-n", "0", "1", "2", "3"}, "", "the count (-n) wants a whole number from 1 to 100000"},
      {{"-n", "100001", "1", "2", "3"}, "", "from 1 to 100000, not \"100001\""},
      {{"-n", "99999999999999999999999", "1", "2", "3"}, "", "from 1 to 100000"},
      {{"--count", "abc", "1", "2", "3"}, "", "the count (-n) wants a whole number"},
      {{"--count=2.5", "1", "2", "3"}, "", "not \"2.5\""},
      {{"1", "2", "3", "-n"}, "", "-n needs a value"},
      {{"--engine"}, "", "--engine needs a value"},
      {{"--engine", "nosuch", "1", "2", "3"}, "", "unknown engine \"nosuch\""},
      {{"--frobnicate", "1", "2", "3"}, "", "unknown option --frobnicate (see nextterm --help)"},
      {{"-x", "1", "2"}, "", "unknown option -x"},
      {{"judge"}, "", "judge: no task file or folder given (see nextterm judge --help)"},
      {{"judge", "--json", "--tsv", "."}, "", "exclude each other"},
      {{"judge", "--jobs", "0", "."}, "", "judge: --jobs wants a whole number from 1 to 1024"},
      {{"judge", "--jobs", "many", "."}, "", "not \"many\""},
      {{"judge", "--fast", "."}, "", "unknown option --fast (see nextterm judge --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(2, Run(c.args, c.input));
    EXPECT_EQ(0u, errors.find("nextterm: ")) << errors;
    EXPECT_NE(std::string::npos, errors.find(c.message)) << errors;
    // Exactly one line end means one message, with no usage text after it.
    EXPECT_EQ(1, std::count(errors.begin(), errors.end(), '\n')) << errors;
    // The option library's own wording never reaches the user.
    for (const char* leak : {"Could not convert", "is required", "were not expected", "INT",
                             "Expected", "ArgumentMismatch"}) {
      EXPECT_EQ(std::string::npos, errors.find(leak)) << errors;
    }
    // Errors go to the error stream alone, so a script reading standard output gets nothing on
    // failure.
    EXPECT_EQ("", out);
  }
}

TEST_F(NextTermCli, AFileOrStandardInputIsATaskFileOrAListOfTerms) {
  Write("blanks.txt", "2 4 6\n");
  Write("commas.txt", "2, 4,\n6\n");
  // Carriage returns before the line ends must not become part of the terms.
  Write("lines", "2\r\n4\r\n6\r\n");
  Write("task.luk", "3 2\n2\n4\n6\n8\n10\n");
  Write("task.txt", "3 2\n2\n4\n6\n");
  Write("pairs.txt", "2 4\n6 8\n");  // two counts first, but not one term per line after them
  struct Case {
    std::vector<std::string> args;
    const char* input;
    const char* next;  // the start of the output
  };
  // The expected text ends in a blank where the whole answer matters: "Next: 8 " fails on "Next:
  // 8, 10", so it checks the count as well as the value.
  const Case cases[] = {
      {{"blanks.txt"}, "", "Next: 8 "},
      {{"commas.txt"}, "", "Next: 8 "},
      {{"lines"}, "", "Next: 8 "},
      {{"task.luk"}, "", "Next: 8, 10 "},  // the task's own count
      {{"task.txt"}, "", "Next: 8, 10 "},  // a task file whatever its name
      {{"-n", "1", "task.txt"}, "", "Next: 8 "},
      {{"pairs.txt"}, "", "Next: 10 "},
      {{"-"}, "3 2\n2\n4\n6\n8\n10\n", "Next: 8, 10 "},  // not the terms 3, 2, 2, ...
      {{"-"}, "2 4 6\n", "Next: 8 "},
      {{"-"}, "10 20\n", "Next: 30 "},  // two counts and nothing after them: two terms
      {{"1,000", "2,000", "3,000"}, "", "Next: 4000 "},
      {{"1,000, 2,000, 3,000"}, "", "Next: 4000 "},
      {{"999,", "1,000,", "1,001"}, "", "Next: 1002 "},
      {{"-"}, "1,000\n2,000\n", "Next: 3000 "},
      {{"2,4,6"}, "", "Next: 8 "},  // commas between terms
      {{"--", "-2", "0", "2"}, "", "Next: 4 "},
      {{"1,00", "2,000"}, "", "Next: "},  // a misplaced comma: commas separate terms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + " " + c.input);
    EXPECT_EQ(1, Run(c.args, c.input)) << errors;
    EXPECT_EQ(0u, out.find(c.next)) << out;
    EXPECT_EQ("", errors);
  }
  // 1,00 2,000 is the four terms 1, 00, 2, 000.
  EXPECT_EQ(1, Run({"--json", "1,00", "2,000"}));
  // Terms are kept as typed text, so "00" and "000" keep their zeros. The misplaced comma in the
  // first word also decides for the second: 2,000 alone would be one number, but here it splits
  // too.
  EXPECT_EQ(nlohmann::json({"1", "00", "2", "000"}), nlohmann::json::parse(out)["terms"]);
}

TEST_F(NextTermCli, UnprintableBytesAreEscapedNeverEchoed) {
  // The keep engine answers the last term back, escape sequence and all.
  EXPECT_EQ(1, Run({"-"}, "a\x01 b \x1b[2J\xff"));
  EXPECT_FALSE(HasUnprintable(out)) << out;
  // The escape byte and the stray \xff turn into visible text, while the printable "[2J" between
  // them stays as typed.
  EXPECT_NE(std::string::npos, out.find("\\x1b[2J\\xff")) << out;
  // An unknown engine's name is quoted in the error, so the error stream needs the same escaping
  // as the answer.
  EXPECT_EQ(2, Run({"--engine", "\x1b]0;x\x07", "1", "2", "3"}));
  EXPECT_FALSE(HasUnprintable(errors)) << errors;
  EXPECT_NE(std::string::npos, errors.find("\\x1b]0;x\\x07")) << errors;
  EXPECT_EQ(2, Run({"no\x7fsuch.luk"}));
  EXPECT_EQ("nextterm: no\\x7fsuch.luk: cannot open the file\n", errors);
  // Well-formed UTF-8 prints as itself.
  EXPECT_EQ(2, Run({"caf\xc3\xa9.luk"}));
  // The bytes c3 a9 form one valid character and stay, unlike the lone \xff above. HasUnprintable
  // would reject them, hence the exact comparison.
  EXPECT_EQ("nextterm: caf\xc3\xa9.luk: cannot open the file\n", errors);
}

TEST_F(NextTermCli, HugeOrOddInputNeverCrashes) {
  // Far more text than a puzzle: refused in one line.
  EXPECT_EQ(2, Run({"-"}, std::string(3 << 20, '7') + "\n"));
  EXPECT_NE(std::string::npos, errors.find("too long"));
  // Bytes that are not ASCII pass through as terms; JSON output stays valid.
  EXPECT_EQ(1, Run({"--json", "\xc3\xa9", "\xff", "\x01"}));
  // The parser throws on invalid UTF-8, so this fails if the byte \xff is copied into the JSON
  // unchanged.
  EXPECT_NO_THROW(nlohmann::json::parse(out));
  // Many terms, a big count: answered, not hung (a lone engine's rule: a guess, exit 1).
  std::string many;
  // The terms 1 to 5000 go through standard input, and 100000 is the largest count the command
  // line takes.
  for (int i = 1; i <= 5000; ++i) many += std::to_string(i) + " ";
  EXPECT_EQ(1, Run({"-n", "100000", "-"}, many));
  // A failure prints just the first 80 bytes, not the whole list of 100000 answers.
  EXPECT_EQ(0u, out.find("Next: 5001, 5002, ")) << out.substr(0, 80);
}

TEST_F(NextTermCli, HelpTellsTheFormatsExitCodesAndExamples) {
  // The last case has terms as well: --help wins over them and gives status 0, not the 1 of a
  // guess.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"1", "2", "--help"}}) {
    EXPECT_EQ(0, Run(args));
    // "  caps " and "  step " require the help text to list the engines it was given.
    for (const char* piece : {"Usage: nextterm [OPTIONS] TERM...", "nextterm judge", "-n, --count",
                              "Task file:", "Exit status:", "Examples:", "  caps ", "  step ",
                              "nextterm 2 4 6 8", "1,000 2,000 3,000"}) {
      EXPECT_NE(std::string::npos, out.find(piece)) << piece;
    }
    EXPECT_EQ("", errors);
  }
  EXPECT_EQ(0, Run({"judge", "--help"}));
  for (const char* piece :
       {"Usage: nextterm judge [OPTIONS] PATH...", "--jobs N", "--tsv",
        "Task file:", "Exit status:", "Examples:", "nextterm judge examples/"}) {
    EXPECT_NE(std::string::npos, out.find(piece)) << piece;
  }
  EXPECT_EQ(0, Run({"--version"}));
  EXPECT_EQ(0u, out.find("nextterm "));
}

// Three task files in two folders: two the step engine solves, one no engine gets right.
class NextTermJudge : public NextTermCli {
 protected:
  void SetUp() override {
    // The base SetUp runs before anything is created under dir.
    NextTermCli::SetUp();
    fs::create_directories(dir / "set" / "sub");
    // The step engine solves this one, and caps solves the letters of a.luk. For c.luk, step
    // continues 1, 2, 4 with 6 where 8 is expected, so that task stays unsolved.
    Write("set/b.luk", "3 2\n1\n2\n3\n4\n5\n");
    Write("set/a.luk", "3 1\nA\nB\nC\nD\n");
    Write("set/sub/c.luk", "3 1\n1\n2\n4\n8\n");
    // No .luk ending: searching the folder must pass this file over, or the counts in the tests
    // below change.
    Write("set/notes.txt", "not a task\n");
  }
};

TEST_F(NextTermJudge, TablePerFolderTotalAndTheTasksNoEngineGotRight) {
  Write("set/open.luk", "3 1\n5\n6\n7\n");  // no expected answer: counted apart
  // Status 0 means the judging ran; a task that no engine got right does not change it.
  EXPECT_EQ(0, Run({"judge", "--no-progress", "set"})) << errors;
  std::istringstream lines(out);
  std::string header, first, second, total;
  std::getline(lines, header);
  std::getline(lines, first);
  std::getline(lines, second);
  std::getline(lines, total);
  EXPECT_EQ("folder   checked  open   caps   step   keep  best   any  seconds", header);
  // The row for set leaves out set/sub, which has its own. Of its tasks a.luk and b.luk are
  // checked and open.luk is open; caps and step have one right each, so best and any are 2. The
  // match stops before the seconds, which vary between runs.
  EXPECT_EQ(0u, first.find("set            2     1      1      1      0     2     2")) << first;
  EXPECT_EQ(0u, second.find("set/sub        1     0      0      0      0     0     0")) << second;
  EXPECT_EQ(0u, total.find("total          3     1      1      1      0     2     2")) << total;
  // Each engine is listed with its status and answer, so a wrong rule (step, 6) can be told from
  // no rule at all (caps, keep).
  EXPECT_NE(std::string::npos,
            out.find("No engine got these right:\n  set/sub/c.luk: 1, 2, 4 => 8\n"
                     "    caps no-rule: -\n    step rule: 6\n    keep no-rule: 4\n"))
      << out;
  // Without an expected answer a task cannot count as missed.
  EXPECT_EQ(std::string::npos, out.find("open.luk")) << out;
  EXPECT_EQ("", errors);
}

TEST_F(NextTermJudge, PrecisionPerVerdictAndTheTasksWhereAnotherEngineWasRight) {
  // A cheap engine that always answers 0 outranks the stepping one, which is right.
  engines = {{"zero",
              [](const std::vector<std::string>&, int32_t count, const engine::Deadline&) {
                engine::Result r;
                r.status = engine::Status::Rule;
                r.rule = "zero";
                r.explanation = "always zero";
                r.cost = 0.5;
                r.spare = 5;
                // One "0" per asked term, so the answer has the right length whatever the count.
                r.answer.assign(static_cast<size_t>(count), "0");
                return r;
              },
              false},
             {"step", StepEngine, false}};
  Write("set/zero.luk", "3 1\n2\n1\n0\n-1\n");  // zero is wrong, step right
  Write("set/zeros.luk", "3 1\n0\n0\n0\n0\n");  // both right
  EXPECT_EQ(0, Run({"judge", "--no-progress", "set/zero.luk", "set/zeros.luk", "set/a.luk"}));
  EXPECT_NE(std::string::npos, out.find("The best answer was wrong, another engine right:\n"
                                        "  set/zero.luk: 2, 1, 0 => -1\n"
                                        "    best: zero (guess): 0\n"
                                        "    right: step\n"))
      << out;
  // A task that the best answer got right is left out, even when another engine was right as well.
  EXPECT_EQ(std::string::npos, out.find("  set/zeros.luk")) << out;
  // The stepping engine predicts nothing, so every best answer here is a lone guess.
  EXPECT_NE(std::string::npos, out.find("Best answer by verdict (checked tasks):\n"
                                        "verdict   tasks   right  precision\n"
                                        "sure          0       0          -\n"
                                        "likely        0       0          -\n"
                                        "guess         3       1      33.3%\n"
                                        "none          0       -          -\n"))
      << out;
}

TEST_F(NextTermJudge, JsonLinesAndTsvHoldOneRowPerTaskInNameOrder) {
  // Three jobs may finish in any order, yet the lines must come sorted by name.
  EXPECT_EQ(0, Run({"judge", "--json", "--jobs", "3", "set"}));
  std::istringstream lines(out);
  std::vector<std::string> files;
  // Each line has to parse as a JSON document by itself, so the output can be read line by line.
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json json = nlohmann::json::parse(line);
    files.push_back(json["file"]);
    EXPECT_TRUE(json.contains("expected"));
    EXPECT_TRUE(json.contains("engines"));
  }
  EXPECT_EQ(std::vector<std::string>({"set/a.luk", "set/b.luk", "set/sub/c.luk"}), files);

  EXPECT_EQ(0, Run({"judge", "--tsv", "set/b.luk"}));
  // Answers are joined by commas without blanks, and the ok columns hold 1 or 0. An engine without
  // an answer leaves its field empty but keeps its tabs, so the columns stay in line.
  EXPECT_EQ(
      "file\tterms\texpected\tbest_engine\tbest_answer\tbest_ok\tcaps_status\tcaps_answer\tcaps_ok"
      "\tstep_status\tstep_answer\tstep_ok\tkeep_status\tkeep_answer\tkeep_ok\n"
      "set/b.luk\t1,2,3\t4,5\tstep\t4,5\t1\tno-rule\t\t0\trule\t4,5\t1\tno-rule\t3,3\t0\n",
      out);
}

TEST_F(NextTermJudge, OneThreadAndManyGiveTheSameReport) {
  for (int i = 0; i < 40; ++i) {
    // Starting at 100 gives each name three digits, so sorting by name is also sorting by i. The
    // terms i, 2i, 3i go on to 4i, and i = 0 gives a constant row.
    Write("set/gen" + std::to_string(100 + i) + ".luk",
          "3 1\n" + std::to_string(i) + "\n" + std::to_string(2 * i) + "\n" +
              std::to_string(3 * i) + "\n" + std::to_string(4 * i) + "\n");
  }
  // The TSV form has no column of seconds, so two runs can be compared byte for byte.
  ASSERT_EQ(0, Run({"judge", "--tsv", "--jobs", "1", "set"}));
  const std::string one = out;
  ASSERT_EQ(0, Run({"judge", "--tsv", "--jobs", "8", "set"}));
  EXPECT_EQ(one, out);
}

TEST_F(NextTermJudge, UnreadableTasksAreReportedAndTheRestJudged) {
  Write("set/bad.luk", "garbage\n");
  // One unreadable file turns the status into 2, but the report is still printed for the remaining
  // three.
  EXPECT_EQ(2, Run({"judge", "--no-progress", "set"}));
  EXPECT_EQ(0u, errors.find("nextterm judge: set/bad.luk: malformed header")) << errors;
  EXPECT_EQ(1, std::count(errors.begin(), errors.end(), '\n')) << errors;
  EXPECT_NE(std::string::npos, out.find("total          3")) << out;
}

TEST_F(NextTermJudge, TheTableEscapesWhatTheTaskFilesHold) {
  // Replaces the fixture's c.luk with terms made of control bytes and an expected answer that is
  // one too, so both sides of the "=>" are tested.
  Write("set/sub/c.luk", "3 1\n\x1b[2J\n\x01\n\xff\n\x07\n");
  EXPECT_EQ(0, Run({"judge", "--no-progress", "set/sub"}));
  EXPECT_FALSE(HasUnprintable(out)) << out;
  EXPECT_NE(std::string::npos, out.find("set/sub/c.luk: \\x1b[2J, \\x01, \\xff => \\x07")) << out;
}

TEST_F(NextTermJudge, APathErrorStopsBeforeAnyTable) {
  fs::create_directory(dir / "empty");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // In the second case a good path comes before the bad one and still nothing is printed: the
  // paths are all looked up before the first task is judged.
  const Case cases[] = {
      {{"judge", "nowhere"}, "nextterm judge: nowhere: no such file or folder\n"},
      {{"judge", "set", "nowhere"}, "nextterm judge: nowhere: no such file or folder\n"},
      {{"judge", "empty"}, "nextterm judge: no task files (.luk) under empty\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(2, Run(c.args));
    // The whole error text is compared here, so a second message would fail the test.
    EXPECT_EQ(c.message, errors);
    EXPECT_EQ("", out);
  }
}

}  // namespace
}  // namespace nextterm

namespace nextterm {
namespace {

TEST_F(NextTermCli, QuestionsBeyondTheNextTermAndTheirUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;  // the start of standard output, or of the error line
  };
  // Both "?" and "_" mark a missing term, and its position counts from 1. A gap needs three known
  // terms: 4, _, 8, 10 has them, but 1, ?, ?, 4 has two. A time limit of 0 is valid and still
  // gives an answer, while −1 is refused.
  const Case cases[] = {
      {{"--before", "10", "12", "14"}, 1, "Before: 8"},
      {{"4", "6", "?", "10", "12"}, 1, "Missing: 8 (term 3)"},
      {{"--json", "4", "_", "8", "10"}, 1, "{\"mode\":\"missing\""},
      {{"--odd-one-out", "2", "4"}, 1, "Wrong term: none found"},
      {{"--before", "--odd-one-out", "1", "2", "3"}, 2, "nextterm: --before and --odd-one-out"},
      {{"--before", "1", "?", "3", "4"}, 2, "nextterm: a term marked missing"},
      {{"1", "?", "?", "4"}, 2, "nextterm: at least three known terms"},
      {{"--time-limit", "soon", "1", "2", "3"}, 2, "nextterm: --time-limit wants seconds"},
      {{"judge", "--time-limit", "-1", "x"}, 2, "nextterm: judge: --time-limit wants seconds"},
      {{"--time-limit", "0", "1", "2", "3"}, 1, "Next: 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(c.status, Run(c.args));
    // The expected status picks the stream: usage errors are read from errors, the rest from out.
    const std::string& text = c.status == 2 ? errors : out;
    EXPECT_EQ(0u, text.find(c.out)) << text;
  }
}

}  // namespace
}  // namespace nextterm

namespace nextterm {
namespace {

TEST_F(NextTermCli, ATaskFileAsksForTheTermsBeforeInItsHeader) {
  // The third word of the header turns the question round: 12, 17, 22, 27 are the given terms, and
  // the last line, 7, is the expected term before them, though it stands after them in the file.
  Write("before.luk", "4 1 before\n12\n17\n22\n27\n7\n");
  EXPECT_EQ(0, Run({"judge", "--json", "--no-progress", "before.luk"}));
  const nlohmann::json json = nlohmann::json::parse(out);
  EXPECT_EQ(nlohmann::json({"7"}), json["best"]["answer"]) << out;
  EXPECT_EQ(nlohmann::json({"7"}), json["expected"]);
  // The same file gives status 0 under judge and 1 here. The header alone asks for the term
  // before; no --before is passed.
  EXPECT_EQ(1, Run({"before.luk"}));  // the fake engines' lone rule: a guess
  EXPECT_EQ(0u, out.find("Before: 7")) << out;
  Task task;
  std::string error;
  // Another word in that place makes the parse fail, rather than being ignored and the task read
  // as one for the next term.
  EXPECT_FALSE(ParseTask("4 1 after\n1\n2\n3\n4\n", task, error));
}

}  // namespace
}  // namespace nextterm
