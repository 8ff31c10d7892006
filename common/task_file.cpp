/*
 * Runs a task from file to file: one of the two readers fills a Task, the program's solve function
 * turns it into a Result, and AnswerText and WriteAnswerFile store the answer. Each step starts
 * only when the one before it succeeded. The program's settings choose the reader and decide
 * whether an unsolved task still writes a file.
 */
#include "common/task_file.h"

#include <fstream>
#include <iostream>
#include <limits>

namespace taskfile {

bool ReadTask(std::istream& in, Task& task) {
  task = Task();
  int64_t n = -1;
  int64_t m = -1;
  if (!(in >> n >> m) || n < 0 || m < 0 || m > std::numeric_limits<int32_t>::max()) return false;
  task.count = static_cast<int32_t>(m);
  std::string term;
  for (int64_t i = 0; i < n; ++i) {
    // A short file fails here with the terms read so far still in task, so callers must drop it on
    // false.
    if (!(in >> term)) return false;
    task.terms.push_back(term);
  }
  return true;
}

bool ReadTaskLeniently(std::istream& in, Task& task) {
  task = Task();
  int32_t n = 0;
  int32_t m = 0;
  if (in >> n >> m) {
    task.count = m;
    std::string term;
    for (int32_t i = 0; i < n && in >> term; ++i) task.terms.push_back(term);
  }
  // Running out of input or a malformed number sets eof or fail but not bad, so those cases still
  // count as read.
  return !in.bad();
}

std::string AnswerText(const std::vector<std::string>& answer) {
  std::string text;
  for (const std::string& term : answer) text += term + "\n";
  return text;
}

int RunTaskProgram(const Program& program) {
  const std::string name = program.name;
  std::ifstream file(name + ".luk");
  Task task;
  const bool read = file && (program.reading == Reading::kLenient ? ReadTaskLeniently(file, task)
                                                                  : ReadTask(file, task));
  if (!read) return kUnreadable;
  file.close();
  engine::Result result = program.solve(task.terms, task.count);
  // Clearing the answer lets this case fall through to the ordinary write, which replaces an older
  // answer file with an empty one.
  if (result.status != engine::Status::Rule && program.unsolved == Unsolved::kEmptyAnswer) {
    result.answer.clear();
  } else if (result.status != engine::Status::Rule) {
    std::cerr << name << ": " << engine::StatusName(result.status) << ": " << result.explanation
              << "\n";
    return kNoRule;
  }
  std::string error;
  if (!answerfile::WriteAnswerFile(name + ".kir", AnswerText(result.answer), program.lineEnds,
                                   &error)) {
    std::cerr << name << ": cannot write " << name << ".kir: " << error << "\n";
    return kNotWritable;
  }
  return kWritten;
}

}  // namespace taskfile
