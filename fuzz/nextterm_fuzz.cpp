// nextterm's input parsing on arbitrary text: free text split into terms, and task files.
// Guards: terms are never empty and hold no separator, and splitting keeps every other byte in
// order; a task that parses has 1 to kMaxTerms terms, a count of 1 to kMaxCount, at most that
// many expected terms, and passes the puzzle check; a task that does not parse says why in one
// line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "terms.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

void CheckTerm(const std::string& term) {
  FUZZ_CHECK(!term.empty());
  for (const char c : term) FUZZ_CHECK(!IsSeparator(c));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::vector<std::string> words = nextterm::SplitTerms(text);
  std::string joined;
  for (const std::string& word : words) {
    CheckTerm(word);
    joined += word;
  }
  std::string kept;
  for (const char c : text) {
    if (!IsSeparator(c)) kept += c;
  }
  FUZZ_CHECK(joined == kept);

  nextterm::Task task;
  std::string error;
  if (!nextterm::ParseTask(text, task, error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(error.find('\n') == std::string::npos);
    return 0;
  }
  FUZZ_CHECK(!task.terms.empty() && task.terms.size() <= nextterm::kMaxTerms);
  FUZZ_CHECK(task.count >= 1 && task.count <= nextterm::kMaxCount);
  FUZZ_CHECK(task.expected.size() <= static_cast<std::size_t>(task.count));
  for (const std::string& term : task.terms) CheckTerm(term);
  for (const std::string& term : task.expected) CheckTerm(term);
  FUZZ_CHECK(nextterm::CheckPuzzle(task.terms, task.count).empty());
  return 0;
}
