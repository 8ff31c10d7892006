// sepra's reader: runs, numbers and the task file.
#include "task_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <istream>
#include <limits>

namespace sepra {

namespace {

bool IsDigitCode(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseNumber(std::string_view text, int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Stops growing just past the 32-bit range, so any number of digits is safe.
  const int64_t past = int64_t{std::numeric_limits<int32_t>::max()} + 2;
  int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = std::min(past, magnitude * 10 + (text[i] - '0'));
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  const int64_t low = std::numeric_limits<int32_t>::min();
  const int64_t high = std::numeric_limits<int32_t>::max();
  value = static_cast<int32_t>(std::clamp(signedValue, low, high));
  return signedValue >= low && signedValue <= high;
}

int KirjainVaiNumero(const char& c) { return IsDigit(c) ? 0 : 1; }

void EtsiSeuraava(const std::string& text, std::size_t& pos, int flag) {
  const int wanted = flag != 0 ? 0 : 1;  // the class KirjainVaiNumero gives for the run
  while (pos < text.size() && KirjainVaiNumero(text[pos]) == wanted) ++pos;
}

int32_t CharToNum(char c) { return StrToNum(std::string(1, c)); }

int32_t StrToNum(std::string text) {
  int32_t value = 0;
  ParseNumber(text, value);
  return value;
}

std::string NumToStr(int32_t number) { return std::to_string(number); }

namespace {
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
constexpr int kEof = std::char_traits<char>::eof();
}  // namespace

TaskReader::TaskReader(std::istream& in) : in_(in) {
  // The header, one character at a time: the digits of N, spaces (a tab does not count), the
  // digits of M. The character that ends M is dropped, so a well-formed header line ends there;
  // anything else on it is read as the first term line. At the end of the file each scan
  // simply stops, and a number without digits is 0.
  std::string nText;
  std::string mText;
  int c = Get();
  for (; IsDigitCode(c); c = Get()) nText += static_cast<char>(c);
  while (c == ' ') c = Get();
  for (; IsDigitCode(c); c = Get()) mText += static_cast<char>(c);
  n_ = StrToNum(nText);
  m_ = StrToNum(mText);
}

bool TaskReader::Fill() {
  if (!in_.good()) return false;
  block_.resize(kBlockBytes);
  in_.read(&block_[0], static_cast<std::streamsize>(block_.size()));
  block_.resize(static_cast<std::size_t>(in_.gcount()));
  pos_ = 0;
  return !block_.empty();
}

int TaskReader::Get() {
  if (pos_ == block_.size() && !Fill()) return kEof;
  int c = static_cast<unsigned char>(block_[pos_++]);
  if (c == '\r') {
    if (pos_ == block_.size() && !Fill()) return c;
    if (block_[pos_] == '\n') c = static_cast<unsigned char>(block_[pos_++]);
  }
  return c;
}

bool TaskReader::NextTerm(std::string_view& term) {
  term = std::string_view();
  if (taken_ >= n_) return false;
  if (pos_ == block_.size() && !Fill()) return false;
  ++taken_;
  // The line up to its line feed; a carriage return just before the line feed belongs to the
  // line end. A line within the block is handed out where it lies; one that runs past the
  // block's end is gathered in spill_.
  spill_.clear();
  for (;;) {
    const char* begin = block_.data() + pos_;
    const std::size_t left = block_.size() - pos_;
    const void* found = std::memchr(begin, '\n', left);
    if (found != nullptr) {
      const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
      pos_ += length + 1;
      if (spill_.empty()) {
        term = std::string_view(begin, length);
      } else {
        spill_.append(begin, length);
        term = spill_;
      }
      if (!term.empty() && term.back() == '\r') term.remove_suffix(1);
      return true;
    }
    spill_.append(begin, left);
    pos_ = block_.size();
    if (!Fill()) {  // the last line has no line feed
      term = spill_;
      return true;
    }
  }
}

void TaskReader::GiveBackUnread() {
  const std::size_t unread = block_.size() - pos_;
  block_.clear();
  pos_ = 0;
  if (unread == 0 || in_.bad()) return;
  in_.clear(in_.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
  in_.seekg(-static_cast<std::streamoff>(unread), std::ios::cur);
}

Task ReadTask(std::istream& in) {
  TaskReader reader(in);
  Task task;
  task.n = reader.n();
  task.m = reader.m();
  // Lines the file does not hold are not stored: a huge N with a short file costs nothing.
  std::string_view term;
  while (reader.NextTerm(term)) task.terms.emplace_back(term);
  reader.GiveBackUnread();
  return task;
}

std::string TermShape(const std::string& term) {
  std::string shape;
  std::size_t pos = 0;
  while (pos < term.size()) {
    const bool digit = KirjainVaiNumero(term[pos]) == 0;
    shape += digit ? 'i' : 's';
    EtsiSeuraava(term, pos, digit ? 1 : 0);
  }
  return shape;
}

}  // namespace sepra
