// Orvine's reader, grouping and column rules on arbitrary task files, run in memory. Guards:
// a run either ends normally with an answer file or reports a run-time error and writes none;
// an answer file has one line per wanted term, each a blank and the term, with CR LF ends (a
// rule may compute the code of a line feed or a carriage return, which then stands inside its
// term as it is); and
// no answer holds a NUL byte that the task did not hold (the rules never write code 0).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "frm_orvine.h"
#include "fuzz_check.h"
#include "orvine_memory.h"
#include "runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const orvine::OrvineRun run = orvine::RunOrvineInMemory(text);
  if (run.status != 0) {
    FUZZ_CHECK(!run.answerWritten);
    FUZZ_CHECK(run.report.rfind("Orvine: run-time error ", 0) == 0);
    return 0;
  }
  FUZZ_CHECK(run.answerWritten);
  FUZZ_CHECK(run.report.empty());
  // The run got past the header, so it holds two whole numbers.
  orvine::runtime::SequentialInput input(text);
  input.InputInteger();
  const int wanted = input.InputInteger();
  // A rule may compute the codes of a carriage return and a line feed side by side; the term
  // then holds a line end of its own and the file reads back as more lines than terms.
  const std::size_t breaks = static_cast<std::size_t>(std::count_if(
      run.answerFile.begin(), run.answerFile.end(), [](char c) { return c == '\r' || c == '\n'; }));
  const std::size_t terms = static_cast<std::size_t>(wanted > 0 ? wanted : 0);
  FUZZ_CHECK(run.lines.size() == terms || (run.lines.size() > terms && breaks > 2 * terms));
  std::string rebuilt;
  for (const std::string& line : run.lines) {
    FUZZ_CHECK(run.lines.size() > terms || (!line.empty() && line[0] == ' '));
    rebuilt += line + "\r\n";
  }
  FUZZ_CHECK(rebuilt == run.answerFile);
  if (text.find('\0') == std::string::npos) {
    FUZZ_CHECK(run.answerFile.find('\0') == std::string::npos);
  }
  return 0;
}
