#include "runtime.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <utility>

#include "common/answer_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

namespace orvine {
namespace runtime {

namespace {

// How the runtime ends a run normally; caught only by RunProgram.
struct EndSignal {};

}  // namespace

const char* ErrorMessage(int number) {
  switch (number) {
    case kInvalidCall:
      return "invalid procedure call or argument";
    case kOverflow:
      return "overflow";
    case kSubscript:
      return "subscript out of range";
    case kDivisionByZero:
      return "division by zero";
    case kTypeMismatch:
      return "type mismatch";
    case kFileNotFound:
      return "file not found";
    case kPastEndOfFile:
      return "input past end of file";
    case kFileAccess:
      return "path/file access error";
    default:
      return "application-defined or object-defined error";
  }
}

void RuntimeError(int number) { throw RuntimeErrorSignal{number}; }

void EndRun() { throw EndSignal{}; }

int RunProgram(const std::function<void()>& body, std::ostream& err) {
  try {
    body();
  } catch (const EndSignal&) {
    return 0;
  } catch (const RuntimeErrorSignal& e) {
    err << "Orvine: run-time error " << e.number << ": " << ErrorMessage(e.number) << "\n";
    err.flush();
    return 1;
  }
  return 0;
}

// ---- Checked values -------------------------------------------------------------------------

int16_t To16(long long value) {
  if (value < INT16_MIN || value > INT16_MAX) RuntimeError(kOverflow);
  return static_cast<int16_t>(value);
}

int16_t Round16(double value) {
  if (!std::isfinite(value) || value < -32768.5 || value > 32767.5) RuntimeError(kOverflow);
  double whole = std::floor(value);
  const double rest = value - whole;
  // Halves go to the even neighbour.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return To16(static_cast<long long>(whole));
}

uint8_t ToByte(long long value) {
  if (value < 0 || value > 255) RuntimeError(kOverflow);
  return static_cast<uint8_t>(value);
}

double Divide(double a, double b) {
  if (b == 0.0) RuntimeError(kDivisionByZero);
  return a / b;
}

// ---- Characters and texts -------------------------------------------------------------------

int Asc(const std::string& text) {
  if (text.empty()) RuntimeError(kInvalidCall);
  return static_cast<unsigned char>(text[0]);
}

std::string Chr(long code) {
  if (code < 0 || code > 255) RuntimeError(kInvalidCall);
  return std::string(1, static_cast<char>(static_cast<unsigned char>(code)));
}

std::string Mid1(const std::string& text, long position) {
  if (position < 1) RuntimeError(kInvalidCall);
  if (static_cast<std::size_t>(position) > text.size()) return "";
  return text.substr(static_cast<std::size_t>(position - 1), 1);
}

std::string MidFrom(const std::string& text, long position) {
  if (position < 1) RuntimeError(kInvalidCall);
  if (static_cast<std::size_t>(position) > text.size()) return "";
  return text.substr(static_cast<std::size_t>(position - 1));
}

std::string Left(const std::string& text, long count) {
  if (count < 0) RuntimeError(kInvalidCall);
  return text.substr(0, static_cast<std::size_t>(count));
}

std::string Right(const std::string& text, long count) {
  if (count < 0) RuntimeError(kInvalidCall);
  const std::size_t n = static_cast<std::size_t>(count);
  return n >= text.size() ? text : text.substr(text.size() - n);
}

long InStr(const std::string& text, const std::string& what) {
  if (text.empty()) return 0;
  const std::size_t at = text.find(what);
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// ---- Numbers as text ------------------------------------------------------------------------

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool TryTextToNumber(const std::string& text, double& value) {
  std::size_t i = 0;
  std::size_t end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  // Built as "C" number text for std::from_chars, which no locale touches.
  std::string plain;
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool digits = false;
  while (i < end && IsDigit(text[i])) {
    plain += text[i++];
    digits = true;
  }
  if (i < end && text[i] == ',') {
    plain += '.';
    ++i;
    while (i < end && IsDigit(text[i])) {
      plain += text[i++];
      digits = true;
    }
  }
  if (!digits || i != end) return false;
  double parsed = 0.0;
#if defined(__cpp_lib_to_chars)
  const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  if (result.ec != std::errc() || result.ptr != plain.data() + plain.size()) return false;
#else
  // Standard libraries without from_chars for double (the WebAssembly build): strtod reads the
  // same text alike, since its C library has no locale with another decimal point. Both round
  // to nearest; an out-of-range value is rejected by both.
  char* stop = nullptr;
  errno = 0;
  parsed = std::strtod(plain.c_str(), &stop);
  if (errno == ERANGE || stop != plain.c_str() + plain.size()) return false;
#endif
  value = parsed;
  return true;
}

double TextToNumber(const std::string& text) {
  double value = 0.0;
  if (!TryTextToNumber(text, value)) RuntimeError(kTypeMismatch);
  return value;
}

std::string NumberToText(double value) {
  if (!std::isfinite(value)) RuntimeError(kOverflow);
  if (value == 0.0) return "0";
  // Fifteen significant digits in scientific form; only digits and the exponent are taken
  // from it, so the machine's decimal point does not matter.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  std::string digits;
  int exponent = 0;
  bool negative = false;
  const char* p = buffer;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
    if (IsDigit(*p)) digits += *p;
  }
  if (*p == 'e' || *p == 'E') exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (digits == "0") return "0";
  // digits = d1 d2 d3 ..., value = 0.d1d2d3... * 10^(exponent + 1)
  const long point = exponent + 1;  // digits before the decimal separator
  std::string whole;
  std::string fraction;
  if (point <= 0) {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    whole = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(point));
    fraction = digits.substr(static_cast<std::size_t>(point));
  }
  std::string text = negative ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "," + fraction;
  return text;
}

// ---- Files ----------------------------------------------------------------------------------

FileStore::~FileStore() = default;

// Reads in large blocks into one string sized from the file's length where it has one, so a
// big task file costs one copy of it in memory and time in proportion to its size. A folder
// opens on some systems but cannot be read as a file: a file access error, not an empty file.
std::string DiskFiles::ReadAll(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) RuntimeError(kFileAccess);
  std::ifstream in(path, std::ios::binary);
  if (!in) RuntimeError(kFileNotFound);
  constexpr std::size_t kBlock = 1 << 16;
  std::string content;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) content.reserve(static_cast<std::size_t>(size) + kBlock);
  in.clear();
  std::size_t used = 0;
  while (in) {
    content.resize(used + kBlock);
    in.read(&content[used], static_cast<std::streamsize>(kBlock));
    used += static_cast<std::size_t>(in.gcount());
  }
  if (in.bad()) RuntimeError(kFileAccess);
  content.resize(used);
  return content;
}

