// The driver's file handling and console lines, in-process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "driver.h"
#include "platform.h"
#include "solver_base.h"
#include "temp_folder.h"

namespace ravlo {

namespace {

namespace fs = std::filesystem;
using Terms = std::vector<std::string>;

// Sends a standard stream into a string for as long as it lives.
class Capture {
 public:
  // The buffer is swapped while the members are being initialised, so text_ must already exist
  // when saved_ is set. Members are initialised in the order of their declaration, which is why
  // text_ stands before saved_.
  explicit Capture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(text_.rdbuf())) {}
  // The old buffer goes back before text_ is destroyed, otherwise the stream would keep writing
  // into a dead buffer. Two captures of the same stream must therefore end in the reverse order of
  // their start.
  ~Capture() { stream_.rdbuf(saved_); }
  std::string Text() const { return text_.str(); }

 private:
  std::ostream& stream_;
  std::ostringstream text_;
  std::streambuf* saved_;
};

// Standard input from /dev/null for as long as it lives, so a batch run never waits for a key.
class NoInput {
 public:
  // The swap is made on the file descriptor, so it holds for C and C++ input alike. Descriptor 0
  // keeps /dev/null open by itself, so the extra descriptor can be closed at once.
  NoInput() : saved_(dup(STDIN_FILENO)) {
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    close(null);
  }
  ~NoInput() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

// Each test works in a fresh directory of its own, which is the current directory while it runs.
class RavloFiles : public testfolder::TempFolderTest {
 protected:
  // The base class goes first because dir is used right after it. The old working directory is
  // noted before the change so that TearDown can return to it.
  void SetUp() override {
    TempFolderTest::SetUp();
    saved_ = fs::current_path();
    fs::current_path(dir);
  }
  // This undoes SetUp in reverse: the process leaves the test's folder before the base class tears
  // down.
  void TearDown() override {
    fs::current_path(saved_);
    TempFolderTest::TearDown();
  }

