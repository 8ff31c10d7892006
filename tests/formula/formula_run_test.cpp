// The console program of formula on task files: in-process through the shared driver with
// formula's settings (console.h), and a few rows through the built executable.
#include <gtest/gtest.h>

#include <string>

#include "console.h"
#include "temp_folder.h"

namespace {

// Each test puts a task in formula.luk inside a temporary folder, runs the program and checks its
// exit code and formula.kir. The code is 0 when the task was handled, even without a formula, 1
// when the task file cannot be read and 2 when the answer cannot be written. Most tests run
// in-process through Main; the last starts the executable.
class FormulaRun : public testfolder::TempFolderTest {
 protected:
  int Main() {
    return InProcess([] { return taskfile::RunTaskProgram(formula::ConsoleProgram()); });
  }
};

TEST_F(FormulaRun, WritesTheAnswerFile) {
  struct Case {
    const char* name;
    std::string task, answer;
  };
  // The header gives the number of terms to read, then the number wanted: "5 2" reads five and
  // asks for two.
  const Case cases[] = {
      {"cubes plus one", "5 2\n2\n9\n28\n65\n126\n", "217\n344\n"},
      {"expected answers after the terms are not read", "3 2\n2\n4\n6\n8\n10\n", "8\n10\n"},
      {"CR LF line ends", "5 1\r\n1\r\n4\r\n13\r\n40\r\n121\r\n", "364\n"},
      {"terms on one line", "5 2 1 2 6 24 120", "720\n5040\n"},
      {"negative terms", "4 2\n5\n2\n-1\n-4\n", "-7\n-10\n"},
      {"decimals stay decimals", "4 2\n100\n50\n25\n12.5\n", "6.25\n3.125\n"},
      {"fractions stay fractions", "3 1\n1/2\n2/3\n3/4\n", "4/5\n"},
      {"no formula gives an empty file", "4 2\n1\n2\n4\n99\n", ""},
      {"letters give an empty file", "3 2\na\nb\nc\n", ""},
      {"fewer terms than the header says", "6 1\n1\n3\n5\n", "7\n"},
      {"no wanted terms", "3 0\n1\n2\n3\n", ""},
      {"a header without numbers", "x y\n1\n2\n3\n", ""},
      {"an empty file", "", ""},
      {"a negative count of terms", "-2 1\n1\n2\n", ""},
      {"a negative count of wanted terms", "3 -1\n1\n2\n3\n", ""},
      {"too many terms for the engine", "65 1\n" + std::string(130, '1'), ""},
  };
  // The rows share one folder, so from the second row on each run must also replace the previous
  // row's answer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("formula.luk", c.task);
    EXPECT_EQ(0, Main());
    EXPECT_EQ(c.answer, Read("formula.kir"));
    EXPECT_EQ("", out);  // it prints nothing
  }
}

TEST_F(FormulaRun, MissingTaskFileWritesNothing) {
  EXPECT_EQ(1, Main());
  EXPECT_FALSE(Exists("formula.kir"));
}

TEST_F(FormulaRun, TaskFileThatIsAFolder) {
  std::filesystem::create_directory(dir / "formula.luk");
  EXPECT_EQ(1, Main());
  EXPECT_FALSE(Exists("formula.kir"));
}

TEST_F(FormulaRun, AnswerFileThatCannotBeWritten) {
  Write("formula.luk", "3 1\n1\n2\n3\n");
  // A folder in the answer's place makes the write fail although the task itself is solvable.
  std::filesystem::create_directory(dir / "formula.kir");
  EXPECT_EQ(2, Main());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "formula.kir"));
}

TEST_F(FormulaRun, NoFormulaReplacesAnOldAnswer) {
  Write("formula.kir", "old\n");
  Write("formula.luk", "4 2\n1\n2\n4\n99\n");
  EXPECT_EQ(0, Main());
  // Checked apart from the content, so that the old answer counts as emptied and not deleted.
  EXPECT_TRUE(Exists("formula.kir"));
  EXPECT_EQ("", Read("formula.kir"));
}

TEST_F(FormulaRun, TheBuiltProgram) {
  Write("formula.luk", "6 2\n1\n1\n2\n5\n14\n42\n");
  // The single quotes keep a program path with spaces in one piece.
  EXPECT_EQ(0, Shell("'" formula_EXE "'"));
  EXPECT_EQ("132\n429\n", Read("formula.kir"));
  EXPECT_EQ("", Read("out.txt"));
  // The old answer is removed along with the task, so the next check shows whether this run wrote
  // one.
  EXPECT_EQ(1, Shell("rm formula.luk formula.kir && '" formula_EXE "'"));
  EXPECT_FALSE(Exists("formula.kir"));
}

}  // namespace
