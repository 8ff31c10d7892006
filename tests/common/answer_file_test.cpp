// The answer-file writer: a file is replaced whole or not at all, through links, keeping its
// mode, and an old answer survives every failure with nothing left beside it.
#include "common/answer_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "small_disk.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using answerfile::LineEnds;
using answerfile::WriteAnswerFile;

class AnswerFileTest : public testfolder::TempFolderTest {
 protected:
  void TearDown() override {
    answerfile::testing::SetFaults(nullptr);
    TempFolderTest::TearDown();
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // Names in dir, sorted: a failed or finished write must leave nothing of its own behind.
  std::vector<std::string> Entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  ino_t Inode(const std::string& name) const {
    struct stat info;
    EXPECT_EQ(lstat(Path(name).c_str(), &info), 0);
    return info.st_ino;
  }
  // Runs the write in a child process as an ordinary user (the superuser passes every
  // permission check); returns whether it succeeded.
  bool WriteAsUser(const std::string& name, const std::string& text) {
    const pid_t child = fork();
    if (child == 0) {
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
      _exit(WriteAnswerFile(Path(name), text) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3) << "cannot become an ordinary user";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

TEST_F(AnswerFileTest, NewAndReplacedFilesHoldExactlyTheText) {
  std::string error;
  ASSERT_TRUE(WriteAnswerFile(Path("a.kir"), "8\n10\n", LineEnds::kAsGiven, &error)) << error;
  EXPECT_EQ(Read("a.kir"), "8\n10\n");
  ASSERT_TRUE(WriteAnswerFile(Path("a.kir"), "x\n", LineEnds::kPlatform, &error)) << error;
  EXPECT_EQ(Read("a.kir"), "x\n");
  ASSERT_TRUE(WriteAnswerFile(Path("a.kir"), ""));
  EXPECT_EQ(Read("a.kir"), "");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"a.kir"});
}

TEST_F(AnswerFileTest, ReplacedFileKeepsItsMode) {
  Write("a.kir", "old\n");
  fs::permissions(Path("a.kir"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteAnswerFile(Path("a.kir"), "new\n"));
  EXPECT_EQ(Read("a.kir"), "new\n");
  EXPECT_EQ(fs::status(Path("a.kir")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Links: the writer follows symbolic links to their file and keeps hard links shared.
TEST_F(AnswerFileTest, LinksKeepPointingAtTheNewContent) {
  fs::create_directories(dir / "real");
  Write("real/answer.txt", "old\n");
  fs::create_symlink("real/answer.txt", dir / "rel.kir");
  fs::create_symlink("rel.kir", dir / "chain.kir");  // a link to a link
  ASSERT_TRUE(WriteAnswerFile(Path("chain.kir"), "new\n"));
  EXPECT_TRUE(fs::is_symlink(dir / "chain.kir"));
  EXPECT_TRUE(fs::is_symlink(dir / "rel.kir"));
  EXPECT_EQ(Read("real/answer.txt"), "new\n");
  EXPECT_EQ(Entries(dir / "real"), std::vector<std::string>{"answer.txt"});

  fs::create_symlink("real/missing.txt", dir / "dangling.kir");
  ASSERT_TRUE(WriteAnswerFile(Path("dangling.kir"), "made\n"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.kir"));
  EXPECT_EQ(Read("real/missing.txt"), "made\n");

  Write("hard.kir", "old old old\n");
  fs::create_hard_link(dir / "hard.kir", dir / "other-name.txt");
  const ino_t before = Inode("hard.kir");
  ASSERT_TRUE(WriteAnswerFile(Path("hard.kir"), "new\n"));
  EXPECT_EQ(Inode("hard.kir"), before);
  EXPECT_EQ(Read("other-name.txt"), "new\n");
  ASSERT_TRUE(WriteAnswerFile(Path("hard.kir"), "a longer answer than before\n"));
  EXPECT_EQ(Read("other-name.txt"), "a longer answer than before\n");
}

struct FailureRow {
  const char* name;
  std::string oldContent;  // what the answer held before
  bool hardLinked;         // the answer has a second name, so it is updated in place
  answerfile::testing::Faults faults;
};

class AnswerFileFailures : public AnswerFileTest, public testing::WithParamInterface<FailureRow> {};

// Every failure keeps the old answer byte for byte and leaves no file of its own behind.
TEST_P(AnswerFileFailures, OldAnswerStaysWhole) {
  const FailureRow& row = GetParam();
  Write("a.kir", row.oldContent);
  if (row.hardLinked) fs::create_hard_link(dir / "a.kir", dir / "b.txt");
  const std::vector<std::string> before = Entries(dir);
  answerfile::testing::SetFaults(&row.faults);
  const std::string text(10000, 'z');
  std::string error;
  EXPECT_FALSE(WriteAnswerFile(Path("a.kir"), text, LineEnds::kAsGiven, &error));
  EXPECT_FALSE(error.empty());
  answerfile::testing::SetFaults(nullptr);
  EXPECT_EQ(Read("a.kir"), row.oldContent);
  EXPECT_EQ(Entries(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AnswerFileFailures,
    testing::Values(FailureRow{"DiskFullAtOnce", "old\n", false, {0, 0, 0}},
                    FailureRow{"DiskFullPartWay", "old\n", false, {4096, 0, 0}},
                    FailureRow{"RenameRefused", "old\n", false, {-1, 0, EXDEV}},
                    // In place: no room for the longer text is found before anything changes.
                    FailureRow{"HardLinkDiskFull", "old\n", true, {100, 0, 0}},
                    FailureRow{"NoNewFileAndDiskFull", "old\n", false, {100, EACCES, 0}}),
    [](const testing::TestParamInfo<FailureRow>& info) { return info.param.name; });

TEST_F(AnswerFileTest, FolderInTheAnswersPlaceIsLeftAlone) {
  fs::create_directories(dir / "a.kir");
  Write("a.kir/inside", "keep");
  std::string error;
  EXPECT_FALSE(WriteAnswerFile(Path("a.kir"), "new\n", LineEnds::kAsGiven, &error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_EQ(Read("a.kir/inside"), "keep");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"a.kir"});
}

TEST_F(AnswerFileTest, MissingFolderIsReported) {
  EXPECT_FALSE(WriteAnswerFile(Path("no/such/a.kir"), "x\n"));
  EXPECT_FALSE(Exists("no"));
}

// A folder that takes no new file, holding a writable answer: the answer is updated in place.
TEST_F(AnswerFileTest, FolderWithoutNewFilesUpdatesTheAnswerInPlace) {
  Write("a.kir", "a much longer old answer\n");
  const ino_t before = Inode("a.kir");
  const answerfile::testing::Faults refused{-1, EACCES, 0};
  answerfile::testing::SetFaults(&refused);
  ASSERT_TRUE(WriteAnswerFile(Path("a.kir"), "new\n"));
  EXPECT_EQ(Read("a.kir"), "new\n");
  EXPECT_EQ(Inode("a.kir"), before);
  EXPECT_FALSE(WriteAnswerFile(Path("new.kir"), "x\n"));  // nothing to update in place
  EXPECT_FALSE(Exists("new.kir"));
}

// The same with real permissions, as an ordinary user in a folder that user may not write.
TEST_F(AnswerFileTest, ReadOnlyFolderAsOrdinaryUser) {
  Write("a.kir", "old answer\n");
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(Path("a.kir"), fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                    fs::perms::others_exec));
  if (geteuid() != 0) fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_TRUE(WriteAsUser("a.kir", "new\n"));
  EXPECT_EQ(Read("a.kir"), "new\n");
  EXPECT_FALSE(WriteAsUser("b.kir", "new\n"));
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"a.kir"});
}

// A read-only answer in a writable folder is not replaced behind the user's back.
TEST_F(AnswerFileTest, ReadOnlyAnswerIsKept) {
  Write("a.kir", "old answer\n");
  fs::permissions(dir, fs::perms::all);
  fs::permissions(Path("a.kir"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(WriteAsUser("a.kir", "new\n"));
  EXPECT_EQ(Read("a.kir"), "old answer\n");
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"a.kir"});
}

// A real full disk: a small memory file system filled to the last page.
TEST_F(AnswerFileTest, FullDiskKeepsTheOldAnswer) {
  smalldisk::SmallDisk disk(dir / "disk");
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a small file system here";
  const std::string answer = (dir / "disk" / "a.kir").string();
  ASSERT_TRUE(WriteAnswerFile(answer, "old\n"));
  disk.Fill();
  std::string error;
  EXPECT_FALSE(WriteAnswerFile(answer, std::string(9000, 'n'), LineEnds::kAsGiven, &error));
  EXPECT_NE(error.find("space"), std::string::npos) << error;
  EXPECT_EQ(Read("disk/a.kir"), "old\n");
  EXPECT_EQ(Entries(dir / "disk"), (std::vector<std::string>{"a.kir", "filler"}));
}

// A device is written as it is; the kernel's always-full device stands in for a full disk.
TEST_F(AnswerFileTest, DevicesAreWrittenInPlace) {
  if (!fs::exists("/dev/full") || !fs::exists("/dev/null")) GTEST_SKIP() << "no devices";
  fs::create_symlink("/dev/null", dir / "null.kir");
  fs::create_symlink("/dev/full", dir / "full.kir");
  EXPECT_TRUE(WriteAnswerFile(Path("null.kir"), "x\n"));
  std::string error;
  EXPECT_FALSE(WriteAnswerFile(Path("full.kir"), "x\n", LineEnds::kAsGiven, &error));
  EXPECT_NE(error.find("space"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "full.kir"));
}

}  // namespace
