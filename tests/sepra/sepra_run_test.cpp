// The built sepra program, run on task files in a fresh temporary folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sepra.h"

namespace {

namespace fs = std::filesystem;

class SepraRun : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(testing::TempDir()) / (std::string("sepra_") + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The program's exit status; it runs in dir with empty input and its output kept.
  int Run() {
    const std::string cmd = "cd '" + dir.string() + "' && '" SEPRA_EXE "' >out.txt 2>&1 </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
};

TEST_F(SepraRun, WritesTheAnswerFile) {
  struct Case {
    const char* name;
    std::string task, answer;
  };
  const Case cases[] = {
      {"letters and digits", "3 2\na1\nb2\nc3\n", "d4\ne5\n"},
      {"expected answers after the terms are not read", "3 2\na1\nb2\nc3\nd4\ne5\n", "d4\ne5\n"},
      {"CR LF line ends", "3 2\r\na1\r\nb2\r\nc3\r\n", "d4\ne5\n"},
      {"spaces between the counts", "3   2\n2\n4\n6\n", "8\n10\n"},
      {"growing runs", "3 2\n1\n23\n456\n", "78910\n1112131415\n"},
      {"shapes differ", "3 2\n1\na\n2\n", "00\n00\n"},
      {"a trailing space is a letter run", "3 1\na1 \nb2 \nc3 \n", "d4 \n"},
      {"a term longer than 20 characters",
       "3 1\nabcdefghijklmnopqrstuv1\nbcdefghijklmnopqrstuvw2\ncdefghijklmnopqrstuvwx3\n",
       "defghijklmnopqrstuvwxy4\n"},
      {"file ends before N terms", "3 2\na1\nb2\n", "00\n00\n"},
      {"all term lines empty", "2 2\n\n\n", "\n\n"},
      {"no answers wanted", "3 0\n1\n2\n3\n", ""},
      {"empty file", "", ""},
      {"N of 0", "0 2\n", "\n\n"},
      {"a single term", "1 2\nabc\n", "\n\n"},
      {"header without a line end", "3 2", "\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("sepra.luk", c.task);
    Write("sepra.kir", "old answer\n");  // replaced, not appended to
    EXPECT_EQ(0, Run());
    EXPECT_EQ(c.answer, Read("sepra.kir"));
    EXPECT_EQ("", Read("out.txt"));  // sepra prints nothing
  }
}

TEST_F(SepraRun, MissingTaskFileEndsWithStatus1) {
  EXPECT_EQ(1, Run());
  EXPECT_FALSE(fs::exists(dir / "sepra.kir"));
  EXPECT_EQ("", Read("out.txt"));
}

TEST_F(SepraRun, UnreadableTaskFileEndsWithStatus1) {
  fs::create_directory(dir / "sepra.luk");
  EXPECT_EQ(1, Run());
  EXPECT_FALSE(fs::exists(dir / "sepra.kir"));
}

TEST_F(SepraRun, AnswerFileThatCannotBeCreatedEndsWithStatus2) {
  Write("sepra.luk", "3 2\na1\nb2\nc3\n");
  fs::create_directory(dir / "sepra.kir");
  EXPECT_EQ(2, Run());
  EXPECT_EQ("", Read("out.txt"));
}

TEST_F(SepraRun, HugeAnswerCountGivesExactAnswersUpToTheBound) {
  Write("sepra.luk", "3 99999999999\n1\n2\n3\n");
  ASSERT_EQ(0, Run());
  const std::string text = Read("sepra.kir");
  ASSERT_LE(text.size(), kMaxAnswerBytes);
  std::istringstream lines(text);
  std::string line;
  int32_t next = 4;
  while (std::getline(lines, line)) {
    ASSERT_EQ(NumToStr(next), line);
    ++next;
  }
  EXPECT_GT(text.size() + 16, kMaxAnswerBytes);  // filled up to the bound with whole answers
  EXPECT_EQ('\n', text.back());
}

}  // namespace
