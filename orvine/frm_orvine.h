// frmOrvine: the one form of Orvine, a never-shown form whose load event reads Orvine.luk from
// the application folder, continues the sequence and writes Orvine.kir beside it.
//
// Every term is split into groups (runs of characters with codes below 58, and runs of all other
// characters); the groups are lined up into columns, and each column is continued by a fixed
// cascade of rules: a repeating column, number rules, equal-length character rules, growing and
// shrinking groups, palindromes, a length period and segments.
//
// The task's groups are form-level; each column's rules work on a ColumnWork of their own. All
// tables have fixed sizes whose bounds are the program's limits (at most 10 given and wanted
// terms, 10 groups per term, 20 characters in a group that reaches the character rules); integers
// are 16-bit with overflow checking. Crossing a limit is a run-time error that ends the run with
// the runtime's error report and no answer file.
#ifndef ORVINE_FRM_ORVINE_H
#define ORVINE_FRM_ORVINE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/engine_result.h"
#include "orvine_rule.h"
#include "runtime.h"

namespace orvine {

// "frm" marks a window form of the program: frmOrvine is its one form, Orvine's main window.
class frmOrvine {
 public:
  // `appFolder` is the application folder (no trailing separator); `files` is where the task
  // and answer files are read and written.
  frmOrvine(std::string appFolder, runtime::FileStore& files);
  frmOrvine(const frmOrvine&) = delete;  // one form per run, holding the whole run's state
  frmOrvine& operator=(const frmOrvine&) = delete;

  // The load event: calls alku. Does not return normally: the run ends from ratko, or with a
  // run-time error. Call it under runtime::RunProgram.
  void Form_Load();
  // Reads the task file, groups every given term (ryhm), then calls ratko.
  void alku();
  // Groups termText into row termIndex of the group tables.
  void ryhm();
  // Aligns the groups into columns, solves each column, writes the answer file, ends the run.
  void ratko();

  // How the wanted groups of one column were continued: the rule as data (orvine_rule.h).
  // `fallback` when no rule fitted the column, or a position of it, and the wanted groups
  // hold what is written then (empty groups, or a character kept from the last given term).
  struct ColumnRule {
    engine::Rule node;
    bool fallback = false;
  };
  // After a run that reached the answer: one entry per column, checked against the column's
  // given groups (CheckColumn: part, cost, spare and words filled).
  std::vector<ColumnRule> ColumnRules() const;

  // Makes the run look at `deadline` before each column: once it has passed, the run ends
  // normally at once, without an answer file, and Stopped() is true. The program never sets
  // one. The deadline must outlive the run.
  void StopAt(const engine::Deadline& deadline) { this->deadline = &deadline; }
  // After a run: whether the deadline stopped it, and how far it got.
  bool Stopped() const { return stopped; }
  int ColumnsSolved() const { return columnsSolved; }
  int ColumnCount() const { return maxLastGroup + 1; }

 private:
  friend class FormProbe;  // tests look at the group tables

  using Text = std::string;
  template <typename T, int Lo, int Hi>
  using Table1 = runtime::Table1<T, Lo, Hi>;
  template <typename T, int Lo1, int Hi1, int Lo2, int Hi2>
  using Table2 = runtime::Table2<T, Lo1, Hi1, Lo2, Hi2>;

  // The wanted groups of the current column, kept so that a rule that gives up part-way can
  // leave them as they were before it started.
  struct WantedGroups {
    std::vector<Text> texts;
    std::vector<int16_t> lengths;
  };
  WantedGroups SaveWanted();
  void RestoreWanted(const WantedGroups& saved);

  // The side of a group where characters enter or are added.
  enum class Side { Front, Back };

  // Before the columns are solved: the longest term, and every term's groups lined up with it.
  void FindLongestTerm();
  void AlignGroups();

  // What the rules of one column work on, made afresh for each column and handed from rule to
  // rule: the codes of the column's groups by position (1..20) and term (0..9), with the
  // given terms' codes filled in before the cascade starts and the wanted terms' written by the
  // rule being tried; the steps a rule finds between codes; and, for groups that grow or
  // shrink, the length change from each term to the next and their common step. The tables'
  // bounds are the program's limits: crossing one is a run-time error.
  struct ColumnWork {
    Table2<int16_t, 1, 20, 0, 9> code;
    Table2<int16_t, 1, 20, 0, 9> step;
    Table1<int16_t, 0, 8> lengthDiff;
    int16_t lengthStep = 0;
  };
  // The number rules' differences from each term to the next, and their change.
  struct NumberSteps {
    Table1<int16_t, 0, 9> diff;
    int16_t secondDiff = 0;
  };
  // The gaps between changes of the segment rule and their growth: the only values that go
  // from one column to the next, since the scan of a column's first terms compares their gaps
  // with those the last scan left.
  struct SegmentGaps {
    Table1<int16_t, 0, 8> gapList;
    int16_t gapGrowth = 0;
  };
  // What the segment rule's scan of the given terms found, for making the wanted terms.
  struct SegmentScan {
    Table2<int16_t, 0, 19, 0, 9> changePos;  // where change c of term t is, by c and t
    Table1<int16_t, 0, 9> segmentCount;      // runs of one character in each term
    Table1<int16_t, 0, 8> stepGrowth;        // how each term's change steps grow
    bool firstPosKnown = false;              // firstPosStep was found
    bool gapGrowthKnown = false;             // the gaps' growth was found in this column
    int changesOfLast = 0;                   // changes found in the last given term
    int growthOfLast = 0;                    // step growth within the last given term
    int16_t firstPosStep = 0;                // the step of the first change's place
    int16_t firstCodeStep = 0;               // the step of the first character
    int16_t segmentStep = 0;                 // the step of the number of runs
    int16_t secondDiff = 0;                  // the change of the length change
  };

