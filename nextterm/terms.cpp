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
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // Saturates far beyond any limit, so that a huge count is "too large", not garbage.
    value = std::min<int64_t>(value * 10 + (text[pos] - '0'), 1000000000000LL);
    ++pos;
  }
  return pos > start;
}

std::string StripLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

}  // namespace

std::vector<std::string> SplitTerms(const std::string& text) {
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
  task.count = static_cast<int32_t>(m);
  std::string line;
  int lineNumber = 1;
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
  while (static_cast<int64_t>(task.expected.size()) < m && std::getline(in, line)) {
    for (const std::string& word : SplitTerms(line)) {
      if (static_cast<int64_t>(task.expected.size()) < m) task.expected.push_back(word);
    }
  }
  return true;
}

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

}  // namespace nextterm
