/*
 * Finds no rule: Solve reports failure without looking at its input.
 */
#include "numericsolver.h"

NumericSolver::~NumericSolver() = default;

bool NumericSolver::Solve() { return false; }
