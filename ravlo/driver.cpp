// ravlo: continues the sequence of the task file ravlo.luk into ravlo.kir, or with "-a" every
// task file of the batch folder, checking the answers against the expected ones.
#include "driver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "common/answer_file.h"
#include "pattern_solver.h"
#include "platform.h"

namespace ravlo {

namespace {

// White space as formatted extraction knows it in the classic locale.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The words and whole numbers of a stream, read in large blocks: a task file of a hundred
// megabytes takes a fraction of a second, and only the words read are kept. Reads what
// formatted extraction of strings and 32-bit integers reads, word for word.
class WordReader {
 public:
  WordReader(std::istream& in, std::size_t blockSize) : in(in), block(blockSize ? blockSize : 1) {}

  // The next word (a run of characters up to white space or the end); false at the end.
  bool Next(std::string& word) {
    word.clear();
    if (!SkipSpace()) return false;
    for (;;) {
      const std::size_t start = pos;
      while (pos < end && !IsSpace(block[pos])) ++pos;
      word.append(block.data() + start, pos - start);
      if (pos < end || !Fill()) return true;
    }
  }

  // An optionally signed decimal number that fits 32 bits, after white space; false (and the
  // reader failed for good, as a stream is) when there is none.
  bool Number(int32_t& value) {
    if (failed || !SkipSpace()) return Failed();
    bool negative = false;
    if (block[pos] == '+' || block[pos] == '-') {
      negative = block[pos] == '-';
      ++pos;
    }
    int64_t magnitude = 0;
    bool digits = false;
    bool tooBig = false;
    while (pos < end || Fill()) {
      const char c = block[pos];
      if (c < '0' || c > '9') break;
      digits = true;
      magnitude = magnitude * 10 + (c - '0');
      if (magnitude > int64_t{1} << 32) {
        tooBig = true;
        magnitude = int64_t{1} << 32;  // the digits are still taken, as extraction does
      }
      ++pos;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (!digits || tooBig || signedValue > INT32_MAX || signedValue < INT32_MIN) return Failed();
    value = static_cast<int32_t>(signedValue);
    return true;
  }

  bool Good() const { return !failed; }

 private:
  bool Failed() {
    failed = true;
    return false;
  }
  bool SkipSpace() {
    if (failed) return false;
    for (;;) {
      while (pos < end && IsSpace(block[pos])) ++pos;
      if (pos < end) return true;
      if (!Fill()) return Failed();
    }
  }
  bool Fill() {
    if (!in) return false;
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    pos = 0;
    end = static_cast<std::size_t>(in.gcount());
    return end > 0;
  }

  std::istream& in;
  std::vector<char> block;
  std::size_t pos = 0;
  std::size_t end = 0;
  bool failed = false;
};

}  // namespace

std::vector<std::string> WordList::Strings() const {
  std::vector<std::string> strings;
  strings.reserve(count);
  ForEach([&strings](std::string_view word) {
    strings.emplace_back(word);
    return true;
  });
  return strings;
}

bool ReadTask(const std::string& name, WordList& terms, WordList& expected, int32_t& answerCount) {
  std::ifstream file(name, std::ios::binary);
  // A folder opens as a stream on some systems but never holds a task: treat it alike
  // everywhere, as a file that cannot be opened.
  std::error_code error;
  if (!file || std::filesystem::is_directory(name, error)) {
    std::cout << "Could not open input file!" << std::endl;
    return false;
  }
  // Every term takes at least two bytes with its separator, so the term list never needs
  // more room than that for a file of this size.
  const std::uintmax_t size = std::filesystem::file_size(name, error);
  ReadTaskText(file, terms, expected, answerCount, error ? 0 : size / 2 + 1);
  return true;
}

bool ReadTask(const std::string& name, std::vector<std::string>& terms,
              std::vector<std::string>& expected, int32_t& answerCount) {
  WordList termWords;
  WordList expectedWords;
  if (!ReadTask(name, termWords, expectedWords, answerCount)) return false;
  for (std::string& term : termWords.Strings()) terms.push_back(std::move(term));
  for (std::string& term : expectedWords.Strings()) expected.push_back(std::move(term));
  return true;
}

void ReadTaskText(std::istream& in, WordList& terms, WordList& expected, int32_t& answerCount,
                  std::uintmax_t maxTerms, std::size_t blockSize) {
  WordReader reader(in, blockSize);
  // A header that does not hold two 32-bit integers counts as 0 given and 0 wanted terms: no
  // terms are read, and the search then refuses the task, so it comes out unsolved.
  int32_t n = 0;
  int32_t m = 0;
  if (!reader.Number(n) || !reader.Number(m)) {
    n = 0;
    m = 0;
  }
  answerCount = m;
  // Words and their line ends take no more room than the words and their separators in the
  // file: the room is reserved once instead of growing (and copying) step by step.
  if (n > 0 && maxTerms > 0 && maxTerms <= SIZE_MAX / 2) {
    terms.Reserve(terms.Text().size() + static_cast<std::size_t>(maxTerms) * 2);
  }
  // Negative counts read nothing. Both loops stop at the first term that cannot be read (the
  // end of the file), so a huge count with few terms costs no more than the terms present;
  // a task with fewer than N terms keeps the terms it has.
  std::string term;
  for (int32_t i = 0; i < n; ++i) {
    if (!reader.Next(term)) break;
    terms.Add(term);
  }
  for (int32_t i = 0; i < m; ++i) {
    if (!reader.Next(term)) break;
    if (!term.empty()) expected.Add(term);
  }
}

void ReadTaskText(std::istream& in, std::vector<std::string>& terms,
                  std::vector<std::string>& expected, int32_t& answerCount, std::uintmax_t maxTerms,
                  std::size_t blockSize) {
  WordList termWords;
  WordList expectedWords;
  ReadTaskText(in, termWords, expectedWords, answerCount, maxTerms, blockSize);
  for (std::string& term : termWords.Strings()) terms.push_back(std::move(term));
  for (std::string& term : expectedWords.Strings()) expected.push_back(std::move(term));
}

void WriteAnswer(const std::string& name, const std::vector<std::string>& answer) {
  std::string text;
  for (const std::string& term : answer) {
    text += term;
    text += '\n';
  }
  // The console lines stay the same either way; a lost answer must not pass unnoticed. A
  // failed write leaves the old answer file as it was.
  if (!answerfile::WriteAnswerFile(name, text))
    std::cerr << "ravlo: could not write answer file " << name << std::endl;
}

void FindPatternFiles(std::vector<std::string>& taskFiles, std::vector<std::string>& answerFiles) {
  std::cout << "Finding pattern files... " << std::flush;
  std::vector<std::string> names;
  // A folder that cannot be listed ends the scan here, in the middle of the line.
  if (!ListFolder(PatternDir, names)) return;
  const std::string marker = InPattern;
  int32_t count = 0;
  for (const std::string& name : names) {
    // Any kind of entry counts, folders included; only the first marker is replaced.
    const size_t at = name.find(marker);
    if (at == std::string::npos) continue;
    std::string answerName = name;
    answerName.replace(at, marker.size(), OutPattern);
    taskFiles.push_back(PatternDir + name);
    answerFiles.push_back(PatternDir + answerName);
    ++count;
  }
  std::cout << "Found " << count << " files." << std::endl;
}

void PrintArray(const std::vector<std::string>& terms) {
  for (const std::string& term : terms) std::cout << term << ",";
}

void PrintArray(const WordList& terms) {
  // The line end after every word becomes the comma; a piece at a time, so that a list of
  // millions of terms needs no second copy.
  const std::string& text = terms.Text();
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  std::string piece;
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    piece.assign(text, at, kPiece);
    std::replace(piece.begin(), piece.end(), '\n', ',');
    std::cout.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  }
}

bool VerifyAnswer(const std::vector<std::string>& answer,
                  const std::vector<std::string>& expected) {
  return answer == expected;
}

bool VerifyAnswer(const std::vector<std::string>& answer, const WordList& expected) {
  if (answer.size() != expected.size()) return false;
  std::size_t i = 0;
  return expected.ForEach([&answer, &i](std::string_view word) { return answer[i++] == word; });
}

bool WithinSearchLimits(const WordList& terms) {
  std::size_t longest = 0;
  terms.ForEach([&longest](std::string_view word) {
    longest = std::max(longest, word.size());
    return true;
  });
  return PatternSolver::TermsFit(terms.size(), longest);
}

int RavloMain(int argc, char** argv) {
  std::vector<std::string> taskFiles;
  std::vector<std::string> answerFiles;
  bool batch = false;
  if (argc > 1 && std::string(argv[1]) == "-a") {
    FindPatternFiles(taskFiles, answerFiles);
    batch = true;
  }
  if (taskFiles.empty()) {
    std::cout << "Solving default pattern: " << input << std::endl;
    taskFiles.push_back(input);
    answerFiles.push_back(output);
  }
  if (taskFiles.size() != answerFiles.size()) return -1;

  auto solver = std::make_unique<PatternSolver>();
  int64_t solved = 0;
  const int64_t taskCount = static_cast<int64_t>(taskFiles.size());
  for (size_t i = 0; i < taskFiles.size(); ++i) {
    WordList terms;
    WordList expected;
    int32_t answerCount = 0;
    if (!ReadTask(taskFiles[i], terms, expected, answerCount)) continue;
    // The search refuses a list beyond its limits without looking at it, as it does an empty
    // one: such a list (it may be millions of terms) is not copied for it.
    solver->SetPattern(WithinSearchLimits(terms) ? terms.Strings() : std::vector<std::string>(),
                       answerCount);
    if (!solver->IterativeSolve()) {
      std::cout << "!! Unable to solve (" << answerCount << "): ";
      PrintArray(terms);
      std::cout << std::endl;
      continue;
    }
    ++solved;
    std::vector<std::string> answer;
    solver->GetAnswer(answer);
    WriteAnswer(answerFiles[i], answer);
    if (!expected.empty() && !VerifyAnswer(answer, expected)) {
      std::cout << "ERROR (" << taskFiles[i] << " - " << answerCount << "): ";
      PrintArray(terms);
      std::cout << " = " << solver->SolveString() << " = ";
      PrintArray(answer);
      std::cout << "[";
      PrintArray(expected);
      std::cout << "]" << std::endl;
    } else if (taskCount <= 10) {
      std::cout << "Solved: ";
      PrintArray(terms);
      std::cout << " => ";
      PrintArray(answer);
      std::cout << std::endl;
    }
  }
  // The percentage truncates.
  std::cout << "Total: " << solved << " / " << taskCount << " solved (" << solved * 100 / taskCount
            << "%)" << std::endl;
  solver.reset();
  if (batch) WaitForKey();
  return 0;
}

}  // namespace ravlo
