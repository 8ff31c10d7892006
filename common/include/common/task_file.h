// The console driver that the single-engine programs share: read the task file "<name>.luk" in
// the current folder, ask the engine, and write its answer to "<name>.kir" beside it, replaced
// whole or not at all (common/answer_file.h).
//
// A task file holds N and M, then N terms separated by white space (line breaks carry no
// meaning); anything after the N terms, such as the expected answers, is not read.
#ifndef COMMON_TASK_FILE_H
#define COMMON_TASK_FILE_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/answer_file.h"
#include "common/engine_result.h"

namespace taskfile {

struct Task {
  int32_t count = 0;               // M, the wanted terms
  std::vector<std::string> terms;  // the N given terms
};

// Reads a task. False when the header is not two counts of 0 or more (M at most INT32_MAX), or
// fewer than N terms follow. Only the terms the stream holds are stored, so a huge N in a short
// file costs nothing.
bool ReadTask(std::istream& in, Task& task);

// Reads a task the forgiving way, as the oldest programs read theirs: N and M as 32-bit signed
// integers (a header that does not hold two reads as 0 and 0, so no terms and none wanted), then
// up to N terms (none when N is negative; those present when the file ends early). M is kept as
// written, even when negative: the engine refuses it. False only when the stream fails to read
// (a folder in the task file's place).
bool ReadTaskLeniently(std::istream& in, Task& task);

// The answer file's text: each term on a line of its own.
std::string AnswerText(const std::vector<std::string>& answer);

// Exit status of a program run by RunTaskProgram:
//   0  the answer file was written, whole;
//   1  the task file is missing or unreadable (see ReadTask); nothing is written;
//   2  the answer file could not be written; an old one is left as it was and the reason goes
//      to standard error;
//   3  the engine found no rule it trusts, or the task is beyond its limits; nothing is written
//      (an unsolved task leaves no answer to mistake for one) and the reason goes to standard
//      error. A program whose users expect an empty answer instead (Unsolved::kEmptyAnswer)
//      writes one and exits 0.
constexpr int kWritten = 0;
constexpr int kUnreadable = 1;
constexpr int kNotWritable = 2;
constexpr int kNoRule = 3;

// How a program reads its task file.
enum class Reading {
  kStrict,   // ReadTask: a broken header or a short file is unreadable
  kLenient,  // ReadTaskLeniently
};

// What a task without an answer (no rule, refused) leaves.
enum class Unsolved {
  kNoAnswer,     // exit status 3, nothing written, the reason on standard error
  kEmptyAnswer,  // an empty answer file and exit status 0, as a program's documented contract
};

// One engine's program.
struct Program {
  // Names the files ("<name>.luk", "<name>.kir") and starts every message on standard error.
  const char* name;
  engine::Result (*solve)(const std::vector<std::string>& terms, int32_t count);
  // How the answer's line ends reach the file.
  answerfile::LineEnds lineEnds = answerfile::LineEnds::kPlatform;
  Reading reading = Reading::kStrict;
  Unsolved unsolved = Unsolved::kNoAnswer;
};

// The whole program, run in the current folder; prints nothing on standard output. The engine
// is called without a deadline, so a program's answers never depend on the machine's speed.
int RunTaskProgram(const Program& program);

}  // namespace taskfile

#endif  // COMMON_TASK_FILE_H
