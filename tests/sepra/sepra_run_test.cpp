// The whole program on task files in a fresh temporary folder: its driver in-process for the
// answer files, and the built executable for what only a real run shows (exit status, the
// working folder, line ends on disk, nothing printed).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "driver.h"
#include "stream_solver.h"
#include "task_reader.h"
#include "temp_folder.h"

namespace sepra {
namespace {

namespace fs = std::filesystem;

class SepraRun : public testfolder::TempFolderTest {
 protected:
  int RunInProcess() {
    return InProcess([] { return SepraMain(0, nullptr); });
  }
  int RunProgram() { return Shell("'" SEPRA_EXE "'"); }
};

struct FileCase {
  const char* name;
  std::string task, answer;
};

class SepraRunFile : public SepraRun, public testing::WithParamInterface<FileCase> {};

TEST_P(SepraRunFile, WritesTheAnswerFile) {
  const FileCase& c = GetParam();
  Write("sepra.luk", c.task);
  Write("sepra.kir", "old answer\n");  // replaced, not appended to
  EXPECT_EQ(0, RunInProcess());
  EXPECT_EQ(c.answer, Read("sepra.kir"));
  EXPECT_EQ("", out);  // sepra prints nothing
}

const FileCase kFileCases[] = {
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
    // Lines far longer than the reader's blocks, and line ends split across blocks.
    {"terms longer than a block",
     "2 1\n" + std::string(100000, 'a') + "1\n" + std::string(100000, 'a') + "2\r\n",
     std::string(100000, 'a') + "3\n"},
    {"many terms",
     [] {
       std::string task = "30000 1\n";
       for (int i = 0; i < 30000; ++i) task += "x" + std::to_string(i) + "\r\n";
       return task;
     }(),
     "x30000\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SepraRunFile, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<FileCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST_F(SepraRun, UnreadableTaskFileEndsWithStatus1) {
  fs::create_directory(dir / "sepra.luk");
  EXPECT_EQ(1, RunInProcess());
  EXPECT_FALSE(Exists("sepra.kir"));
}

TEST_F(SepraRun, AnswerFileThatCannotBeCreatedEndsWithStatus2) {
  Write("sepra.luk", "3 2\na1\nb2\nc3\n");
  fs::create_directory(dir / "sepra.kir");
  EXPECT_EQ(2, RunInProcess());
  EXPECT_EQ("", out);
}

TEST_F(SepraRun, HugeAnswerCountGivesExactAnswersUpToTheBound) {
  Write("sepra.luk", "3 99999999999\n1\n2\n3\n");
  ASSERT_EQ(0, RunInProcess());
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

// The real program: it works in the folder it is started in, reads CR LF, writes plain line
// feeds, prints nothing and ends with status 0.
TEST_F(SepraRun, ProgramAnswersInItsWorkingFolder) {
  Write("sepra.luk", "3 2\r\na1\r\nb2\r\nc3\r\n");
  EXPECT_EQ(0, RunProgram());
  EXPECT_EQ("d4\ne5\n", Read("sepra.kir"));
  EXPECT_EQ("", Read("out.txt"));
}

TEST_F(SepraRun, ProgramWithoutTaskFileEndsWithStatus1) {
  EXPECT_EQ(1, RunProgram());
  EXPECT_FALSE(Exists("sepra.kir"));
  EXPECT_EQ("", Read("out.txt"));
}

}  // namespace
}  // namespace sepra
