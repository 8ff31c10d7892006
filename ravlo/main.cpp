// ravlo: continues ravlo.luk, or with -a every task of the batch folder.
#include "driver.h"

int main(int argc, char** argv) { return ravlo::RavloMain(argc, argv); }
