// The console program steps: reads the task file "steps.luk" in the current directory and
// writes the answer file "steps.kir" beside it.
#ifndef STEPS_STEPS_MAIN_H
#define STEPS_STEPS_MAIN_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct StepsTask {
  int32_t count = 0;               // M, the wanted terms
  std::vector<std::string> terms;  // the N given terms
};

// Reads a task as the other programs' common layout allows: N and M, then N terms separated by
// white space (line breaks carry no meaning). False when the header is not two counts of 0 or
// more, or fewer than N terms follow. Anything after the N terms (expected answers) is ignored.
bool ReadStepsTask(std::istream& in, StepsTask& task);

// Exit status of the program (and of StepsMain):
//   0  the answer file was written;
//   1  the task file is missing or unreadable (see ReadStepsTask); nothing is written;
//   2  the answer file could not be written;
//   3  steps found no rule it trusts, or the task is beyond its limits; nothing is written and
//      the reason goes to standard error. An unsolved task leaves no answer to mistake for one.
constexpr int kStepsWritten = 0;
constexpr int kStepsUnreadable = 1;
constexpr int kStepsNotWritable = 2;
constexpr int kStepsNoRule = 3;

// The whole program; the arguments are ignored. Prints nothing on standard output.
int StepsMain(int argc, char** argv);

#endif  // STEPS_STEPS_MAIN_H