 private:
  fs::path saved_;
};

// The header gives N and M; the next N words are terms and up to M words after them are expected
// answers. In the row with several words per line, 2 4 6 8 are the terms, 10 12 the expected
// answers, and 14 is left unread.
TEST_F(RavloFiles, ReadTaskReadsWordsWhateverTheLayout) {
  struct Case {
    const char* name;
    std::string text;
    Terms terms, expected;
    // This is M as the header states it, even when fewer expected words follow or when it is
    // negative. A malformed header gives 0.
    int32_t count;
  };
  const Case cases[] = {
      {"plain", "4 2\n2\n4\n6\n8\n10\n12\n", {"2", "4", "6", "8"}, {"10", "12"}, 2},
      {"no expected answers", "3 2\n1\n2\n3\n", {"1", "2", "3"}, {}, 2},
      {"fewer expected than M", "3 2\n1\n2\n3\n4\n", {"1", "2", "3"}, {"4"}, 2},
      {"several per line, blank lines, tabs",
       "4 2\n\n2 4\n\n6\t8\n10 12 14\n",
       {"2", "4", "6", "8"},
       {"10", "12"},
       2},
      {"N = 0: the words are expected answers", "0 2\na\nb\nc\n", {}, {"a", "b"}, 2},
      {"fewer terms than N", "5 2\n1\n2\n", {"1", "2"}, {}, 2},
      {"negative counts read nothing", "-1 -3\n1\n2\n", {}, {}, -3},
      {"CRLF line ends", "3 1\r\n1\r\n2\r\n3\r\n4\r\n", {"1", "2", "3"}, {"4"}, 1},
      {"bytes 128-255", "2 1\n\xe4\xf6\n\xff\x80\n\xa0\n", {"\xe4\xf6", "\xff\x80"}, {"\xa0"}, 1},
      // Malformed headers count as 0 and 0: nothing more is read.
      {"N not a number", "x 2\n1\n2\n3\n", {}, {}, 0},
      {"M not a number", "3 y\n1\n2\n3\n", {}, {}, 0},
      {"N beyond 32 bits", "99999999999 2\n1\n2\n3\n", {}, {}, 0},
      {"header only half there", "3", {}, {}, 0},
      {"empty file", "", {}, {}, 0},
      // Huge counts with few words stop at the end of the file.
      {"huge N and M", "2147483647 2147483647\n1\n2\n3\n", {"1", "2", "3"}, {}, INT32_MAX},
      {"huge M", "3 2147483647\n1\n2\n3\n4\n", {"1", "2", "3"}, {"4"}, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("t.luk", c.text);
    Terms terms, expected;
    // The odd start value shows up in the comparison if ReadTask returns true without setting the
    // count.
    int32_t count = 77;
    Capture out(std::cout);
    ASSERT_TRUE(ReadTask("t.luk", terms, expected, count));
    EXPECT_EQ(c.terms, terms);
    EXPECT_EQ(c.expected, expected);
    EXPECT_EQ(c.count, count);
    EXPECT_EQ("", out.Text());
  }
}

TEST_F(RavloFiles, ReadTaskReportsWhatCannotBeOpened) {
  // Unlike the missing file, this entry exists and its name looks like a task, yet it must be
  // refused with the same message.
  fs::create_directory("folder.luk");
  for (const char* name : {"missing.luk", "folder.luk"}) {
    SCOPED_TRACE(name);
    // The preset values show that a failed read leaves all three outputs as the caller had them.
    Terms terms{"keep"}, expected{"keep"};
    int32_t count = 77;
    Capture out(std::cout);
    EXPECT_FALSE(ReadTask(name, terms, expected, count));
    EXPECT_EQ("Could not open input file!\n", out.Text());
    EXPECT_EQ(Terms{"keep"}, terms);
    EXPECT_EQ(Terms{"keep"}, expected);
    EXPECT_EQ(77, count);
  }
}

// The old text is longer than the new one, so any part of it that survived would show. An empty
// answer still leaves a file behind, with nothing in it.
TEST_F(RavloFiles, WriteAnswerWritesOneTermPerLineAndTruncates) {
  Write("a.kir", "a much longer old answer\nwith lines\n");
  WriteAnswer("a.kir", {"10", "x y", "\xe4"});
  EXPECT_EQ("10\nx y\n\xe4\n", Read("a.kir"));
  WriteAnswer("a.kir", {});
  EXPECT_EQ("", Read("a.kir"));
  EXPECT_TRUE(fs::exists("a.kir"));
}

// One name is taken by a folder and the other lies in folders that do not exist. Both complaints
// go to standard error, so the console report on standard output stays unchanged.
TEST_F(RavloFiles, WriteAnswerReportsAFileThatCannotBeCreated) {
  fs::create_directory("taken.kir");
  Capture out(std::cout);
  Capture err(std::cerr);
  WriteAnswer("taken.kir", {"1"});
  WriteAnswer("no/such/folder.kir", {"1"});
  EXPECT_EQ("", out.Text());
  EXPECT_EQ(
      "ravlo: could not write answer file taken.kir\n"
      "ravlo: could not write answer file no/such/folder.kir\n",
      err.Text());
}

// The last term gets its comma too, and an empty term leaves only the comma, so {"", "b"} prints
// as ",b,".
TEST(RavloPrint, PrintArrayPutsACommaAfterEveryTerm) {
  const std::pair<Terms, std::string> cases[] = {
      {{}, ""}, {{"a"}, "a,"}, {{"1", "2", "3"}, "1,2,3,"}, {{"", "b"}, ",b,"}};
  for (const auto& [terms, text] : cases) {
    SCOPED_TRACE(text);
    Capture out(std::cout);
    PrintArray(terms);
    EXPECT_EQ(text, out.Text());
  }
}

// Builds the word list from the same terms in the same order, so that the two overloads of a
// function can be compared on equal input.
WordList Words(const Terms& terms) {
  WordList words;
  for (const std::string& term : terms) words.Add(term);
  return words;
}

TEST(RavloPrint, PrintArrayOfAWordListPrintsWhatTheTermListPrints) {
  // Large lists are written a piece at a time: words and commas cut across the pieces.
  Terms many;
  // The numbers grow from one digit to six, so word lengths vary and the cuts do not keep falling
  // at the same place in a word. Each word also carries a comma and a byte above 127.
  for (int i = 0; many.size() < 30000; ++i) many.push_back("t" + std::to_string(i * 7) + "\xe4,");
  const Terms cases[] = {{}, {"a"}, {"1", "2", "3"}, {",", ",,"}, many};
  for (const Terms& terms : cases) {
    SCOPED_TRACE(terms.size());
    std::string want;
    {
      // The block ends the first capture before the second begins, so each text holds the output
      // of one overload only.
      Capture out(std::cout);
      PrintArray(terms);
      want = out.Text();
    }
    Capture out(std::cout);
    PrintArray(Words(terms));
    EXPECT_EQ(want, out.Text());
    // The terms must come back unchanged, including those that contain commas, so a comma inside a
    // term may not be taken for a border between terms.
    EXPECT_EQ(terms, Words(terms).Strings());
  }
}

// Both limits are inclusive: exactly kMaxTerms terms and a term of exactly kMaxTermLength
// characters pass, one more of either fails. An empty list passes as well, so this check says
// nothing about too few terms.
TEST(RavloLimits, WithinSearchLimitsFollowsTheSearchLimits) {
  const Terms most(kMaxTerms, "1");
  Terms tooMany = most;
  tooMany.push_back("1");
  const Terms longest = {"1", std::string(kMaxTermLength, 'a'), "3"};
  const Terms tooLong = {"1", "2", std::string(kMaxTermLength + 1, 'a')};
  const std::pair<Terms, bool> cases[] = {
      {{}, true},       {{"1", "2", "3"}, true}, {most, true},
      {tooMany, false}, {longest, true},         {tooLong, false},
  };
  for (const auto& [terms, within] : cases) {
    SCOPED_TRACE(terms.size());
    EXPECT_EQ(within, WithinSearchLimits(Words(terms)));
  }
}

// Terms are compared as text and not as numbers, so "5" and "05" differ, and so do "5" and "5 "
// with its trailing space.
TEST(RavloVerify, VerifyAnswerWantsTheSameTermsInTheSameOrder) {
  struct Case {
    Terms answer, expected;
    bool same;
  };
  const Case cases[] = {
      {{"4", "5"}, {"4", "5"}, true}, {{}, {}, true},
      {{"4", "5"}, {"4"}, false},  // fewer expected terms than the answer holds
      {{"4"}, {"4", "5"}, false},     {{"4", "5"}, {"5", "4"}, false},
      {{"a"}, {"A"}, false},          {{"5"}, {"05"}, false},
      {{"5"}, {"5 "}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.answer) + " vs " + testing::PrintToString(c.expected));
    // The expected terms may come as a term list or as a word list, and both overloads must give
    // the same verdict.
    EXPECT_EQ(c.same, VerifyAnswer(c.answer, c.expected));
    EXPECT_EQ(c.same, VerifyAnswer(c.answer, Words(c.expected)));
  }
}

TEST_F(RavloFiles, FindPatternFilesAppliesTheNamingRule) {
  fs::create_directory("patterns");
  // A name counts when it contains ".luk" in lower case, wherever it stands. That leaves out
  // readme.txt, UP.LUK and the bare luk without its dot.
  for (const char* name : {"a.luk", "b.luk.txt", "x.luk.luk", "readme.txt", "UP.LUK", "luk"}) {
    Write(std::string("patterns/") + name, "3 1\n1\n2\n3\n");
  }
  // Only the name decides, so this folder is listed as a task and brings the count to four.
  fs::create_directory("patterns/dir.luk");
  // The entries already present must survive, since the function appends. The lists end with five
  // entries while the printed count names just the four found.
  Terms tasks{"earlier"}, answers{"earlier.kir"};
  Capture out(std::cout);
  FindPatternFiles(tasks, answers);
  EXPECT_EQ("Finding pattern files... Found 4 files.\n", out.Text());
  // Appended in listing order; compare as pairs, since that order is the system's.
  ASSERT_EQ(5u, tasks.size());
  ASSERT_EQ(5u, answers.size());
  EXPECT_EQ("earlier", tasks[0]);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t i = 1; i < tasks.size(); ++i) pairs.emplace_back(tasks[i], answers[i]);
  std::sort(pairs.begin(), pairs.end());
  // Only the first ".luk" becomes ".kir", so x.luk.luk is answered in x.kir.luk and the ending
  // .txt of b.luk.txt is kept.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"./patterns/a.luk", "./patterns/a.kir"},
      {"./patterns/b.luk.txt", "./patterns/b.kir.txt"},
      {"./patterns/dir.luk", "./patterns/dir.kir"},
      {"./patterns/x.luk.luk", "./patterns/x.kir.luk"},
  };
  EXPECT_EQ(want, pairs);
}

