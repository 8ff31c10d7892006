// sepra's reading of text: a term's runs of digits and letters, numbers in and out, and the task
// file read a block at a time.
#ifndef SEPRA_TASK_READER_H
#define SEPRA_TASK_READER_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace sepra {

// Whether c is one of the digits "0" to "9".
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

// Parses the number text begins with, as StrToNum does; false when it lies beyond 32 bits
// (value is then the nearest limit).
bool ParseNumber(std::string_view text, int32_t& value);

// One character per run of term, in order: "i" for a digit run, "s" for a letter run.
std::string TermShape(const std::string& term);

}  // namespace sepra

#endif  // SEPRA_TASK_READER_H
