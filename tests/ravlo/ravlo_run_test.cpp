// The console driver as a user meets it: most rows run RavloMain in-process in a fresh
// working folder; a few start the built program for its exit status, standard error and
// working folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "temp_folder.h"

namespace ravlo {

namespace {

namespace fs = std::filesystem;

// The fixture offers two ways to run the driver. Run stays in this process, while Launch starts
// the real program through the shell. Both leave the output in out, which comes from the base
// class, and in err, so the checks read alike.
class RavloRun : public testfolder::TempFolderTest {
 protected:
  // Runs the driver in-process with the given arguments; its standard output and error land
  // in out and err.
  int Run(std::vector<std::string> args = {}) {
    // The name goes in before the pointers are collected, because inserting can move the strings
    // they point to.
    args.insert(args.begin(), "ravlo");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ostringstream errors;
    std::streambuf* saved = std::cerr.rdbuf(errors.rdbuf());
    // No exit status has this value, so it cannot be mistaken for a result of the driver.
    int status = -1000;
    // The stream must get its old buffer back on both ways out. If an exception left it pointing
    // at errors, later writes to std::cerr would reach a destroyed buffer.
    try {
      status = InProcess([&] { return RavloMain(static_cast<int>(args.size()), argv.data()); });
    } catch (...) {
      std::cerr.rdbuf(saved);
      throw;
    }
    std::cerr.rdbuf(saved);
    err = errors.str();
    return status;
  }
  // Starts the built program with the given shell arguments, as a user would.
  int Launch(const std::string& args = "") {
    // The quotes keep paths with spaces whole, while args is left bare for the shell to split. The
    // cd happens in the shell, so the test process keeps its own working directory. Input from
    // /dev/null keeps the pause of a batch run from waiting.
    const std::string cmd = "cd '" + dir.string() + "' && '" RAVLO_EXE "' " + args +
                            " >stdout.txt 2>stderr.txt </dev/null";
    const int status = std::system(cmd.c_str());
    out = Read("stdout.txt");
    err = Read("stderr.txt");
    // Both files are removed once read, so the folder holds only what the test and the program put
    // there.
    fs::remove(dir / "stdout.txt");
    fs::remove(dir / "stderr.txt");
    // An exit status lies between 0 and 255, so -1000 marks a command that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
  }

