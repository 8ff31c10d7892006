/*
 * Solve reports failure without reading the pattern, budget or answer count.
 */
#include "slicesolver.h"

SliceSolver::~SliceSolver() = default;

bool SliceSolver::Solve() { return false; }
