// sepra continues a sequence puzzle. It reads the task file "sepra.luk" from the current
// directory, cuts every term into runs of digits and runs of letters, continues each run
// position with a fixed cascade of rules and writes the answer file "sepra.kir". It prints
// nothing. These declarations let the tests call each piece on its own.
#ifndef SEPRA_SEPRA_H
#define SEPRA_SEPRA_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// 0 when c is one of the digits "0" to "9", 1 for every other character: every non-digit
// (space, minus sign, punctuation, bytes of 128 and above) counts as a letter.
int KirjainVaiNumero(const char& c);

// Moves pos to the end of the run that starts there: over digits when flag is not 0, over
// letters when flag is 0. A position on a character of the other class, or at the end of the
// text, is not moved.
void EtsiSeuraava(const std::string& text, std::size_t& pos, int flag);

// The value 0 to 9 of a digit.
int32_t CharToNum(char c);

// The signed 32-bit number that text begins with: leading white space is skipped, then an
// optional sign and decimal digits (leading zeros allowed). A text without a number gives 0;
// a number beyond the 32-bit range gives the nearest limit.
int32_t StrToNum(std::string text);

// The decimal text of number: a minus sign when negative, no leading zeros.
std::string NumToStr(int32_t number);

// What a task file holds for sepra.
struct Task {
  int32_t n = 0;                   // given terms, as the header says
  int32_t m = 0;                   // wanted terms
  std::vector<std::string> terms;  // the term lines read; fewer than n when the file ends early
};

// Reads a task file from a stream opened in binary mode, a block at a time: the header when it
// is made, then one term line per NextTerm. A carriage return before a line feed is read as
// part of the line end. Never fails: what is missing is left empty or 0; a stream that cannot
// be read is left bad().
class TaskReader {
 public:
  explicit TaskReader(std::istream& in);

  int32_t n() const { return n_; }
  int32_t m() const { return m_; }

  // The next term line, whole however long, without its line end; term stays valid until the
  // next call. False after n terms or at the end of the file.
  bool NextTerm(std::string_view& term);

  // Moves the stream back to just after what has been taken from it (the block read ahead is
  // given back), where the stream can seek.
  void GiveBackUnread();

 private:
  int Get();    // the next byte (0 to 255), a CR LF pair as one line feed, or EOF
  bool Fill();  // reads the next block; false at the end of the stream

  std::istream& in_;
  std::string block_;
  std::size_t pos_ = 0;
  std::string spill_;  // a line that runs past the end of the block
  int32_t n_ = 0;
  int32_t m_ = 0;
  int32_t taken_ = 0;  // term lines handed out
};

// Reads a whole task and leaves the stream just after the given terms, where it can seek.
Task ReadTask(std::istream& in);

// One character per run of term, in order: "i" for a digit run, "s" for a letter run.
std::string TermShape(const std::string& term);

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

// The answer file is kept to 8 MiB of text. A task that wants more (a huge M, or runs that
// grow without end) gets as many whole answers as fit, each exactly as it would be without the
// bound, and the rest is left out: the puzzles are a few short terms, and a mistyped M must not
// fill the memory or the disk.
constexpr std::size_t kMaxAnswerBytes = std::size_t{8} << 20;

// The text of the answer file for n given terms and m wanted ones: every answer followed by
// "\n". terms may hold fewer than n terms; the missing ones are empty. n below 1 means no
// given term (every answer is empty) and m below 0 means no answer.
std::string SolveTask(int32_t n, int32_t m, const std::vector<std::string>& terms,
                      std::size_t maxBytes = kMaxAnswerBytes);

// A solved task with what decided it, for callers that report how sepra got its answers.
struct Solution {
  std::string text;            // the answer file: every answer followed by "\n"
  bool sameShape = true;       // false: every answer is the fixed "00"
  std::string shape;           // the first term's shape
  std::string otherShape;      // !sameShape: the shape of the first term that differs
  std::vector<RunRule> rules;  // one per run position of shape, in order
  int64_t answers = 0;         // whole answers in text
  bool cut = false;            // answers left out to keep text within the bound
  bool wrapped = false;        // a value of an answer in text wrapped around (rules kept only)
};

// SolveTask, keeping the rules and the shapes it went by.
Solution SolveTaskFully(int32_t n, int32_t m, const std::vector<std::string>& terms,
                        std::size_t maxBytes = kMaxAnswerBytes);

// Solves a task from its terms taken one at a time. Terms of fewer runs than there are terms
// are not kept: memory grows with the runs that a rule may still need. Wide terms (more runs
// than terms, up to millions of runs) are kept whole and cut into run positions at the end,
// since a column per run position takes many times the term's size.
class TaskSolver {
 public:
  // n as the header gives it; below 1 means no given term.
  explicit TaskSolver(int32_t n) : given_(n > 0 ? n : 0) {}

  // The next given term, in order; terms beyond n are not used.
  void AddTerm(std::string_view term);

  // The answers for m wanted terms, kept within maxBytes. Without keepRules the solution's
  // rules stay empty and the rules are held packed meanwhile (a few bytes per run position
  // instead of a RunRule each); the text is the same.
  Solution Finish(int32_t m, std::size_t maxBytes = kMaxAnswerBytes, bool keepRules = true);

 private:
  int64_t given_;
  int64_t present_ = 0;
  bool sameShape_ = true;
  bool wide_ = false;       // the terms are kept whole
  std::string shape_;       // the first term's
  std::string otherShape_;  // the first that differs
  std::vector<RunColumn> columns_;
  std::vector<std::string> terms_;  // wide_: the given terms so far
};

// Writes the answer text to path as a text file. False when it cannot be created or written.
bool WriteAnswer(const std::string& path, const std::string& text);

// The whole program, called by main and by tests in-process (the arguments are ignored).
// Exit status 0 after writing the answer file, 1 when "sepra.luk" cannot be opened (no answer
// file), 2 when "sepra.kir" cannot be written.
int SepraMain(int argc, char** argv);

#endif  // SEPRA_SEPRA_H
