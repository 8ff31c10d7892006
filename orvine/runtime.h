// The small runtime layer under the Orvine form: what a windowed application platform would give
// the form, and nothing more. It supplies the load event's host (RunProgram), the application
// folder, free-format sequential input, checked 16-bit values and table indexes, character codes,
// number text conversions with the comma as decimal separator, run-time errors with numbers and
// messages, the error report and ending the run.
//
// A run-time error or the end of the run unwinds to RunProgram, which turns it into the exit
// status (and, for an error, one report line). The form itself never handles either.
#ifndef ORVINE_RUNTIME_H
#define ORVINE_RUNTIME_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

namespace orvine {
namespace runtime {

// Run-time error numbers.
enum ErrorNumber : int {
  kInvalidCall = 5,  // "invalid procedure call or argument"
  kOverflow = 6,     // "overflow"
  kSubscript = 9,    // "subscript out of range"
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kFileNotFound = 53,
  kPastEndOfFile = 62,
  kFileAccess = 75,
};

// The short message of an error number, e.g. "subscript out of range".
const char* ErrorMessage(int number);

// What a run-time error carries up to RunProgram. Only the runtime throws it.
struct RuntimeErrorSignal {
  int number;
};

// Raises run-time error `number`: the run ends with the error report unless a caller up the
// stack is the runtime's own top level.
[[noreturn]] void RuntimeError(int number);

// Ends the run at once, as a normal end (exit status 0).
[[noreturn]] void EndRun();

// Runs `body` as the whole program: returns 0 after a normal end, or writes
// "Orvine: run-time error N: message" and a line end to `err` and returns 1.
int RunProgram(const std::function<void()>& body, std::ostream& err);

// ---- Checked values -------------------------------------------------------------------------

// A whole number as a 16-bit signed value; outside -32768..32767 it is an overflow.
int16_t To16(long long value);
// A double rounded to the nearest whole number (a half to the even neighbour) as a 16-bit
// signed value; outside the range, or not finite, it is an overflow.
int16_t Round16(double value);
// A whole number as an unsigned byte; outside 0..255 it is an overflow.
uint8_t ToByte(long long value);
// a / b, with a zero divisor as run-time error 11.
double Divide(double a, double b);

// A fixed-size table indexed Lo..Hi; an index beyond the bounds is run-time error 9.
template <typename T, int Lo, int Hi>
class Table1 {
 public:
  T& operator()(long i) { return cells[Index(i)]; }
  const T& operator()(long i) const { return cells[Index(i)]; }

 private:
  static std::size_t Index(long i) {
    if (i < Lo || i > Hi) RuntimeError(kSubscript);
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, Hi - Lo + 1> cells{};
};

// A fixed-size table indexed (Lo1..Hi1, Lo2..Hi2), checked like Table1.
template <typename T, int Lo1, int Hi1, int Lo2, int Hi2>
class Table2 {
 public:
  T& operator()(long i, long j) { return cells[Index(i, j)]; }
  const T& operator()(long i, long j) const { return cells[Index(i, j)]; }

 private:
  static std::size_t Index(long i, long j) {
    if (i < Lo1 || i > Hi1 || j < Lo2 || j > Hi2) RuntimeError(kSubscript);
    return static_cast<std::size_t>(i - Lo1) * (Hi2 - Lo2 + 1) + static_cast<std::size_t>(j - Lo2);
  }
  std::array<T, static_cast<std::size_t>(Hi1 - Lo1 + 1) * (Hi2 - Lo2 + 1)> cells{};
};

// ---- Characters and texts -------------------------------------------------------------------

// The code 0..255 of the first character of `text`; an empty text is run-time error 5.
int Asc(const std::string& text);
// The one-character text of `code`; a code outside 0..255 is run-time error 5.
std::string Chr(long code);
// The character of `text` at 1-based `position`, or "" beyond its end (position >= 1).
std::string Mid1(const std::string& text, long position);
// `text` from 1-based `position` to its end ("" beyond the end); position < 1 is error 5.
std::string MidFrom(const std::string& text, long position);
// The first `count` characters of `text` (all when shorter); a negative count is error 5.
std::string Left(const std::string& text, long count);
// The last `count` characters of `text` (all when shorter); a negative count is error 5.
std::string Right(const std::string& text, long count);
// The 1-based position of the first `what` in `text`; 0 when absent or `text` is empty.
long InStr(const std::string& text, const std::string& what);

// ---- Numbers as text, the comma as decimal separator, whatever the machine's locale ---------

// Reads `text` as a number: blanks around it, an optional sign, digits with an optional
// comma and fraction digits. Returns false when the text is not such a number.
bool TryTextToNumber(const std::string& text, double& value);
// As TryTextToNumber, but a text that is not a number is run-time error 13.
double TextToNumber(const std::string& text);
// The text of `value`: fixed, up to 15 significant digits, a minus sign in front of negative
// values, the comma before a fraction, no blank. A value that is not finite is an overflow.
std::string NumberToText(double value);

// ---- Files ----------------------------------------------------------------------------------

// Where the form's files live: the disk, or memory for in-process runs.
class FileStore {
 public:
  virtual ~FileStore();
  // The whole file; a file that cannot be opened is run-time error 53.
  virtual std::string ReadAll(const std::string& path) = 0;
  // Creates or replaces the file with `bytes` as one step: an existing file is never left
  // half-written. A file that cannot be written is run-time error 75.
  virtual void WriteAll(const std::string& path, const std::string& bytes) = 0;
};

class DiskFiles : public FileStore {
 public:
  std::string ReadAll(const std::string& path) override;
  void WriteAll(const std::string& path, const std::string& bytes) override;
};

class MemoryFiles : public FileStore {
 public:
  std::string ReadAll(const std::string& path) override;
  void WriteAll(const std::string& path, const std::string& bytes) override;
  std::map<std::string, std::string> files;
};

// Free-format sequential input over the text of a file.
// - Line ends are LF, CR LF or a lone CR.
// - A number field skips blanks (spaces and tabs) and line ends in front of it and ends at a
//   blank, a comma or a line end; blanks after it are skipped, then one comma or one line end
//   is taken as its end. It must be an optionally signed whole number that fits 16 bits (else
//   error 13, or 6 when it does not fit).
// - A text field skips leading blanks and ends at a comma or a line end, which is taken; blanks
//   at its end are dropped. An empty line is one empty field.
// - A text field that starts with a double quote runs to the next double quote and keeps
//   everything between them (commas, blanks); whatever follows the closing quote up to the next
//   comma or line end is dropped. Without a closing quote the field runs to the line end.
// - Reading a field when nothing is left is error 62.
class SequentialInput {
 public:
  explicit SequentialInput(std::string text);
  int16_t InputInteger();
  std::string InputText();

 private:
  bool AtLineEnd() const;
  void TakeLineEnd();
  void SkipBlanks();
  std::string data;
  std::size_t pos = 0;
};

// ---- The platform -----------------------------------------------------------------------------

// The separator between a folder and a name.
extern const char kPathSeparator[];
// The folder that holds the running executable, without a trailing separator. `argv0` is
// used only where the system cannot say where the executable is.
std::string ApplicationFolder(const char* argv0);

}  // namespace runtime
}  // namespace orvine

#endif  // ORVINE_RUNTIME_H
