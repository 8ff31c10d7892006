// formula's console program: "formula.luk" in, "formula.kir" out, through the shared driver
// (common/task_file.h). Its users have always had a file: a task without a formula (or beyond
// the limits, or with a header that does not hold two counts) gets an empty answer file and
// exit status 0; a file that ends early gives the terms it holds.
#ifndef FORMULA_CONSOLE_H
#define FORMULA_CONSOLE_H

#include "common/task_file.h"
#include "formula/formula_api.h"

namespace formula {

inline taskfile::Program ConsoleProgram() {
  taskfile::Program program{"formula", FormulaSolve};
  program.lineEnds = answerfile::LineEnds::kPlatform;  // as a text-mode stream writes "\n"
  program.reading = taskfile::Reading::kLenient;
  program.unsolved = taskfile::Unsolved::kEmptyAnswer;
  return program;
}

}  // namespace formula

#endif  // FORMULA_CONSOLE_H
