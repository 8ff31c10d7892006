/*
 * Reads puzzles from text, checks their limits and makes text fit to print. Free text goes through
 * ReadPuzzleText, which splits it with SplitTerms and has CheckPuzzle test the numbers. The task
 * form, a header with two counts and then one term per line, is recognised by KindOfText and read
 * by ParseTask, which applies the same limits to the header before it reads any term. Failures
 * come back as a one-line reason.
 */
#include "terms.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace nextterm {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

// Reads a whole line's worth of decimal digits as a non-negative count; false on anything else.
bool ReadCount(const std::string& text, size_t& pos, int64_t& value) {
  const size_t start = pos;
  value = 0;
  // The clamp at each digit keeps value at 10^12 or less, so the next multiplication by ten fits
  // in 64 bits however many digits follow. pos ends on the first character that is no digit, where
  // the caller goes on.
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // Saturates far beyond any limit, so that a huge count is "too large", not garbage.
    value = std::min<int64_t>(value * 10 + (text[pos] - '0'), 1000000000000LL);
    ++pos;
  }
  return pos > start;
}

// std::getline removes the line feed but leaves the carriage return of a Windows line end, which
// would otherwise become part of the term.
std::string StripLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number written with thousands separators in the right places, or none: "-12,345",
// "999". hasComma tells whether it had a separator.
bool IsGroupedNumber(const std::string& word, bool& hasComma) {
  // A minus counts as a sign only when something follows it; a lone "-" has no leading digits and
  // fails below.
  size_t pos = word.size() > 1 && word[0] == '-' ? 1 : 0;
  size_t lead = 0;
  while (pos < word.size() && IsDigit(word[pos])) ++pos, ++lead;
  if (lead < 1 || lead > 3) return false;  // 1000 beside 2,000 lacks its separator
  hasComma = false;
  while (pos < word.size()) {
    // Each round needs a comma and three digits. In "12,345" the comma is at 2 and 2 + 4 equals
    // the size 6, so it fits; in "12,34" the size is 5 and it fails. A fourth digit, as in
    // "1,0000", stands where the next comma must be and fails too.
    if (word[pos] != ',' || pos + 4 > word.size()) return false;
    for (size_t k = 1; k <= 3; ++k) {
      if (!IsDigit(word[pos + k])) return false;
    }
    hasComma = true;
    pos += 4;
  }
  return true;
}

// "1,000 2,000 3,000": the words between blanks, each a grouped number (a comma after it is a
// separator too), and at least one comma inside a number. Fills terms and returns true then.
bool ReadThousands(const std::string& text, std::vector<std::string>& terms) {
  std::vector<std::string> words;
  std::string current;
  for (char c : text) {
    if (c == ',' && current.empty() && !words.empty()) continue;  // "1,000 , 2,000"
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!current.empty()) words.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) words.push_back(current);
  // A single word is left to the plain split, so "1,234" alone is read as the two terms 1 and 234.
  if (words.size() < 2) return false;
  bool anyComma = false;
  terms.clear();
  for (std::string word : words) {
    if (!word.empty() && word.back() == ',') word.pop_back();
    bool hasComma = false;
    // One word that does not fit rejects this reading for the whole text. terms may be partly
    // filled by then, so the caller must not use it after false.
    if (!IsGroupedNumber(word, hasComma)) return false;
    anyComma = anyComma || hasComma;
    word.erase(std::remove(word.begin(), word.end(), ','), word.end());
    terms.push_back(word);
  }
  return anyComma;
}

