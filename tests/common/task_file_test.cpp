// The task-file driver of the single-engine programs, with a stand-in engine: how a task is
// read, what each exit status leaves on disk, and what goes to standard error.
#include "common/task_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

using taskfile::ReadTask;
using taskfile::Task;

TEST(ReadTask, ReadsHeaderAndTerms) {
  struct Case {
    const char* text;
    int32_t count;
    std::vector<std::string> terms;
  };
  const Case cases[] = {
      {"3 2\n1\n2\n3\n", 2, {"1", "2", "3"}},
      {"3 2\r\n1\r\n2\r\n3\r\n", 2, {"1", "2", "3"}},      // CR LF lines
      {"3 1 B1Z D4X\n\n\tF9V", 1, {"B1Z", "D4X", "F9V"}},  // line breaks carry no meaning
      {"2 1\n4 6\n8 10\n", 1, {"4", "6"}},                 // expected answers are not read
      {"0 5\n", 5, {}},
      {"2 0\n-1 1/2\n", 0, {"-1", "1/2"}},
      {"1 2147483647\nx\n", 2147483647, {"x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    Task task;
    ASSERT_TRUE(ReadTask(in, task));
    EXPECT_EQ(c.count, task.count);
    EXPECT_EQ(c.terms, task.terms);
  }
}

TEST(ReadTask, RefusesBrokenTasks) {
  const char* const texts[] = {
      "",
      "3\n",              // no second count
      "x 2\n1\n2\n3\n",   // the header is not two counts
      "-3 2\n1\n2\n3\n",  // a negative count
      "3 -1\n1\n2\n3\n",
      "1 2147483648\nx\n",  // M beyond what an engine is asked for
      "4 2\n1\n2\n3\n",     // fewer terms than the header says
      "99999999999 1\n1\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::istringstream in(text);
    Task task;
    task.terms = {"stale"};
    EXPECT_FALSE(ReadTask(in, task));
  }
}

TEST(ReadTaskLeniently, ReadsWhatTheFileHolds) {
  struct Case {
    const char* text;
    int32_t count;
    std::vector<std::string> terms;
  };
  const Case cases[] = {
      {"3 2\n1\n2\n3\n4\n", 2, {"1", "2", "3"}},
      {"  3\t2 1 2\n\n3", 2, {"1", "2", "3"}},
      {"4 2\n1\n2\n", 2, {"1", "2"}},    // a short file gives the terms it holds
      {"-2 5\n1\n", 5, {}},              // a negative N reads no term
      {"2 -1\n1\n2\n", -1, {"1", "2"}},  // M as written; the engine refuses it
      {"2\n", 0, {}},                    // no second count: nothing given, nothing wanted
      {"x 2\n1\n", 0, {}},
      {"99999999999 1\n1\n", 0, {}},  // N beyond 32 bits
      {"1 2147483648\n1\n", 0, {}},   // M beyond 32 bits
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    Task task;
    task.terms = {"stale"};
    ASSERT_TRUE(taskfile::ReadTaskLeniently(in, task));
    EXPECT_EQ(c.count, task.count);
    EXPECT_EQ(c.terms, task.terms);
  }
}

// A stand-in engine: continues any terms by repeating the first one, gives no rule when the
// first term is "none", and refuses when it is "refuse".
engine::Result Repeat(const std::vector<std::string>& terms, int32_t count) {
  engine::Result r;
  r.engine = "repeat";
  if (!terms.empty() && terms[0] == "none") {
    r.explanation = "nothing repeats";
    return r;
  }
  if (!terms.empty() && terms[0] == "refuse") {
    r.status = engine::Status::Refused;
    r.explanation = "too odd";
    return r;
  }
  r.status = engine::Status::Rule;
  r.answer.assign(static_cast<size_t>(count), terms.empty() ? "0" : terms[0]);
  return r;
}

class TaskProgram : public testfolder::TempFolderTest {
 protected:
  // Runs the program named "rep" in the folder; standard error goes to err.
  int Run(taskfile::Reading reading = taskfile::Reading::kStrict,
          taskfile::Unsolved unsolved = taskfile::Unsolved::kNoAnswer) {
    std::ostringstream captured;
    std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
    const int status = InProcess([reading, unsolved] {
      return taskfile::RunTaskProgram(
          {"rep", Repeat, answerfile::LineEnds::kAsGiven, reading, unsolved});
    });
    std::cerr.rdbuf(old);
    err = captured.str();
    return status;
  }
  std::string err;
};

TEST_F(TaskProgram, WritesTheAnswerUnderItsName) {
  Write("rep.luk", "2 3\nab\ncd\n");
  EXPECT_EQ(taskfile::kWritten, Run());
  EXPECT_EQ("ab\nab\nab\n", Read("rep.kir"));
  EXPECT_EQ("", out);
  EXPECT_EQ("", err);
  Write("rep.luk", "2 0\nab\ncd\n");  // nothing wanted: an empty answer file
  EXPECT_EQ(taskfile::kWritten, Run());
  EXPECT_TRUE(Exists("rep.kir"));
  EXPECT_EQ("", Read("rep.kir"));
}

TEST_F(TaskProgram, UnreadableTaskWritesNothing) {
  EXPECT_EQ(taskfile::kUnreadable, Run());  // no task file at all
  Write("rep.luk", "4 2\n1\n2\n3\n");
  EXPECT_EQ(taskfile::kUnreadable, Run());
  std::filesystem::remove(dir / "rep.luk");
  std::filesystem::create_directory(dir / "rep.luk");  // a folder in the task's place
  EXPECT_EQ(taskfile::kUnreadable, Run());
  EXPECT_FALSE(Exists("rep.kir"));
  EXPECT_EQ("", err);
}

TEST_F(TaskProgram, NoRuleOrRefusalLeavesTheOldAnswerAlone) {
  Write("rep.kir", "old\n");
  Write("rep.luk", "2 2\nnone\n1\n");
  EXPECT_EQ(taskfile::kNoRule, Run());
  EXPECT_EQ("rep: no-rule: nothing repeats\n", err);
  Write("rep.luk", "2 2\nrefuse\n1\n");
  EXPECT_EQ(taskfile::kNoRule, Run());
  EXPECT_EQ("rep: refused: too odd\n", err);
  EXPECT_EQ("old\n", Read("rep.kir"));
  EXPECT_EQ("", out);
}

TEST_F(TaskProgram, LenientProgramWithEmptyAnswers) {
  const auto lenient = taskfile::Reading::kLenient;
  const auto empty = taskfile::Unsolved::kEmptyAnswer;
  Write("rep.luk", "4 2\nab\n");  // short: the terms it holds
  EXPECT_EQ(taskfile::kWritten, Run(lenient, empty));
  EXPECT_EQ("ab\nab\n", Read("rep.kir"));
  Write("rep.luk", "2 2\nnone\n1\n");  // no rule: an empty answer replaces the old one
  EXPECT_EQ(taskfile::kWritten, Run(lenient, empty));
  EXPECT_TRUE(Exists("rep.kir"));
  EXPECT_EQ("", Read("rep.kir"));
  Write("rep.luk", "2 2\nrefuse\n1\n");
  Write("rep.kir", "old\n");
  EXPECT_EQ(taskfile::kWritten, Run(lenient, empty));
  EXPECT_EQ("", Read("rep.kir"));
  EXPECT_EQ("", err);
  std::filesystem::remove(dir / "rep.luk");
  EXPECT_EQ(taskfile::kUnreadable, Run(lenient, empty));  // no task file
  std::filesystem::create_directory(dir / "rep.luk");     // a folder in the task's place
  Write("rep.kir", "old\n");
  EXPECT_EQ(taskfile::kUnreadable, Run(lenient, empty));
  EXPECT_EQ("old\n", Read("rep.kir"));
}

TEST_F(TaskProgram, AnswerThatCannotBeWritten) {
  Write("rep.luk", "1 2\n7\n");
  std::filesystem::create_directory(dir / "rep.kir");
  EXPECT_EQ(taskfile::kNotWritable, Run());
  EXPECT_EQ(0u, err.find("rep: cannot write rep.kir: ")) << err;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "rep.kir"));
}

}  // namespace
