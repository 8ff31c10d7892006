// What every fuzz target shares: a failed invariant stops the run loudly (libFuzzer keeps the
// input), and an answer file written through the shared writer must read back whole.
#ifndef FUZZ_FUZZ_CHECK_H
#define FUZZ_FUZZ_CHECK_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/answer_file.h"

#define FUZZ_CHECK(condition)                                                                \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)

namespace fuzzcheck {

// Writes text as an answer file in a scratch folder (memory-backed where the system has one)
// and checks that the file holds exactly text afterwards.
inline void AnswerFileReadsBack(const std::string& text) {
  static const std::string path = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(base) + "/fuzz-answer-" + std::to_string(getpid()) + ".kir";
  }();
  std::string error;
  FUZZ_CHECK(answerfile::WriteAnswerFile(path, text, answerfile::LineEnds::kAsGiven, &error));
  std::ifstream in(path, std::ios::binary);
  std::ostringstream back;
  back << in.rdbuf();
  FUZZ_CHECK(back.str() == text);
  std::remove(path.c_str());
}

}  // namespace fuzzcheck

#endif  // FUZZ_FUZZ_CHECK_H