  // The column cascade for column groupIndex (after the repeating-column rule).
  void SolveColumn();
  // Number columns.
  bool NumberRules();
  bool FirstDifferences(NumberSteps& n);
  bool ConstantDifference(const NumberSteps& n);
  bool ConstantSecondDifference(NumberSteps& n);
  bool ConstantRatio();
  bool RecurringDifference(NumberSteps& n);
  // Columns whose groups keep their length: each position, then the whole group.
  void EqualLengthRules(ColumnWork& w);
  bool PositionSteps(ColumnWork& w, int p, std::string& steps);
  bool GroupRules(ColumnWork& w, int length);
  bool ShiftRule(int by, Side enters, int length);
  bool DiagonalRight(ColumnWork& w, int length);
  bool DiagonalLeft(ColumnWork& w, int length);
  // Columns whose groups grow or shrink by a constant step.
  bool LengthRules(ColumnWork& w);
  bool GrowingRules(ColumnWork& w);
  bool GrowAtOneEnd(ColumnWork& w, Side end);
  bool DoubledHalves(ColumnWork& w, bool halvesEqual);
  bool GrowAtBothEnds(ColumnWork& w);
  bool GrowEveryPosition(ColumnWork& w);
  bool ShrinkingRules(ColumnWork& w);
  bool CutAtEnd(int m);
  void CutAtFront(int m);
  bool ShrinkEveryPosition(ColumnWork& w, int m);
  // The last resorts of growing and shrinking columns.
  bool LastResorts(ColumnWork& w, bool fromPalindrome);
  bool PalindromeRule(ColumnWork& w);
  bool LengthPeriodRule(ColumnWork& w);
  bool SegmentRule(ColumnWork& w, SegmentGaps& gaps);
  bool ScanSegments(ColumnWork& w, SegmentGaps& gaps, int t, SegmentScan& scan);
  bool ContinueSegments(ColumnWork& w, SegmentGaps& gaps, int t, SegmentScan& scan);
  [[noreturn]] void WriteAnswer();

  // Helpers over the current column (groupIndex).
  Text& G(int t);
  int16_t L(int t);
  bool V(int t, double& value);          // the group read as a number
  bool InRange(long code);               // the range check of the character rules
  bool Writable(long code);              // a code that may stand in an answer: 1..255
  bool FirstCode(int t, int& code);      // code of the first character of G(t)
  bool LastCode(int t, int& code);       // code of the last character of G(t)
  bool CodeAt(int t, int k, int& code);  // code of character k of G(t), from the end if k < 0
  // Records the rule that continued the current column (a later rule that fits replaces it).
  void Note(ColumnFamily family, ColumnParams params, bool fallback = false);

  std::string appFolder;
  runtime::FileStore& files;

  // Task and groups.
  int16_t termCount = 0;
  int16_t wantedCount = 0;
  int16_t termIndex = 0;
  Text termText;  // the term being grouped
  int16_t groupIndex = 0;
  Table2<Text, 0, 9, 0, 9> groupText;
  Table2<int16_t, 0, 9, 0, 9> groupLength;
  Table2<uint8_t, 0, 9, 0, 9> groupKind;
  Table1<uint8_t, 0, 9> lastGroup;

  // The solver's view of the aligned groups.
  uint8_t maxLastGroup = 0;
  int16_t longestTerm = 0;
  Table1<uint8_t, 0, 9> columnKind;
  SegmentGaps segmentGaps;  // kept from column to column, see SegmentGaps

  std::array<ColumnRule, 10> columnRules;

  const engine::Deadline* deadline = nullptr;
  bool stopped = false;
  int columnsSolved = 0;
};

// The text of a task file in the common layout: "N M", then one term per line.
std::string OrvineTaskText(const std::vector<std::string>& terms, int wanted);

}  // namespace orvine

#endif  // ORVINE_FRM_ORVINE_H