// Without a patterns folder the line gets neither a count nor a line end, and whatever is printed
// next continues on it.
TEST_F(RavloFiles, FindPatternFilesStopsMidLineWithoutAFolder) {
  Terms tasks, answers;
  Capture out(std::cout);
  FindPatternFiles(tasks, answers);
  EXPECT_EQ("Finding pattern files... ", out.Text());
  EXPECT_TRUE(tasks.empty());
  EXPECT_TRUE(answers.empty());
}

// The arguments are taken by value, which gives writable strings that live through the call. The
// program name is inserted before any pointer is taken, because an insertion can move the strings.
// The closing null pointer is not part of argc.
int RunMain(std::vector<std::string> args) {
  std::vector<char*> argv;
  args.insert(args.begin(), "ravlo");
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return RavloMain(static_cast<int>(args.size()), argv.data());
}

TEST_F(RavloFiles, MainSolvesTheDefaultTask) {
  Write("ravlo.luk", "3 2\n1\n2\n3\n4\n5\n");
  Capture out(std::cout);
  EXPECT_EQ(0, RunMain({}));
  EXPECT_EQ(
      "Solving default pattern: ravlo.luk\n"
      "Solved: 1,2,3, => 4,5,\n"
      "Total: 1 / 1 solved (100%)\n",
      out.Text());
  EXPECT_EQ("4\n5\n", Read("ravlo.kir"));
}