  // Replaced by each call of Run or Launch, so it must be checked before the next one.
  std::string err;
};

// The lines of text, sorted: for batch runs, whose order is the directory listing's.
std::vector<std::string> SortedLines(const std::string& text) {
  // Repeated lines are kept, so a line printed twice still fails the comparison. The order and a
  // missing final line end go unnoticed, which is why some tests also check the start of the
  // output directly.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A task file that cannot be opened still counts as one task, hence 0 of 1 in the total.
const char kNoTask[] =
    "Solving default pattern: ravlo.luk\n"
    "Could not open input file!\n"
    "Total: 0 / 1 solved (0%)\n";

TEST_F(RavloRun, WithoutATaskFileReportsAndExitsZero) {
  EXPECT_EQ(0, Launch());
  EXPECT_EQ(kNoTask, out);
  EXPECT_EQ("", err);
  EXPECT_FALSE(Exists("ravlo.kir"));
}

TEST_F(RavloRun, SolvesTheDefaultTask) {
  Write("ravlo.luk", "4 2\n2\n4\n6\n8\n10\n12\n");
  EXPECT_EQ(0, Launch());
  EXPECT_EQ(
      "Solving default pattern: ravlo.luk\n"
      "Solved: 2,4,6,8, => 10,12,\n"
      "Total: 1 / 1 solved (100%)\n",
      out);
  EXPECT_EQ("10\n12\n", Read("ravlo.kir"));
}

TEST_F(RavloRun, OnlyAnExactFirstArgumentMeansBatch) {
  // With this folder present, an argument wrongly taken for batch mode would print the line about
  // finding files and differ from kNoTask.
  fs::create_directory(dir / "patterns");
  // The comparison is exact, so case, a leading space or further letters rule an argument out, and
  // "-a" in second place is not looked at.
  const std::vector<std::vector<std::string>> notBatch = {{"-A"},  {"a"}, {"-ab"},    {"--a"},
                                                          {" -a"}, {""},  {"x", "-a"}};
  for (const auto& args : notBatch) {
    SCOPED_TRACE(testing::PrintToString(args));
    EXPECT_EQ(0, Run(args));
    EXPECT_EQ(kNoTask, out);
  }
  EXPECT_EQ(0, Run({"-a", "extra"}));
  // A position of 0 means that the output starts with this line; the rest of the report is left
  // open here.
  EXPECT_EQ(0u, out.find("Finding pattern files... Found 0 files.\n"));
}

// The missing folder leaves the first line unfinished, so the next message follows on it. The task
// names no expected answer, so there is nothing to compare and the line says Solved.
TEST_F(RavloRun, BatchWithoutFolderSolvesTheDefaultTaskAndPauses) {
  Write("ravlo.luk", "3 1\n1\n2\n3\n");
  EXPECT_EQ(0, Run({"-a"}));
  EXPECT_EQ(
      "Finding pattern files... Solving default pattern: ravlo.luk\n"
      "Solved: 1,2,3, => 4,\n"
      "Total: 1 / 1 solved (100%)\n"
      "Press any key to continue . . .\n",
      out);
  EXPECT_EQ("4\n", Read("ravlo.kir"));
}

// An empty folder falls back to the default task just as a missing one does, but here the first
// line is completed with a count of 0.
TEST_F(RavloRun, BatchWithEmptyFolderSolvesTheDefaultTask) {
  fs::create_directory(dir / "patterns");
  EXPECT_EQ(0, Run({"-a"}));
  EXPECT_EQ(
      "Finding pattern files... Found 0 files.\n"
      "Solving default pattern: ravlo.luk\n"
      "Could not open input file!\n"
      "Total: 0 / 1 solved (0%)\n"
      "Press any key to continue . . .\n",
      out);
}

TEST_F(RavloRun, BatchNamesAnswerFilesAndTruncatesThePercentage) {
  fs::create_directory(dir / "patterns");
  Write("patterns/a.luk.txt", "3 2\n1\n2\n3\n4\n5\n");
  Write("patterns/x.luk.luk", "3 1\n2\n4\n8\n16\n");
  Write("patterns/short.luk", "2 2\n1\n2\n");
  Write("patterns/notes.txt", "3 1\n1\n2\n3\n");
  Write("ravlo.luk", "3 1\n1\n2\n3\n");  // not used in batch mode
  EXPECT_EQ(0, Run({"-a"}));
  // Checked apart from the sorted lines, because sorting loses the fact that this line comes
  // first.
  EXPECT_EQ(0u, out.find("Finding pattern files... Found 3 files.\n"));
  EXPECT_EQ(SortedLines("Finding pattern files... Found 3 files.\n"
                        "Solved: 1,2,3, => 4,5,\n"
                        "Solved: 2,4,8, => 16,\n"
                        "!! Unable to solve (2): 1,2,\n"
                        "Total: 2 / 3 solved (66%)\n"
                        "Press any key to continue . . .\n"),
            SortedLines(out));
  EXPECT_EQ("4\n5\n", Read("patterns/a.kir.txt"));
  EXPECT_EQ("16\n", Read("patterns/x.kir.luk"));
  EXPECT_FALSE(Exists("patterns/short.kir"));
  EXPECT_FALSE(Exists("patterns/notes.kir"));
  EXPECT_FALSE(Exists("ravlo.kir"));
}

// The folder's name fits the naming rule, so it counts as a found task and fails only on opening.
// Since one task was found, the default task is not tried.
TEST_F(RavloRun, BatchFolderEntryThatIsAFolderCannotBeOpened) {
  fs::create_directories(dir / "patterns/sub.luk");
  EXPECT_EQ(0, Run({"-a"}));
  EXPECT_EQ(
      "Finding pattern files... Found 1 files.\n"
      "Could not open input file!\n"
      "Total: 0 / 1 solved (0%)\n"
      "Press any key to continue . . .\n",
      out);
}

TEST_F(RavloRun, ManyTasksPrintOnlyWhatWentWrong) {
  fs::create_directory(dir / "patterns");
  // Each task counts up by one from i and expects i + 3, so t0 holds 0, 1, 2 and expects 3. The
  // smaller batches above print a line for each solved task; with eleven those lines are dropped.
  for (int i = 0; i < 11; ++i) {
    Write("patterns/t" + std::to_string(i) + ".luk",
          "3 1\n" + std::to_string(i) + "\n" + std::to_string(i + 1) + "\n" +
              std::to_string(i + 2) + "\n" + std::to_string(i + 3) + "\n");
  }
  EXPECT_EQ(0, Run({"-a"}));
  EXPECT_EQ(
      "Finding pattern files... Found 11 files.\n"
      "Total: 11 / 11 solved (100%)\n"
      "Press any key to continue . . .\n",
      out);

  // A wrong answer and an unsolved task still show among many.
  Write("patterns/t3.luk", "3 1\n3\n4\n5\n7\n");
  Write("patterns/t4.luk", "2 1\n4\n5\n");
  // The answer files of the first run are in the folder by now, but their names contain no ".luk",
  // so the count stays at 11.
  EXPECT_EQ(0, Run({"-a"}));
  EXPECT_EQ(SortedLines("Finding pattern files... Found 11 files.\n"
                        "ERROR (./patterns/t3.luk - 1): 3,4,5, = (add) = 6,[7,]\n"
                        "!! Unable to solve (1): 4,5,\n"
                        "Total: 10 / 11 solved (90%)\n"
                        "Press any key to continue . . .\n"),
            SortedLines(out));
}

// The task is the whole text of ravlo.luk, and the line is the report expected for it, without its
// line end.
struct WrongAnswerCase {
  const char* task;
  const char* line;
};

// GoogleTest uses this to show the parameter. Without it the struct would be printed as raw bytes,
// here the values of two pointers.
void PrintTo(const WrongAnswerCase& c, std::ostream* os) { *os << c.task; }

class RavloWrongAnswer : public RavloRun, public testing::WithParamInterface<WrongAnswerCase> {};

// Each task's expected answer is wrong on purpose, so the line shows the rule found.
TEST_P(RavloWrongAnswer, ShowsTheRuleAndStillCounts) {
  // The report line gives the file and M, then the terms, the rule, the answer found and, in
  // brackets, the expected terms. A mismatch does not undo the solution: the total says 1 of 1 and
  // the answer file is written.
  Write("ravlo.luk", GetParam().task);
  EXPECT_EQ(0, Run());
  EXPECT_EQ(std::string("Solving default pattern: ravlo.luk\n") + GetParam().line +
                "\nTotal: 1 / 1 solved (100%)\n",
            out);
  EXPECT_TRUE(Exists("ravlo.kir"));
}

// The rows can be followed by hand. For 3, 3, 4, 5, 7 the differences 0, 1, 1, 2 go on with 3 and
// 5, so the answer is 10, 15. Division drops the remainder: 100 / 30 and 30 / 10 both give 3, and
// 10 goes on with 3 and 1. Numbers are printed without leading zeros or a plus sign, so 10 does
// not match the expected 010.
INSTANTIATE_TEST_SUITE_P(
    Rules, RavloWrongAnswer,
    testing::Values(
        WrongAnswerCase{"3 2\n5\n5\n5\nx\n",
                        "ERROR (ravlo.luk - 2): 5,5,5, = (add:same) = 5,5,[x,]"},
        WrongAnswerCase{"4 2\n1\n2\n4\n8\n16\n33\n",
                        "ERROR (ravlo.luk - 2): 1,2,4,8, = (mul) = 16,32,[16,33,]"},
        WrongAnswerCase{"3 2\n-2 4 -8\n16 32\n",
                        "ERROR (ravlo.luk - 2): -2,4,-8, = (mul) = 16,-32,[16,32,]"},
        WrongAnswerCase{"4 2\n2\n5\n10\n20\n0\n",
                        "ERROR (ravlo.luk - 2): 2,5,10,20, = (mul) = 40,80,[0,]"},
        WrongAnswerCase{"3 2\n64\n32\n16\n0\n",
                        "ERROR (ravlo.luk - 2): 64,32,16, = (div) = 8,4,[0,]"},
        WrongAnswerCase{"3 2\n100\n30\n10\n0\n",
                        "ERROR (ravlo.luk - 2): 100,30,10, = (div) = 3,1,[0,]"},
        WrongAnswerCase{"5 2\n1 1 2 3 5\n0\n",
                        "ERROR (ravlo.luk - 2): 1,1,2,3,5, = (fib) = 8,13,[0,]"},
        WrongAnswerCase{"4 2\n1 4 9 16\n0\n",
                        "ERROR (ravlo.luk - 2): 1,4,9,16, = (der)(add) = 25,36,[0,]"},
        WrongAnswerCase{"5 2\n3 3 4 5 7\n0\n",
                        "ERROR (ravlo.luk - 2): 3,3,4,5,7, = (der)(fib) = 10,15,[0,]"},
        WrongAnswerCase{"3 2\n007\n008\n009\n010 011\n",
                        "ERROR (ravlo.luk - 2): 007,008,009, = (add) = 10,11,[010,011,]"},
        WrongAnswerCase{"3 2\n+1\n+2\n+3\n+4\n+5\n",
                        "ERROR (ravlo.luk - 2): +1,+2,+3, = (add) = 4,5,[+4,+5,]"},
        // One expected term for two wanted: wrong although the term present agrees.
        WrongAnswerCase{"3 2\n1\n2\n3\n4\n", "ERROR (ravlo.luk - 2): 1,2,3, = (add) = 4,5,[4,]"}));

// The old answer must survive, so the file may not be opened for writing before a rule has been
// found.
TEST_F(RavloRun, UnsolvedTaskLeavesTheAnswerFileAlone) {
  Write("ravlo.kir", "old\n");
  Write("ravlo.luk", "2 3\n1\n2\n");
  EXPECT_EQ(0, Run());
  EXPECT_EQ(
      "Solving default pattern: ravlo.luk\n"
      "!! Unable to solve (3): 1,2,\n"
      "Total: 0 / 1 solved (0%)\n",
      out);
  EXPECT_EQ("old\n", Read("ravlo.kir"));
}

// The folder takes the place of the answer file. The task still counts as solved and the exit
// status stays 0; only standard error tells of the failure.
TEST_F(RavloRun, AnswerFileThatCannotBeCreatedIsReported) {
  fs::create_directory(dir / "ravlo.kir");
  Write("ravlo.luk", "3 1\n1\n2\n3\n");
  EXPECT_EQ(0, Launch());
  EXPECT_EQ(
      "Solving default pattern: ravlo.luk\n"
      "Solved: 1,2,3, => 4,\n"
      "Total: 1 / 1 solved (100%)\n",
      out);
  EXPECT_EQ("ravlo: could not write answer file ravlo.kir\n", err);
}

struct BadInputCase {
  const char* name;
  // A std::string and not a plain pointer, because one task contains a NUL byte.
  std::string task;
  const char* line;  // the report line of the task, or "" when any outcome will do
};

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

class RavloBadInput : public RavloRun, public testing::WithParamInterface<BadInputCase> {};

// The total is printed at the end of a run, so finding it shows that the driver got through the
// input. Rows with an empty line check no more than this, the first line, the exit status and an
// empty standard error.
TEST_P(RavloBadInput, NeverCrashes) {
  const BadInputCase& c = GetParam();
  Write("ravlo.luk", c.task);
  EXPECT_EQ(0, Run());
  EXPECT_EQ(0u, out.find("Solving default pattern: ravlo.luk\n"));
  EXPECT_NE(std::string::npos, out.find("\nTotal: ")) << out;
  if (*c.line != '\0') {
    // The line ends on both sides make this a match of the whole line and not of a part of it.
    EXPECT_NE(std::string::npos, out.find(std::string("\n") + c.line + "\n")) << out;
  }
  EXPECT_EQ("", err);
}

// A huge N only means reading to the end of the file, so three words are still solved, while a
// huge M is refused. A negative M gives a solution with no terms. At the edge of 32 bits the step
// of 1 wraps from 2147483647 to -2147483648 and goes on with -2147483647. The NUL row passes its
// length of 12, since the text would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RavloBadInput,
    testing::Values(
        BadInputCase{"empty file", "", "!! Unable to solve (0): "},
        BadInputCase{"malformed header", "x y\n1\n2\n3\n", "!! Unable to solve (0): "},
        BadInputCase{"N beyond 32 bits", "99999999999 2\n1\n2\n3\n", "!! Unable to solve (0): "},
        BadInputCase{"negative counts", "-5 -3\n1\n2\n3\n", "!! Unable to solve (-3): "},
        BadInputCase{"fewer terms than N", "9 2\n1\n2\n", "!! Unable to solve (2): 1,2,"},
        BadInputCase{"huge N, few terms", "2147483647 1\n1\n2\n3\n", "Solved: 1,2,3, => 4,"},
        BadInputCase{"huge M", "3 2147483647\n1\n2\n3\n",
                     "!! Unable to solve (2147483647): 1,2,3,"},
        BadInputCase{"negative M", "3 -2\n1\n2\n3\n", "Solved: 1,2,3, => "},
        BadInputCase{"bytes 128-255", "3 2\n\x80\xe4\n\xff\n\xa0\xfe\n", ""},
        BadInputCase{"bytes 128-255 in numbers", "3 2\n1\xb2\n2\xb2\n3\xb2\n", ""},
        BadInputCase{"a long term", "3 2\n" + std::string(100000, '7') + "\n1\n2\n", ""},
        BadInputCase{"numbers at the edge of 32 bits", "3 2\n2147483646\n2147483647\n-2147483648\n",
                     "Solved: 2147483646,2147483647,-2147483648, => -2147483647,-2147483646,"},
        BadInputCase{"NUL bytes", std::string("3 1\na\0b\nc\nd\n", 12), ""}),
    [](const testing::TestParamInfo<BadInputCase>& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so "N beyond 32
      // bits" becomes N_beyond_32_bits. Names must stay distinct after this change, because two
      // tests of one suite may not share a name.
      std::string name = info.param.name;
      for (char& ch : name) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace

}  // namespace ravlo
