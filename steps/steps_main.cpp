// The console driver of steps.
#include "steps_main.h"

#include <fstream>
#include <iostream>
#include <limits>

#include "steps/steps_api.h"

bool ReadStepsTask(std::istream& in, StepsTask& task) {
  task = StepsTask();
  int64_t n = -1;
  int64_t m = -1;
  if (!(in >> n >> m) || n < 0 || m < 0 || m > std::numeric_limits<int32_t>::max()) return false;
  task.count = static_cast<int32_t>(m);
  std::string term;
  // Only terms the file holds are stored, so a huge N in a short file costs nothing.
  for (int64_t i = 0; i < n; ++i) {
    if (!(in >> term)) return false;
    task.terms.push_back(term);
  }
  return true;
}

int StepsMain(int /*argc*/, char** /*argv*/) {
  std::ifstream file("steps.luk");
  StepsTask task;
  if (!file || !ReadStepsTask(file, task)) return kStepsUnreadable;
  file.close();
  const engine::Result result = StepsSolve(task.terms, task.count);
  if (result.status != engine::Status::Rule) {
    std::cerr << "steps: " << engine::StatusName(result.status) << ": " << result.explanation
              << "\n";
    return kStepsNoRule;
  }
  std::ofstream out("steps.kir", std::ios::binary | std::ios::trunc);
  for (const std::string& term : result.answer) out << term << "\n";
  out.close();
  return out ? kStepsWritten : kStepsNotWritable;
}