TEST_F(RavloFiles, MainReportsBatchTasksInListingOrder) {
  fs::create_directory("patterns");
  Write("patterns/one.luk", "3 1\n1\n2\n3\n4\n");
  Write("patterns/two.luk", "3 1\n2\n4\n6\n8\n");
  Write("patterns/three.luk", "3 1\n5\n5\n5\n5\n");
  Write("patterns/four.luk", "2 1\n1\n2\n");
  // Keyed by file name, because the order of the report is known only once the folder has been
  // listed. The task four.luk has two terms, too few for a search.
  const std::map<std::string, std::string> lines = {
      {"one.luk", "Solved: 1,2,3, => 4,\n"},
      {"two.luk", "Solved: 2,4,6, => 8,\n"},
      {"three.luk", "Solved: 5,5,5, => 5,\n"},
      {"four.luk", "!! Unable to solve (1): 1,2,\n"},
  };
  Terms names;
  // The folder is listed before the run, since the run adds answer files to it and that could
  // change the listing.
  ASSERT_TRUE(ListFolder(PatternDir, names));
  std::string want = "Finding pattern files... Found 4 files.\n";
  for (const std::string& name : names) {
    // Names without a line of their own are skipped; at() would throw for them.
    if (lines.count(name)) want += lines.at(name);
  }
  want += "Total: 3 / 4 solved (75%)\nPress any key to continue . . .\n";

  NoInput no_input;
  Capture out(std::cout);
  EXPECT_EQ(0, RunMain({"-a"}));
  EXPECT_EQ(want, out.Text());
  EXPECT_EQ("4\n", Read("patterns/one.kir"));
  EXPECT_FALSE(fs::exists("patterns/four.kir"));
}

TEST_F(RavloFiles, MainPrintsEveryTermOfATaskBeyondTheSearchLimits) {
  // The search refuses these lists unread; the console line still shows every term.
  std::string many = std::to_string(kMaxTerms + 1) + " 2\n";
  std::string manyLine = "!! Unable to solve (2): ";
  for (size_t i = 0; i <= kMaxTerms; ++i) {
    many += std::to_string(i) + "\n";
    manyLine += std::to_string(i) + ",";
  }
  const std::string longTerm(kMaxTermLength + 1, 'a');
  // In the second row x is the expected answer and does not appear in the line. The third row has
  // the same shape with short terms and is solved, so the length of the term is what makes the
  // difference.
  const std::pair<std::string, std::string> cases[] = {
      {many, manyLine + "\n"},
      {"3 1 a aa " + longTerm + " x", "!! Unable to solve (1): a,aa," + longTerm + ",\n"},
      {"3 1 a aa aaa aaaa", "Solved: a,aa,aaa, => aaaa,\n"},
  };
  for (const auto& [task, line] : cases) {
    Write("ravlo.luk", task);
    Capture out(std::cout);
    EXPECT_EQ(0, RunMain({}));
    // A report starting with S is a solved task and needs the total of 1; the others start with
    // "!!" and need 0.
    EXPECT_EQ("Solving default pattern: ravlo.luk\n" + line +
                  "Total: " + (line[0] == 'S' ? "1 / 1 solved (100%)\n" : "0 / 1 solved (0%)\n"),
              out.Text());
  }
}

}  // namespace

}  // namespace ravlo
