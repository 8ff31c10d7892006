// steps: continues the series of steps.luk into steps.kir.
#include "steps_main.h"

int main(int argc, char** argv) { return StepsMain(argc, argv); }
