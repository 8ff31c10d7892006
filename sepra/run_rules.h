// sepra's rules for one run position: the cascade that fits them to the position's runs, and
// the parts of answers they make.
#ifndef SEPRA_RUN_RULES_H
#define SEPRA_RUN_RULES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sepra {

// How one run position continues, as chosen by its cascade of rules.
struct RunRule {
  enum class Kind { kNone, kValue, kColumnCycle, kFirstChar, kCarryOver };
  Kind kind = Kind::kNone;
  bool letters = false;    // one character per column; digit runs give decimal texts
  std::string cells;       // column cycle: the given runs one after another
  std::size_t width = 0;   // column cycle: the length of every run
  int32_t period = 0;      // column cycle
  int32_t start = 0;       // value step: V(last); first-character step: its first code
  int32_t step = 0;        // value step d, first-character step f, carry-over step e
  int32_t inner = 0;       // the step s between neighbouring columns
  int32_t cur = 0;         // carry-over step: the last column produced so far
  int64_t length = 0;      // growing runs: the length of the last given run
  int64_t lengthStep = 0;  // growing runs: dl
  const char* why = "";    // kNone: which step of the cascade did not fit, in words
};

// The runs of one run position, taken term by term. Keeps what the cascade of rules needs and
// no more: the value step is followed as the runs come, and the runs' characters are kept only
// while their lengths step evenly (no other rule can fit once they do not).
class RunColumn {
 public:
  explicit RunColumn(bool letters) : letters_(letters) {}

  // REQUIRES: run is non-empty and all of this column's class.
  void Add(std::string_view run);

  // The rule that the cascade chooses for the runs added; the column is empty afterwards.
  RunRule Fit();

 private:
  bool letters_;
  int64_t count_ = 0;
  bool valueFits_ = true;  // every value fits in 32 bits and they step by valueStep_
  int32_t lastValue_ = 0;
  int32_t valueStep_ = 0;
  bool lengthFits_ = true;  // the lengths step by lengthStep_
  int64_t firstLength_ = 0;
  int64_t lastLength_ = 0;
  int64_t lengthStep_ = 0;
  std::string cells_;  // the runs one after another, while lengthFits_
};

// The cascades, for the g-th runs of all given terms (every run non-empty, all of one class).
RunRule FitDigitRule(const std::vector<std::string>& runs);
RunRule FitLetterRule(const std::vector<std::string>& runs);

// The column cycle's period for n = cells.size() / width runs of width characters each, laid
// one after another: the smallest p from 1 to n div 2 with which, in every residue class of
// term indices modulo p and in every column, the codes step by a constant (the first step of
// a class within signed 8 bits for letters); 0 when there is none. Time linear in cells.
int32_t FindPeriod(const std::string& cells, std::size_t width, bool letters);

// Appends to answer what rule gives for answer j (0-based: term N + j).
// REQUIRES: called for j = 0, 1, 2, ... in order (the carry-over step carries on from the
// previous answer). Returns false, leaving answer partly appended, as soon as answer holds
// more than limit characters. With wrapped, sets *wrapped when a value of the part wrapped
// around (a number beyond 32 bits, a letter's code beyond a byte); the part is the same.
bool AppendPart(RunRule& rule, int64_t j, std::string& answer, std::size_t limit,
                bool* wrapped = nullptr);

// The column cycle's step for residue class r (0 <= r < period) in column c, the same for every
// term of the class: how much that column's code changes from one period to the next.
// REQUIRES: rule.kind is kColumnCycle.
int32_t CycleStep(const RunRule& rule, int32_t r, std::size_t c);
// The number of columns of every run that the column cycle continues.
std::size_t CycleWidth(const RunRule& rule);

}  // namespace sepra

#endif  // SEPRA_RUN_RULES_H
