// Runs Orvine on a task held in memory, through the form and the runtime's error report, as
// the program runs it on its files.
#ifndef TESTS_ORVINE_ORVINE_MEMORY_H
#define TESTS_ORVINE_ORVINE_MEMORY_H

#include <sstream>
#include <string>
#include <vector>

#include "frm_orvine.h"
#include "runtime.h"

namespace orvine {

// The outcome of one task run in memory.
struct OrvineRun {
  int status = 0;                  // 0 after a normal end, 1 after a run-time error
  std::string report;              // the error report line, empty after a normal end
  bool answerWritten = false;      // whether Orvine.kir was written
  std::string answerFile;          // its bytes
  std::vector<std::string> lines;  // its lines without the line ends
};

// Runs one task in-process: `taskFile` is the text of Orvine.luk.
inline OrvineRun RunOrvineInMemory(const std::string& taskFile) {
  const std::string folder = "memory";
  runtime::MemoryFiles files;
  files.files[folder + runtime::kPathSeparator + "Orvine.luk"] = taskFile;
  std::ostringstream err;
  OrvineRun run;
  run.status = runtime::RunProgram(
      [&]() {
        frmOrvine form(folder, files);
        form.Form_Load();
      },
      err);
  run.report = err.str();
  const auto answer = files.files.find(folder + runtime::kPathSeparator + "Orvine.kir");
  run.answerWritten = answer != files.files.end();
  if (run.answerWritten) {
    run.answerFile = answer->second;
    std::size_t from = 0;
    while (from < run.answerFile.size()) {
      const std::size_t end = run.answerFile.find("\r\n", from);
      if (end == std::string::npos) {
        run.lines.push_back(run.answerFile.substr(from));
        break;
      }
      run.lines.push_back(run.answerFile.substr(from, end - from));
      from = end + 2;
    }
  }
  return run;
}

}  // namespace orvine

#endif  // TESTS_ORVINE_ORVINE_MEMORY_H
