// A fresh temporary folder per test, for tests that run a program's driver on real files:
// in-process (the driver function, with the folder as working directory and standard output
// captured) or, for the few rows that need a real process, the built executable.
#ifndef TESTS_SUPPORT_TEMP_FOLDER_H
#define TESTS_SUPPORT_TEMP_FOLDER_H

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace testfolder {

namespace fs = std::filesystem;

class TempFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';  // parameterized names hold slashes
    }
    dir = fs::path(testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // Writes a file below dir, bytes as given.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // A file's bytes; empty when it is missing.
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& name) const { return fs::exists(dir / name); }

  // Runs fn with dir as the working directory and std::cout captured into out; returns fn's
  // result. The working directory is restored afterwards.
  int InProcess(const std::function<int()>& fn) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    std::ostringstream captured;
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    int status = -1;
    try {
      status = fn();
    } catch (...) {
      std::cout.rdbuf(old);
      fs::current_path(before);
      throw;
    }
    std::cout.rdbuf(old);
    fs::current_path(before);
    out = captured.str();
    return status;
  }

  // Runs a shell command in dir with empty input, its output in dir/out.txt; returns the exit
  // status, or -1 when it did not exit normally.
  int Shell(const std::string& command) {
    const std::string cmd = "cd '" + dir.string() + "' && " + command + " >out.txt 2>&1 </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  std::string out;  // what the last InProcess call wrote to std::cout
};

}  // namespace testfolder

#endif  // TESTS_SUPPORT_TEMP_FOLDER_H
