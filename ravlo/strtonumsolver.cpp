/*
 * Solve fails at once, without reading the pattern or changing the answer.
 */
#include "strtonumsolver.h"

StrToNumSolver::~StrToNumSolver() = default;

bool StrToNumSolver::Solve() { return false; }
