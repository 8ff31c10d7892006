// sepra: continues the runs of sepra.luk into sepra.kir.
#include "sepra.h"

int main(int argc, char** argv) { return SepraMain(argc, argv); }
