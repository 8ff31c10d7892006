// Reading puzzles: terms typed on a command line or a text box, and task files (.luk).
// No file access here: callers hand over the text, so the web page can use the same code.
#ifndef NEXTTERM_TERMS_H
#define NEXTTERM_TERMS_H

#include <cstdint>
#include <string>
#include <vector>

namespace nextterm {

// The most terms one may ask for: beyond this no engine answers and the output would be
// only a burden.
constexpr int32_t kMaxCount = 100000;
// The most terms (and bytes) read as one puzzle; anything longer is refused before solving.
constexpr size_t kMaxTerms = 10000;
constexpr size_t kMaxTextBytes = 1 << 20;

// Splits free text into terms: blanks, tabs, line ends and commas all separate terms
// ("2 4 6", "2, 4, 6" and "2\n4\n6" give the same three terms). Empty pieces are dropped.
// Thousands separators: when the text holds two or more blank-separated words, each a whole
// number with commas every three digits from the right ("1,000 2,000 3,000", "999, 1,000,"),
// and at least one of them has such a comma, each word is one term with its commas removed.
std::vector<std::string> SplitTerms(const std::string& text);

// A task file: "N M" on the first line (or "N M before" for the terms before the first), N terms
// one per line, then up to M expected terms.
struct Task {
  std::vector<std::string> terms;
  int32_t count = 0;                  // M: how many terms are wanted
  std::vector<std::string> expected;  // the expected continuation; may be short or empty
  // The header read "N M before": the M terms before the first given one are wanted (and
  // expected, in the sequence's order), not those after the last.
  bool before = false;
};

// Parses the text of a task file. On success returns true; otherwise error holds a one-line
// reason (without the file name) and task is unspecified.
bool ParseTask(const std::string& text, Task& task, std::string& error);

// What free text (a file given by name, or standard input) holds: a task file when its first
// line is two counts and further lines follow; otherwise a plain list of terms (SplitTerms).
enum class TextKind { Task, Terms };
TextKind KindOfText(const std::string& text);

// The text with every byte that would not print as itself on a terminal written as \xNN:
// control characters, DEL and bytes that are not part of well-formed UTF-8. Line ends stay
// when keepLineEnds is true. For echoing what a user gave in messages and console output.
std::string Printable(const std::string& text, bool keepLineEnds = false);

// Checks a term list and a count before solving: returns an empty string when they are fine,
// else a one-line reason.
std::string CheckPuzzle(const std::vector<std::string>& terms, int64_t count);

// Terms typed as free text (a text box, the page): at most kMaxTextBytes, split as SplitTerms
// does into terms, then checked as CheckPuzzle does. An empty string when they are fine, else
// a one-line reason.
std::string ReadPuzzleText(const std::string& termsText, int64_t count,
                           std::vector<std::string>& terms);

}  // namespace nextterm

#endif  // NEXTTERM_TERMS_H
