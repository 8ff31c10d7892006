// One table of file-system faults around a program's answer file, shared by the three
// programs: each fault is set up in a fresh folder holding the task and an old answer, the
// program runs (in-process, or as the built executable where the fault needs a process of its
// own), and the row checks the program's own report and what the answer file holds.
#ifndef TESTS_SUPPORT_ANSWER_FAULTS_H
#define TESTS_SUPPORT_ANSWER_FAULTS_H

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "common/answer_file.h"
#include "small_disk.h"
#include "temp_folder.h"

namespace answerfaults {

namespace fs = std::filesystem;

enum class Fault {
  kNone,                // an old answer is simply replaced
  kDiskFull,            // the writer finds no room (injected)
  kRealDiskFull,        // a small memory file system filled to the last page
  kFileSizeLimit,       // the process may not write a single byte (a real process limit)
  kFolderInPlace,       // a folder has the answer's name
  kSymlink,             // the answer is a link to a file in another folder
  kHardLink,            // the answer has a second name
  kNoNewFiles,          // the folder refuses new files, the answer is writable (injected)
  kRealReadOnlyFolder,  // the same, for real, run as an ordinary user
};

struct Row {
  const char* name;
  Fault fault;
  bool written;  // whether the new answer reaches the file
};

inline const Row kRows[] = {
    {"Replaced", Fault::kNone, true},
    {"DiskFull", Fault::kDiskFull, false},
    {"RealDiskFull", Fault::kRealDiskFull, false},
    {"FileSizeLimit", Fault::kFileSizeLimit, false},
    {"FolderInPlace", Fault::kFolderInPlace, false},
    {"Symlink", Fault::kSymlink, true},
    {"HardLink", Fault::kHardLink, true},
    {"NoNewFiles", Fault::kNoNewFiles, true},
    {"RealReadOnlyFolder", Fault::kRealReadOnlyFolder, true},
};

inline std::string RowName(const testing::TestParamInfo<Row>& info) { return info.param.name; }

// What the table needs to know about one program.
struct Program {
  std::string taskName;    // read from the folder, e.g. "sepra.luk"
  std::string answerName;  // written to the folder
  std::string task;        // the task file's bytes
  std::string answer;      // the answer file's bytes the task gives
  // Runs the program in-process on folder; returns its exit status. Standard output and
  // standard error are captured by the caller.
  std::function<int(const fs::path& folder)> runInProcess;
  // A shell command that runs the built program on the current folder (set up in folder).
  std::function<std::string(const fs::path& folder)> command;
  // Checks the program's report (exit status, and standard output and error together).
  std::function<void(bool written, int status, const std::string& console)> checkReport;
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class AnswerFaultTest : public testfolder::TempFolderTest, public testing::WithParamInterface<Row> {
 protected:
  void TearDown() override {
    answerfile::testing::SetFaults(nullptr);
    disk.reset();
    TempFolderTest::TearDown();
  }

  int InProcessIn(const Program& program, const fs::path& folder, std::string& console) {
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = program.runInProcess(folder);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    fs::current_path(before);
    console = out.str() + err.str();
    return status;
  }

  // Runs command in folder with its output in a file beside the folder; the exit status.
  int Launch(const fs::path& folder, const std::string& command, std::string& console) {
    const fs::path log = dir.parent_path() / (dir.filename().string() + ".log");
    const std::string line =
        "cd '" + folder.string() + "' && " + command + " >'" + log.string() + "' 2>&1 </dev/null";
    const int status = std::system(line.c_str());
    console = ReadFile(log);
    fs::remove(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Check(const Program& program) {
    const Row& row = GetParam();
    const std::string old = "an old answer, longer than the new one\n";
    fs::path folder = dir;
    if (row.fault == Fault::kRealDiskFull) {
      disk = std::make_unique<smalldisk::SmallDisk>(dir / "disk");
      if (!disk->mounted) GTEST_SKIP() << "cannot mount a small file system here";
      folder = dir / "disk";
    }
    WriteFile(folder / program.taskName, program.task);
    const fs::path answer = folder / program.answerName;
    fs::path holder = answer;  // the file that holds the answer
    answerfile::testing::Faults faults;
    std::string console;
    int status = 0;
    switch (row.fault) {
      case Fault::kFolderInPlace:
        fs::create_directories(answer);
        holder = answer / "inside";
        break;
      case Fault::kSymlink:
        fs::create_directories(dir / "elsewhere");
        holder = dir / "elsewhere" / "kept.txt";
        fs::create_symlink(holder, answer);
        break;
      default:
        break;
    }
    WriteFile(holder, old);
    if (row.fault == Fault::kHardLink) fs::create_hard_link(holder, dir / "second-name.txt");
    switch (row.fault) {
      case Fault::kDiskFull:
        faults.room = 0;
        break;
      case Fault::kNoNewFiles:
        faults.createError = EACCES;
        break;
      case Fault::kRealDiskFull:
        disk->Fill();
        break;
      default:
        break;
    }
    if (row.fault == Fault::kFileSizeLimit) {
      // Only the program is limited; its output passes through a pipe to the log.
      status = Launch(folder,
                      "bash -c \"set -o pipefail; trap '' XFSZ; (ulimit -f 0; exec " +
                          program.command(folder) + ") 2>&1 | cat\"",
                      console);
    } else if (row.fault == Fault::kRealReadOnlyFolder) {
      fs::permissions(holder, fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::group_write |
                                  fs::perms::others_read | fs::perms::others_write);
      std::string as = "";
      if (geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv";
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
      } else {
        fs::permissions(folder,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
      }
      status = Launch(folder, as + program.command(folder), console);
      fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    } else {
      answerfile::testing::SetFaults(&faults);
      status = InProcessIn(program, folder, console);
      answerfile::testing::SetFaults(nullptr);
    }

    program.checkReport(row.written, status, console);
    EXPECT_EQ(ReadFile(holder), row.written ? program.answer : old);
    if (row.fault == Fault::kSymlink) {
      EXPECT_TRUE(fs::is_symlink(answer));
    }
    if (row.fault == Fault::kHardLink) {
      EXPECT_EQ(ReadFile(dir / "second-name.txt"), program.answer);
    }
    // Nothing of the writer's own is left beside the answer.
    for (const auto& entry : fs::directory_iterator(holder.parent_path())) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
  }

  std::unique_ptr<smalldisk::SmallDisk> disk;
};

}  // namespace answerfaults

#endif  // TESTS_SUPPORT_ANSWER_FAULTS_H
