// formula: continues the integer terms of formula.luk by an exact formula into formula.kir.
#include "formula.h"

int main(int argc, char** argv) { return formula::FormulaMain(argc, argv); }
