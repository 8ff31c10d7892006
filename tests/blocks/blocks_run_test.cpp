// The console program blocks on real files: blocks.luk in, blocks.kir out. How any task file is
// read and what each exit status leaves is the shared driver's (tests/task_file); these rows
// check blocks' answers as the program writes them.
#include <gtest/gtest.h>

#include "blocks/blocks_api.h"
#include "common/task_file.h"
#include "temp_folder.h"

namespace {

class BlocksRun : public testfolder::TempFolderTest {
 protected:
  int Run() {
    return InProcess([] {
      return taskfile::RunTaskProgram({"blocks", BlocksSolve, answerfile::LineEnds::kPlatform});
    });
  }
};

TEST_F(BlocksRun, WritesTheAnswer) {
  struct Case {
    const char* task;
    const char* answer;
  };
  const Case cases[] = {
      {"9 4\n2\n2\n3\n2\n3\n4\n2\n3\n4\n", "5\n2\n3\n4\n"},
      {"9 2\r\n7 7 8\r\n8 8 9 9 9 9\r\n", "10\n10\n"},  // CR LF; line breaks carry no meaning
      {"9 1\n6 1 7 1 2 8 1 2 3\n9 1\n", "9\n"},         // expected answers are ignored
      {"9 0\n1 1 2 1 2 3 1 2 3\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    Write("blocks.luk", c.task);
    EXPECT_EQ(taskfile::kWritten, Run());
    EXPECT_EQ(c.answer, Read("blocks.kir"));
    EXPECT_EQ("", out);  // nothing on standard output
  }
}

TEST_F(BlocksRun, TheBuiltProgram) {
  Write("blocks.luk", "9 3\nA B B C C C D D D\n");
  EXPECT_EQ(0, Shell("'" blocks_EXE "'"));
  EXPECT_EQ("D\nE\nE\n", Read("blocks.kir"));
  Write("blocks.luk", "10 2\n3 1 4 1 5 9 2 6 5 3\n");
  EXPECT_EQ(3, Shell("'" blocks_EXE "'"));
  EXPECT_NE(std::string::npos, Read("out.txt").find("blocks: no-rule: "));
  EXPECT_EQ("D\nE\nE\n", Read("blocks.kir"));  // no rule leaves the old answer alone
  Write("blocks.luk", "3 2\n1\n1\n2\n");       // refused: too few terms
  EXPECT_EQ(3, Shell("'" blocks_EXE "'"));
  EXPECT_NE(std::string::npos, Read("out.txt").find("blocks: refused: "));
}

}  // namespace
