// Judging folders of task files: every engine solves every task in-process on a pool of
// threads, and the answers are checked against the expected answers the files hold.
#ifndef NEXTTERM_JUDGE_H
#define NEXTTERM_JUDGE_H

#include <ostream>
#include <string>
#include <vector>

#include "engines.h"
#include "timed.h"

namespace nextterm {

struct JudgeOptions {
  enum class Format { Table, JsonLines, Tsv };
  Format format = Format::Table;
  unsigned jobs = 0;      // threads; 0 means one per core
  bool progress = false;  // a progress line on err while judging
  // Seconds each task's engines get; one still working then gives up. 0 for no limit.
  double timeLimit = kDefaultTimeLimit;
};

// The task files under the paths: a path that is a file is taken as it is; a folder gives
// every regular file ending in ".luk" below it, recursively. Sorted by path. Paths that do not
// exist or cannot be listed are reported on err and counted in errors.
std::vector<std::string> FindTaskFiles(const std::vector<std::string>& paths, std::ostream& err,
                                       int& errors);

// Judges the task files under paths with the engines and writes the report to out: the table
// per folder (tasks with an expected answer are scored, those without counted apart), the best
// answer's precision per verdict level, the tasks where the best answer was wrong but another
// engine right, and those no engine got right. Returns 0 when the run completed; 2 when a path
// does not exist or holds no task file (reported on err, nothing judged, no table), or when a
// task file could not be read or parsed (reported on err, one line each; the rest is judged).
int Judge(const std::vector<std::string>& paths, const JudgeOptions& options,
          const std::vector<Engine>& engines, std::ostream& out, std::ostream& err);

}  // namespace nextterm

#endif  // NEXTTERM_JUDGE_H
