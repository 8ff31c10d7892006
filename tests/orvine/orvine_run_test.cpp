// End-to-end: a copy of the built Orvine in a fresh folder beside its Orvine.luk, started from
// another working directory with empty input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class OrvineRun : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root = fs::path(testing::TempDir()) / (std::string("orvine_") + info->name());
    fs::remove_all(root);
    app = root / "app";
    elsewhere = root / "elsewhere";
    fs::create_directories(app);
    fs::create_directories(elsewhere);
    fs::copy_file(ORVINE_EXE, app / "Orvine");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root);
  }

  void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // Runs the copy from `elsewhere`; returns the exit status, standard error in `err`.
  int Run(std::string& err) {
    const fs::path errFile = root / "stderr.txt";
    const std::string cmd = "cd '" + elsewhere.string() + "' && '" + (app / "Orvine").string() +
                            "' </dev/null >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(cmd.c_str());
    err = Read(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root;
  fs::path app;
  fs::path elsewhere;
};

TEST_F(OrvineRun, AnswersBesideTheExecutable) {
  struct Case {
    const char* name;
    std::string task;
    std::string answer;
  };
  const Case cases[] = {
      {"numbers", "3 2\n2\n4\n6\n", " 8\r\n 10\r\n"},
      {"task with CR LF", "3 1\r\na1\r\na2\r\na3\r\n", " a4\r\n"},
      {"expected answers are not read", "4 2\n2\n4\n6\n8\n10\n12\n", " 10\r\n 12\r\n"},
      {"letters", "3 1\na\nab\nabc\n", " abcd\r\n"},
      {"nothing wanted", "3 0\n1\n2\n3\n", ""},
      {"no given terms", "0 2\n", " \r\n \r\n"},
      {"no rule fits", "3 1\na\nab\nabcd\n", " \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(app / "Orvine.luk", c.task);
    fs::remove(app / "Orvine.kir");
    std::string err;
    EXPECT_EQ(0, Run(err));
    EXPECT_EQ("", err);
    EXPECT_EQ(c.answer, Read(app / "Orvine.kir"));
    EXPECT_FALSE(fs::exists(elsewhere / "Orvine.kir"));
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
    fs::remove_all(app / "Orvine.luk");
    if (c.task != nullptr && std::string(c.task) == "/") {
      fs::create_directory(app / "Orvine.luk");
    } else if (c.task != nullptr) {
      Write(app / "Orvine.luk", c.task);
    }
    std::string err;
    EXPECT_EQ(1, Run(err));
    EXPECT_EQ(c.report, err);
    EXPECT_FALSE(fs::exists(app / "Orvine.kir"));
  }
}

TEST_F(OrvineRun, ReplacesAnOldAnswer) {
  Write(app / "Orvine.luk", "2 1\nab\nac\n");
  Write(app / "Orvine.kir", "an older and longer answer\r\n second line\r\n");
  std::string err;
  EXPECT_EQ(0, Run(err));
  EXPECT_EQ(" ad\r\n", Read(app / "Orvine.kir"));
}

}  // namespace
