// Grouping of one term and the alignment of the groups of all terms into columns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frm_orvine.h"
#include "runtime.h"

namespace orvine {

// Reads the form's group tables.
class FormProbe {
 public:
  using Groups = std::vector<std::pair<std::string, int>>;  // text and kind of each group

  // Groups `term` as row 0 of a fresh form; returns the run-time error number, or 0.
  static int Group(const std::string& term, Groups& groups) {
    // Nothing is read from these files: the term is put straight into the form's fields and only
    // the grouping step runs, without Form_Load.
    runtime::MemoryFiles files;
    frmOrvine form("memory", files);
    form.termText = term;
    form.termIndex = 0;
    try {
      form.ryhm();
    } catch (const runtime::RuntimeErrorSignal& e) {
      // On an error `groups` is left as the caller passed it, so only the returned number means
      // anything.
      return e.number;
    }
    groups.clear();
    // lastGroup is the index of the last group, not a count, hence the <=. For "a12" it is 1 and
    // two groups are read.
    for (int g = 0; g <= form.lastGroup(0); ++g) {
      EXPECT_EQ(static_cast<int>(form.groupText(0, g).size()), form.groupLength(0, g));
      groups.emplace_back(form.groupText(0, g), form.groupKind(0, g));
    }
    return 0;
  }

  // Runs a whole task and returns the given terms' groups after alignment, row by row, and the
  // kind of every column.
  static std::vector<Groups> Aligned(const std::vector<std::string>& terms, Groups& columns) {
    runtime::MemoryFiles files;
    // The key has to be the folder given to the form, the separator and the file name, or the form
    // will not find its task.
    files.files[std::string("memory") + runtime::kPathSeparator + "Orvine.luk"] =
        OrvineTaskText(terms, 1);
    frmOrvine form("memory", files);
    std::ostringstream err;
    EXPECT_EQ(0, runtime::RunProgram([&] { form.Form_Load(); }, err)) << err.str();
    std::vector<Groups> rows;
    for (int t = 0; t < form.termCount; ++t) {
      // Alignment pads every term to the same number of groups, so each row can be read up to the
      // common last index.
      EXPECT_EQ(form.maxLastGroup, form.lastGroup(t));
      Groups row;
      for (int g = 0; g <= form.maxLastGroup; ++g) {
        row.emplace_back(form.groupText(t, g), form.groupKind(t, g));
      }
      rows.push_back(row);
    }
    columns.clear();
    // A column has a kind but no text of its own, so the text half of each pair stays empty.
    for (int g = 0; g <= form.maxLastGroup; ++g) columns.emplace_back("", form.columnKind(g));
    return rows;
  }
};

namespace {

using Groups = FormProbe::Groups;

TEST(GroupingTest, SplitsTermsWhereTheCharacterClassChanges) {
  struct Case {
    std::string term;
    Groups groups;
  };
  // Kind 1 is letters and kind 0 is everything else, so blanks, signs, points and slashes join the
  // digits: "a 1" splits into "a" and " 1". An empty term still has one empty group of kind 0. The
  // last row has ten groups, the most the table holds.
  const Case cases[] = {
      {"a12", {{"a", 1}, {"12", 0}}},
      {"12ab3", {{"12", 0}, {"ab", 1}, {"3", 0}}},
      {"x", {{"x", 1}}},
      {"7", {{"7", 0}}},
      {"-5", {{"-5", 0}}},
      {"3.25", {{"3.25", 0}}},
      {"a 1", {{"a", 1}, {" 1", 0}}},
      {"b c", {{"b", 1}, {" ", 0}, {"c", 1}}},
      {"", {{"", 0}}},
      // Codes 58 to 64, 91 to 96, 123 to 126 and from 127 up are letters.
      {":@[`{~\x7f\xe9", {{":@[`{~\x7f\xe9", 1}}},
      {"9:", {{"9", 0}, {":", 1}}},
      {"/0", {{"/0", 0}}},
      {"1a2b3c4d5e",
       {{"1", 0},
        {"a", 1},
        {"2", 0},
        {"b", 1},
        {"3", 0},
        {"c", 1},
        {"4", 0},
        {"d", 1},
        {"5", 0},
        {"e", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    Groups groups;
    EXPECT_EQ(0, FormProbe::Group(c.term, groups));
    EXPECT_EQ(c.groups, groups);
  }
}

TEST(GroupingTest, ElevenGroupsAreBeyondTheTable) {
  Groups groups;
  // One character more than the ten-group row above starts an eleventh group, which raises the
  // subscript error.
  EXPECT_EQ(runtime::kSubscript, FormProbe::Group("1a2b3c4d5e6", groups));
  // 32768 is one more than a signed 16-bit integer can hold, so a single long group overflows even
  // though the table has room.
  EXPECT_EQ(runtime::kOverflow, FormProbe::Group(std::string(32768, 'a'), groups));
}

TEST(AlignmentTest, LinesTheGroupsUpWithTheLongestTerm) {
  struct Case {
    const char* name;
    std::vector<std::string> terms;
    std::vector<Groups> rows;
    std::vector<int> kinds;
  };
  // The term with the most groups sets the column kinds, and the others get empty groups where a
  // kind is lacking. "a3" starts with a letter, so against "1a2" it gets an empty group in front,
  // while "5" fits the first column and is padded behind. In the tie, "2c3" already has three
  // groups and keeps its own kinds, although the columns follow "a1b".
  const Case cases[] = {
      {"empty group in front and at the end",
       {"1a2", "a3", "5"},
       {{{"1", 0}, {"a", 1}, {"2", 0}},
        {{"", 0}, {"a", 1}, {"3", 0}},
        {{"5", 0}, {"", 1}, {"", 0}}},
       {0, 1, 0}},
      {"the longest term comes later",
       {"a1", "2b1"},
       {{{"", 0}, {"a", 1}, {"1", 0}}, {{"2", 0}, {"b", 1}, {"1", 0}}},
       {0, 1, 0}},
      {"groups appended",
       {"1a", "2b3c"},
       {{{"1", 0}, {"a", 1}, {"", 0}, {"", 1}}, {{"2", 0}, {"b", 1}, {"3", 0}, {"c", 1}}},
       {0, 1, 0, 1}},
      {"a tie keeps the earlier term",
       {"a1b", "2c3", "4d"},
       {{{"a", 1}, {"1", 0}, {"b", 1}},
        {{"2", 0}, {"c", 1}, {"3", 0}},
        {{"", 1}, {"4", 0}, {"d", 1}}},
       {1, 0, 1}},
      {"an empty term",
       {"a1", "", "c3"},
       {{{"a", 1}, {"1", 0}}, {{"", 1}, {"", 0}}, {{"c", 1}, {"3", 0}}},
       {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Groups columns;
    EXPECT_EQ(c.rows, FormProbe::Aligned(c.terms, columns));
    std::vector<int> kinds;
    // Only the kinds are compared, as the column texts are always empty.
    for (const auto& column : columns) kinds.push_back(column.second);
    EXPECT_EQ(c.kinds, kinds);
  }
}

}  // namespace

}  // namespace orvine
