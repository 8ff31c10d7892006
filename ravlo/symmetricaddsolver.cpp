/*
 * Solve fails for any input and starts no nested search.
 */
#include "symmetricaddsolver.h"

SymmetricAddSolver::~SymmetricAddSolver() = default;

bool SymmetricAddSolver::Solve() { return false; }
