// frmOrvine: the one form of Orvine, a never-shown form whose load event reads Orvine.luk from
// the application folder, continues the sequence and writes Orvine.kir beside it.
//
// Every term is split into groups (runs of characters with codes below 58, and runs of all other
// characters); the groups are lined up into columns, and each column is continued by a fixed
// cascade of rules: a repeating column, number rules, equal-length character rules, growing and
// shrinking groups, palindromes, a length period and segments.
//
// All state is form-level, in fixed-size tables whose bounds are the program's limits (at most
// 10 given and wanted terms, 10 groups per term, 20 characters in a group that reaches the
// character rules); integers are 16-bit with overflow checking. Crossing a limit is a run-time
// error that ends the run with the runtime's error report and no answer file.
#ifndef ORVINE_FRM_ORVINE_H
#define ORVINE_FRM_ORVINE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/engine_result.h"
#include "orvine_rule.h"
#include "runtime.h"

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

  // The column cascade for column groupIndex (after the repeating-column rule).
  void SolveColumn();
  // Number columns.
  bool NumberRules();
  bool FirstDifferences();
  bool ConstantDifference();
  bool ConstantSecondDifference();
  bool ConstantRatio();
  bool RecurringDifference();
  // Columns whose groups keep their length: each position, then the whole group.
  void EqualLengthRules();
  bool PositionSteps(int p, std::string& steps);
  bool GroupRules(int length);
  bool ShiftRule(int by, Side enters, int length);
  bool DiagonalRight(int length);
  bool DiagonalLeft(int length);
  // Columns whose groups grow or shrink by a constant step.
  bool LengthRules();
  bool GrowingRules();
  bool GrowAtOneEnd(Side end);
  bool DoubledHalves(bool halvesEqual);
  bool GrowAtBothEnds();
  bool GrowEveryPosition();
  bool ShrinkingRules();
  bool CutAtEnd(int m);
  void CutAtFront(int m);
  bool ShrinkEveryPosition(int m);
  // The last resorts of growing and shrinking columns.
  bool LastResorts(bool fromPalindrome);
  bool PalindromeRule();
  bool LengthPeriodRule();
  bool SegmentRule();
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

  // Working state of the solver, kept from column to column.
  uint8_t maxLastGroup = 0;
  int16_t longestTerm = 0;
  Table1<uint8_t, 0, 9> columnKind;
  Table2<int16_t, 1, 20, 0, 9> codeTable;
  Table2<int16_t, 1, 20, 0, 9> diffTable;
  Table1<int16_t, 0, 9> numberDiff;
  int16_t secondDiff = 0;
  double ratio = 0.0;
  Table1<int16_t, 0, 8> lengthDiff;
  int16_t lengthStep = 0;
  uint8_t lengthsDiffer = 0;
  Table1<int16_t, 0, 9> lengthPeriod;

  // Working values of the segment rule.
  Table1<int16_t, 0, 9> segmentCount;
  Table2<int16_t, 0, 19, 0, 9> changePos;
  Table1<int16_t, 0, 8> gapList;
  Table1<int16_t, 0, 8> stepGrowth;
  int16_t gapGrowth = 0;
  int16_t firstPosStep = 0;
  int16_t firstCodeStep = 0;
  int16_t segmentStep = 0;

  std::array<ColumnRule, 10> columnRules;
};

// The text of a task file in the common layout: "N M", then one term per line.
std::string OrvineTaskText(const std::vector<std::string>& terms, int wanted);

#endif  // ORVINE_FRM_ORVINE_H