// The length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
size_t Utf8Length(const std::string& text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = at(i);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
  // Lead bytes 0xc0 and 0xc1 could only begin overlong forms, and those from 0xf5 up would pass
  // U+10FFFF, so both are left to the last branch. i must lie inside the text.
  if (c >= 0xc2 && c <= 0xdf) {
    length = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    length = 3;
    if (c == 0xe0) low = 0xa0;   // overlong
    if (c == 0xed) high = 0x9f;  // surrogates
  } else if (c >= 0xf0 && c <= 0xf4) {
    length = 4;
    // The second byte is narrowed at both ends of the four-byte range: less than 0x90 after 0xf0
    // is overlong, more than 0x8f after 0xf4 is beyond U+10FFFF.
    if (c == 0xf0) low = 0x90;
    if (c == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // Must precede the reads below: a sequence cut off by the end of the text counts as malformed.
  if (i + length > text.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
  }
  return length;
}

}  // namespace

// Thousands are tried first, because the plain split would break "1,000 2,000" into four terms. In
// the plain split a run of separators yields no empty term: "2,,4" gives 2 and 4.
std::vector<std::string> SplitTerms(const std::string& text) {
  std::vector<std::string> thousands;
  if (ReadThousands(text, thousands)) return thousands;
  std::vector<std::string> terms;
  std::string current;
  for (char c : text) {
    if (IsSeparator(c)) {
      if (!current.empty()) terms.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) terms.push_back(current);
  return terms;
}

// "3 2\n5\n7\n9" is a task, while "2 4 6\n8" is a list, since its first line holds more than two
// counts. The limits are not tested here: "0 5\n7" still counts as a task, and ParseTask then
// gives the reason for refusing it.
TextKind KindOfText(const std::string& text) {
  const size_t end = text.find('\n');
  if (end == std::string::npos) return TextKind::Terms;
  const std::string header = StripLineEnd(text.substr(0, end));
  size_t pos = 0;
  while (pos < header.size() && IsBlank(header[pos])) ++pos;
  int64_t n = 0, m = 0;
  if (!ReadCount(header, pos, n)) return TextKind::Terms;
  const size_t gap = pos;
  while (pos < header.size() && IsBlank(header[pos])) ++pos;
  if (pos == gap || !ReadCount(header, pos, m)) return TextKind::Terms;
  while (pos < header.size() && IsBlank(header[pos])) ++pos;
  if (pos != header.size()) return TextKind::Terms;
  // The header must be followed by a line holding one term: "2 4\n6 8" is a list of four.
  const size_t next = text.find('\n', end + 1);
  const std::string first = StripLineEnd(
      text.substr(end + 1, next == std::string::npos ? std::string::npos : next - end - 1));
  if (first.empty()) return TextKind::Terms;
  for (char c : first) {
    if (IsSeparator(c)) return TextKind::Terms;
  }
  return TextKind::Task;
}

// Well-formed UTF-8 is copied whole, and control characters and malformed bytes are written as \x
// with two hex digits. A line feed stays only when keepLineEnds is set.
std::string Printable(const std::string& text, bool keepLineEnds) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  const size_t size = text.size();
  auto escape = [&](unsigned char c) {
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  };
  for (size_t i = 0; i < size;) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' && keepLineEnds) {
      out += '\n';
      ++i;
      continue;
    }
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7f) {
        escape(c);
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const size_t length = Utf8Length(text, i);
    // C1 controls (U+0080 to U+009F) are as unprintable as the ASCII ones.
    const bool c1 = length == 2 && c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
    // A C1 control is escaped as both its bytes, U+0085 as \xc2\x85. A malformed sequence loses
    // only its first byte before decoding starts again, so a good character right after a stray
    // byte survives.
    if (length == 0 || c1) {
      const size_t bad = c1 ? 2 : 1;
      for (size_t k = 0; k < bad; ++k) escape(static_cast<unsigned char>(text[i + k]));
      i += bad;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

// On failure task may be partly filled, and only error is meant to be read.
bool ParseTask(const std::string& text, Task& task, std::string& error) {
  task = Task();
  std::istringstream in(text);
  std::string header;
  if (!std::getline(in, header)) {
    error = "empty task file";
    return false;
  }
  header = StripLineEnd(header);
  size_t pos = 0;
  while (pos < header.size() && header[pos] == ' ') ++pos;
  int64_t n = 0, m = 0;
  bool ok = ReadCount(header, pos, n);
  const size_t gap = pos;
  while (pos < header.size() && (header[pos] == ' ' || header[pos] == '\t')) ++pos;
  ok = ok && pos > gap && ReadCount(header, pos, m);
  while (ok && pos < header.size() && (header[pos] == ' ' || header[pos] == '\t')) ++pos;
  // "N M before": the M terms wanted (and expected) come before the first given one.
  if (ok && header.compare(pos, std::string::npos, "before") == 0) {
    // The comparison covers all the rest of the header, so a blank after "before" makes the header
    // malformed.
    task.before = true;
    pos = header.size();
  }
  if (!ok || pos != header.size()) {
    error = "malformed header: the first line must hold two counts, N and M";
    return false;
  }
  if (n == 0) {
    error = "no terms: the header gives N = 0";
    return false;
  }
  if (n > static_cast<int64_t>(kMaxTerms)) {
    error = "too many terms: N is over " + std::to_string(kMaxTerms);
    return false;
  }
  if (m < 1 || m > kMaxCount) {
    error = "wanted count M is outside 1 to " + std::to_string(kMaxCount);
    return false;
  }
  // The range check on M has to come before this narrowing to 32 bits.
  task.count = static_cast<int32_t>(m);
  std::string line;
  int lineNumber = 1;
  // The size is tested before getline, so no line beyond the Nth term is consumed and the expected
  // answers start on the next one.
  while (static_cast<int64_t>(task.terms.size()) < n && std::getline(in, line)) {
    ++lineNumber;
    line = StripLineEnd(line);
    if (line.empty()) {
      error = "line " + std::to_string(lineNumber) + ": empty line where a term is expected";
      return false;
    }
    for (char c : line) {
      if (IsSeparator(c)) {
        error = "line " + std::to_string(lineNumber) + ": a term may not hold blanks or commas";
        return false;
      }
    }
    task.terms.push_back(line);
  }
  if (static_cast<int64_t>(task.terms.size()) < n) {
    error = "the header promises " + std::to_string(n) + " terms but the file holds " +
            std::to_string(task.terms.size());
    return false;
  }
  // Expected answers: the words after the terms, up to M of them.
  std::string rest;
  // Expected words may share a line or be spread over several. Fewer than M is no error, and those
  // beyond M are dropped.
  while (static_cast<int64_t>(task.expected.size()) < m && std::getline(in, line)) {
    for (const std::string& word : SplitTerms(line)) {
      if (static_cast<int64_t>(task.expected.size()) < m) task.expected.push_back(word);
    }
  }
  return true;
}

// An empty string means the puzzle is accepted. Only the number of terms and the count are tested,
// not what the terms hold.
std::string CheckPuzzle(const std::vector<std::string>& terms, int64_t count) {
  if (terms.empty()) return "no terms given";
  if (terms.size() > kMaxTerms) {
    return "too many terms: " + std::to_string(terms.size()) + ", at most " +
           std::to_string(kMaxTerms);
  }
  if (count < 1 || count > kMaxCount) {
    return "wanted count " + std::to_string(count) + " is outside 1 to " +
           std::to_string(kMaxCount);
  }
  return "";
}

std::string ReadPuzzleText(const std::string& termsText, int64_t count,
                           std::vector<std::string>& terms) {
  terms.clear();
  // The size is tested before splitting, so an oversized text is never copied into terms. After a
  // failure in CheckPuzzle, by contrast, terms still holds the split words.
  if (termsText.size() > kMaxTextBytes) {
    return "the terms are too long: at most " + std::to_string(kMaxTextBytes) + " bytes";
  }
  terms = SplitTerms(termsText);
  return CheckPuzzle(terms, count);
}

}  // namespace nextterm
