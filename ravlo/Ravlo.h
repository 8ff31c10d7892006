// The console driver of ravlo: reads task files, runs the pattern search on each, writes the
// answer files and reports on standard output.
#ifndef RAVLO_RAVLO_H
#define RAVLO_RAVLO_H

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform.h"

// File names, relative to the current directory.
inline constexpr const char* input = "ravlo.luk";          // the default task file
inline constexpr const char* output = "ravlo.kir";         // the default answer file
inline constexpr const char* PatternDir = kPatternFolder;  // the batch folder
inline constexpr const char* InPattern = ".luk";           // marks a task file name
inline constexpr const char* OutPattern = ".kir";          // replaces it in the answer file name

// Reads a task file: the counts N and M, N terms, then up to M expected answer terms. Appends
// to terms and expected (the caller passes them empty) and sets answerCount to M. False, with
// "Could not open input file!" on standard output, when the file cannot be opened; then
// nothing is changed.
bool ReadTask(const std::string& name, std::vector<std::string>& terms,
              std::vector<std::string>& expected, int32_t& answerCount);

// The reading part of ReadTask, on a stream opened in binary mode: white space is what
// formatted extraction skips (carriage returns included). maxTerms, when not 0, bounds the
// room reserved for the terms; blockSize is how much is read at a time.
void ReadTaskText(std::istream& in, std::vector<std::string>& terms,
                  std::vector<std::string>& expected, int32_t& answerCount,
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

// True when both lists hold the same terms in the same order.
bool VerifyAnswer(const std::vector<std::string>& answer, const std::vector<std::string>& expected);

// The whole console driver; main calls it, and tests run it in-process.
int RavloMain(int argc, char** argv);

#endif  // RAVLO_RAVLO_H
