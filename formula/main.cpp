// formula: continues the terms of formula.luk by an exact formula into formula.kir (exit
// statuses: common/task_file.h; no formula gives an empty file and 0).
#include "console.h"

int main() { return taskfile::RunTaskProgram(formula::ConsoleProgram()); }
