// The console program steps on real files: steps.luk in, steps.kir out. How any task file is
// read and what each exit status leaves is the shared driver's (tests/task_file); these rows
// check steps' answers as the program writes them.
#include <gtest/gtest.h>

#include "common/task_file.h"
#include "steps/steps_api.h"
#include "temp_folder.h"

namespace {

class StepsRun : public testfolder::TempFolderTest {
 protected:
  int Run() {
    return InProcess([] {
      return taskfile::RunTaskProgram({"steps", StepsSolve, answerfile::LineEnds::kAsGiven});
    });
  }
};

TEST_F(StepsRun, WritesTheAnswer) {
  struct Case {
    const char* task;
    const char* answer;
  };
  const Case cases[] = {
      {"5 2\n3\n4\n10\n33\n136\n", "685\n4116\n"},
      {"5 2\r\n3\r\n4\r\n10\r\n33\r\n136\r\n", "685\n4116\n"},  // CR LF lines
      {"3 1\nB1Z D4X\n\nF9V\n", "H16T\n"},                      // line breaks carry no meaning
      {"4 2\n2\n4\n6\n8\n10\n12\n", "10\n12\n"},                // expected answers are ignored
      {"3 0\n2\n4\n6\n", ""},
      {"4 2\n100\n50\n25\n12.5\n", "6.25\n3.125\n"},  // exact decimals
      {"4 1\n1/2\n1/4\n1/8\n1/16\n", "1/32\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    Write("steps.luk", c.task);
    EXPECT_EQ(taskfile::kWritten, Run());
    EXPECT_EQ(c.answer, Read("steps.kir"));
    EXPECT_EQ("", out);  // nothing on standard output
  }
}

TEST_F(StepsRun, TheBuiltProgram) {
  Write("steps.luk", "5 2\nB\nD\nG\nL\nS\n");
  EXPECT_EQ(0, Shell("'" steps_EXE "'"));
  EXPECT_EQ("D\nQ\n", Read("steps.kir"));
  Write("steps.luk", "5 2\n7\n3\n9\n1\n4\n");
  EXPECT_EQ(3, Shell("'" steps_EXE "'"));
  EXPECT_NE(std::string::npos, Read("out.txt").find("steps: no-rule: "));
  EXPECT_EQ("D\nQ\n", Read("steps.kir"));  // no rule leaves the old answer alone
  Write("steps.luk", "2 2\n1\n2\n");       // refused: too few terms
  EXPECT_EQ(3, Shell("'" steps_EXE "'"));
  EXPECT_NE(std::string::npos, Read("out.txt").find("steps: refused: "));
}

}  // namespace
