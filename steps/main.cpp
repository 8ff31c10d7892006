// steps: continues the series of steps.luk into steps.kir (exit statuses: common/task_file.h).
#include "common/task_file.h"
#include "steps/steps_api.h"

int main() {
  // "\n" as written on every platform, as the program always wrote its answers.
  return taskfile::RunTaskProgram({"steps", StepsSolve, answerfile::LineEnds::kAsGiven});
}
