// Writing an answer file so that it is replaced whole or not at all: a reader, a crash or a full
// disk never sees or leaves a cut-off file, and a failed write keeps the old answer.
//
// How a file is written:
// - The new content goes to a fresh file beside the target (in the same folder), is flushed to
//   the disk and then renamed over the target in one step.
// - A symbolic link is followed (links to links too): the file it points to gets the new content
//   and the link stays a link. A dangling link gets its target created.
// - An existing file keeps its permission bits (and, where the system allows, its owner).
// - A file with several hard links is updated in place, so that every name still shows the same
//   file, as users who link an answer somewhere expect. Room for the new content is reserved
//   before the first byte is overwritten, so a full disk still leaves the old answer intact.
// - Where no new file can be created in the folder but the target exists (a folder the user may
//   not write to, holding an answer file the user may write), the target is updated in place in
//   the same careful way.
// - Something that is not a regular file (a device, a pipe) is written to as it is; a folder in
//   the target's place is an error and is left alone.
// On every failure the target keeps its old content and nothing is left beside it.
#ifndef COMMON_ANSWER_FILE_H
#define COMMON_ANSWER_FILE_H

#include <string>

namespace answerfile {

// How "\n" in the text reaches the file.
enum class LineEnds {
  kPlatform,  // as a text-mode stream writes it: "\r\n" on Windows, "\n" elsewhere
  kAsGiven,   // byte for byte
};

// Replaces the file at path with text, as described above. True when the whole text is in
// place; false otherwise, with a short reason in *error when error is not null.
bool WriteAnswerFile(const std::string& path, const std::string& text,
                     LineEnds lineEnds = LineEnds::kPlatform, std::string* error = nullptr);

namespace testing {

// Faults injected into WriteAnswerFile, for tests of what a caller reports and keeps when the
// system fails: they stand in for a full disk or a folder that refuses new files where the real
// fault cannot be made (for instance when tests run as the superuser).
struct Faults {
  // Bytes the disk has room for, counted over everything one call adds to files; the write
  // that would pass this fails part-way with "no space". Negative: no limit.
  long long room = -1;
  // When not 0, creating the file beside the target fails with this error number.
  int createError = 0;
  // When not 0, the final rename fails with this error number.
  int renameError = 0;
};

// Applies faults to every later WriteAnswerFile call until it is called again; nullptr ends
// the injection. The pointed-to faults must outlive their use.
void SetFaults(const Faults* faults);

}  // namespace testing

}  // namespace answerfile

#endif  // COMMON_ANSWER_FILE_H
