/*
 * Solve returns false unconditionally, so no run encoding takes place here.
 */
#include "trimsolver.h"

TrimSolver::~TrimSolver() = default;

bool TrimSolver::Solve() { return false; }
