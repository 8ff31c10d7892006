// Orvine on real files: the form in-process on the files of a folder, as the program runs it,
// and the built program itself, copied beside its Orvine.luk and started from another working
// folder, for its exit status, standard error and line ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "frm_orvine.h"
#include "runtime.h"
#include "temp_folder.h"

namespace orvine {

namespace {

namespace fs = std::filesystem;

class OrvineRun : public testfolder::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directories(dir / "app");
    fs::create_directories(dir / "elsewhere");
  }
  // The form in-process on the files of dir/app; the error report lands in `report`.
  int Form(std::string& report) {
    runtime::DiskFiles files;
    std::ostringstream err;
    const int status = runtime::RunProgram(
        [&]() {
          frmOrvine form((dir / "app").string(), files);
          form.Form_Load();
        },
        err);
    report = err.str();
    return status;
  }
  // The built program copied into dir/app, started from dir/elsewhere with empty input;
  // standard error lands in `err`.
  int Launch(std::string& err) {
    if (!Exists("app/Orvine")) fs::copy_file(ORVINE_EXE, dir / "app/Orvine");
    const std::string cmd = "cd '" + (dir / "elsewhere").string() + "' && '" +
                            (dir / "app/Orvine").string() + "' </dev/null >/dev/null 2>'" +
                            (dir / "stderr.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    err = Read("stderr.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

struct AnswerCase {
  const char* name;
  std::string task;
  std::string answer;
};

const AnswerCase kAnswers[] = {
    {"numbers", "3 2\n2\n4\n6\n", " 8\r\n 10\r\n"},
    {"task with CR LF", "3 1\r\na1\r\na2\r\na3\r\n", " a4\r\n"},
    {"expected answers are not read", "4 2\n2\n4\n6\n8\n10\n12\n", " 10\r\n 12\r\n"},
    {"letters", "3 1\na\nab\nabc\n", " abcd\r\n"},
    {"nothing wanted", "3 0\n1\n2\n3\n", ""},
    {"no given terms", "0 2\n", " \r\n \r\n"},
    {"no rule fits", "3 1\na\nab\nabcd\n", " \r\n"},
};

TEST_F(OrvineRun, AnswersBesideTheTask) {
  for (const AnswerCase& c : kAnswers) {
    SCOPED_TRACE(c.name);
    Write("app/Orvine.luk", c.task);
    fs::remove(dir / "app/Orvine.kir");
    std::string report;
    EXPECT_EQ(0, Form(report));
    EXPECT_EQ("", report);
    EXPECT_EQ(c.answer, Read("app/Orvine.kir"));
  }
}

// The program reads and writes beside its executable, whatever the working folder.
TEST_F(OrvineRun, TheProgramAnswersBesideItself) {
  for (const AnswerCase& c : {kAnswers[0], kAnswers[1]}) {
    SCOPED_TRACE(c.name);
    Write("app/Orvine.luk", c.task);
    fs::remove(dir / "app/Orvine.kir");
    std::string err;
    EXPECT_EQ(0, Launch(err));
    EXPECT_EQ("", err);
    EXPECT_EQ(c.answer, Read("app/Orvine.kir"));
    EXPECT_FALSE(Exists("elsewhere/Orvine.kir"));
  }
}

TEST_F(OrvineRun, ErrorsAreReportedWithoutAnswer) {
  struct Case {
    const char* name;
    const char* task;  // nullptr: no task file; "/": a folder in its place
    std::string report;
  };
  const Case cases[] = {
      {"no task file", nullptr, "Orvine: run-time error 53: file not found\n"},
      {"too many terms", "6 5\n1\n2\n3\n4\n5\n6\n",
       "Orvine: run-time error 9: subscript out of range\n"},
      {"header not a number", "two 1\n", "Orvine: run-time error 13: type mismatch\n"},
      {"task path is a folder", "/", "Orvine: run-time error 75: path/file access error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "app/Orvine.luk");
    if (c.task != nullptr && std::string(c.task) == "/") {
      fs::create_directory(dir / "app/Orvine.luk");
    } else if (c.task != nullptr) {
      Write("app/Orvine.luk", c.task);
    }
    std::string report;
    EXPECT_EQ(1, Form(report));
    EXPECT_EQ(c.report, report);
    EXPECT_FALSE(Exists("app/Orvine.kir"));
  }
}

TEST_F(OrvineRun, TheProgramReportsAnErrorWithStatusOne) {
  std::string err;
  EXPECT_EQ(1, Launch(err));
  EXPECT_EQ("Orvine: run-time error 53: file not found\n", err);
  EXPECT_FALSE(Exists("app/Orvine.kir"));
}

TEST_F(OrvineRun, ReplacesAnOldAnswer) {
  Write("app/Orvine.luk", "2 1\nab\nac\n");
  Write("app/Orvine.kir", "an older and longer answer\r\n second line\r\n");
  std::string report;
  EXPECT_EQ(0, Form(report));
  EXPECT_EQ(" ad\r\n", Read("app/Orvine.kir"));
}

}  // namespace

}  // namespace orvine
