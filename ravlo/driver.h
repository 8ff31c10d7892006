// The console driver of ravlo: reads task files, runs the pattern search on each, writes the
// answer files and reports on standard output.
#ifndef RAVLO_DRIVER_H
#define RAVLO_DRIVER_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

namespace ravlo {

// File names, relative to the current directory.
inline constexpr const char* input = "ravlo.luk";          // the default task file
inline constexpr const char* output = "ravlo.kir";         // the default answer file
inline constexpr const char* PatternDir = kPatternFolder;  // the batch folder
inline constexpr const char* InPattern = ".luk";           // marks a task file name
inline constexpr const char* OutPattern = ".kir";          // replaces it in the answer file name

// The words of a task file kept in one piece: every word followed by a line end. A word never
// holds white space, so the line ends mark the words off; a list takes hardly more memory than
// the words themselves, which a task file of many millions of terms needs.
class WordList {
 public:
  std::size_t size() const { return count; }
  bool empty() const { return count == 0; }
  // Room for this many characters of words and line ends.
  void Reserve(std::size_t characters) { text.reserve(characters); }
  // REQUIRES: word holds no white space.
  void Add(std::string_view word) {
    text.append(word.data(), word.size());
    text += '\n';
    ++count;
  }
  // Calls visit(std::string_view) with every word, in order, while it returns true; true when
  // it did so to the end.
  template <class Visit>
  bool ForEach(Visit visit) const {
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t end = text.find('\n', start);
      if (!visit(std::string_view(text).substr(start, end - start))) return false;
      start = end + 1;
    }
    return true;
  }
  std::vector<std::string> Strings() const;
  // Every word followed by a line end.
  const std::string& Text() const { return text; }

 private:
  std::string text;
  std::size_t count = 0;
};

// Reads a task file: the counts N and M, N terms, then up to M expected answer terms. Appends
// to terms and expected (the caller passes them empty) and sets answerCount to M. False, with
// "Could not open input file!" on standard output, when the file cannot be opened; then
// nothing is changed.
bool ReadTask(const std::string& name, std::vector<std::string>& terms,
              std::vector<std::string>& expected, int32_t& answerCount);

// The same into word lists, as the console driver reads.
bool ReadTask(const std::string& name, WordList& terms, WordList& expected, int32_t& answerCount);

// The reading part of ReadTask, on a stream opened in binary mode: white space is what
// formatted extraction skips (carriage returns included). maxTerms, when not 0, bounds the
// room reserved for the terms; blockSize is how much is read at a time.
void ReadTaskText(std::istream& in, std::vector<std::string>& terms,
                  std::vector<std::string>& expected, int32_t& answerCount,
                  std::uintmax_t maxTerms = 0, std::size_t blockSize = std::size_t{1} << 16);
// The same into word lists; maxTerms bounds the room reserved for the terms' characters too
// (every term takes at least two bytes of the file with its separator).
void ReadTaskText(std::istream& in, WordList& terms, WordList& expected, int32_t& answerCount,
                  std::uintmax_t maxTerms = 0, std::size_t blockSize = std::size_t{1} << 16);

// Writes the answer terms, one per line, creating the file or replacing it whole. A file that
// cannot be written is reported on standard error and keeps its old content; the run goes on.
void WriteAnswer(const std::string& name, const std::vector<std::string>& answer);

// Writes "Finding pattern files... " and, when the batch folder can be listed, appends every
// task file in it (names containing InPattern) to taskFiles and its answer file to
// answerFiles, in listing order, then writes "Found <count> files.".
void FindPatternFiles(std::vector<std::string>& taskFiles, std::vector<std::string>& answerFiles);

// Writes every term followed by "," to standard output, with no line end.
void PrintArray(const std::vector<std::string>& terms);
// The same for a word list, written out piece by piece.
void PrintArray(const WordList& terms);

// True when both lists hold the same terms in the same order.
bool VerifyAnswer(const std::vector<std::string>& answer, const std::vector<std::string>& expected);
bool VerifyAnswer(const std::vector<std::string>& answer, const WordList& expected);

// True when a search could take these terms at all: no more of them, and none longer, than
// the search limits allow (PatternSolver::TermsFit). The search refuses any other list unread.
bool WithinSearchLimits(const WordList& terms);

// The whole console driver; main calls it, and tests run it in-process.
int RavloMain(int argc, char** argv);

}  // namespace ravlo

#endif  // RAVLO_DRIVER_H