std::string MemoryFiles::ReadAll(const std::string& path) {
  const auto found = files.find(path);
  if (found == files.end()) RuntimeError(kFileNotFound);
  return found->second;
}

void MemoryFiles::WriteAll(const std::string& path, const std::string& bytes) {
  files[path] = bytes;
}

// ---- Sequential input -----------------------------------------------------------------------

SequentialInput::SequentialInput(std::string text) : data(std::move(text)) {}

bool SequentialInput::AtLineEnd() const {
  return pos < data.size() && (data[pos] == '\n' || data[pos] == '\r');
}

void SequentialInput::TakeLineEnd() {
  if (pos < data.size() && data[pos] == '\r') {
    ++pos;
    if (pos < data.size() && data[pos] == '\n') ++pos;
  } else if (pos < data.size() && data[pos] == '\n') {
    ++pos;
  }
}

void SequentialInput::SkipBlanks() {
  while (pos < data.size() && IsBlank(data[pos])) ++pos;
}

int16_t SequentialInput::InputInteger() {
  while (pos < data.size() && (IsBlank(data[pos]) || AtLineEnd())) ++pos;
  if (pos >= data.size()) RuntimeError(kPastEndOfFile);
  const std::size_t from = pos;
  while (pos < data.size() && !IsBlank(data[pos]) && data[pos] != ',' && !AtLineEnd()) ++pos;
  const std::string field = data.substr(from, pos - from);
  SkipBlanks();
  if (pos < data.size() && data[pos] == ',') {
    ++pos;
  } else {
    TakeLineEnd();
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  if (i == field.size()) RuntimeError(kTypeMismatch);
  long long value = 0;
  for (; i < field.size(); ++i) {
    if (!IsDigit(field[i])) RuntimeError(kTypeMismatch);
    value = value * 10 + (field[i] - '0');
    if (value > 100000) value = 100000;  // already beyond 16 bits; keeps the sum small
  }
  return To16(negative ? -value : value);
}

std::string SequentialInput::InputText() {
  if (pos >= data.size()) RuntimeError(kPastEndOfFile);
  SkipBlanks();
  std::string field;
  if (pos < data.size() && data[pos] == '"') {
    const std::size_t from = ++pos;
    while (pos < data.size() && data[pos] != '"' && !AtLineEnd()) ++pos;
    field = data.substr(from, pos - from);
    if (pos < data.size() && data[pos] == '"') ++pos;
    while (pos < data.size() && data[pos] != ',' && !AtLineEnd()) ++pos;
  } else {
    const std::size_t from = pos;
    while (pos < data.size() && data[pos] != ',' && !AtLineEnd()) ++pos;
    std::size_t to = pos;
    while (to > from && IsBlank(data[to - 1])) --to;
    field = data.substr(from, to - from);
  }
  if (pos < data.size() && data[pos] == ',') {
    ++pos;
  } else {
    TakeLineEnd();
  }
  return field;
}

// ---- The platform: the only code that differs between systems ---------------------------------

#ifdef _WIN32

const char kPathSeparator[] = "\\";

std::string ApplicationFolder(const char* argv0) {
  char buffer[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
  std::string path = (length > 0 && length < MAX_PATH) ? std::string(buffer, length)
                                                       : std::string(argv0 ? argv0 : "");
  const std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? "." : path.substr(0, cut);
}

#else

const char kPathSeparator[] = "/";

std::string ApplicationFolder(const char* argv0) {
  std::string path;
  char buffer[PATH_MAX + 1];
  const ssize_t length = readlink("/proc/self/exe", buffer, PATH_MAX);
  if (length > 0) {
    path.assign(buffer, static_cast<std::size_t>(length));
  } else if (argv0 != nullptr) {
    char* resolved = realpath(argv0, nullptr);
    path = resolved ? resolved : argv0;
    std::free(resolved);
  }
  const std::size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "" : path.substr(0, cut);  // "" + "/" + name for the root folder
}

#endif

// The file is replaced whole or not at all: a failed run never leaves a partial answer file,
// and an old one stays as it was. The bytes already hold their line ends.
void DiskFiles::WriteAll(const std::string& path, const std::string& bytes) {
  if (!answerfile::WriteAnswerFile(path, bytes, answerfile::LineEnds::kAsGiven)) {
    RuntimeError(kFileAccess);
  }
}

}  // namespace runtime
}  // namespace orvine
