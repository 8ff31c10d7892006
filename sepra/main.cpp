// sepra: continues the runs of sepra.luk into sepra.kir.
#include "driver.h"

int main(int argc, char** argv) { return sepra::SepraMain(argc, argv); }
