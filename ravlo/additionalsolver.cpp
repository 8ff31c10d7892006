/*
 * Declines every sequence, so the roster search moves on to its next solver.
 */
#include "additionalsolver.h"

AdditionalSolver::~AdditionalSolver() = default;

bool AdditionalSolver::Solve() { return false; }
