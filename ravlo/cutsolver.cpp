/*
 * Solve reports failure for every input and leaves all state untouched.
 */
#include "cutsolver.h"

CutSolver::~CutSolver() = default;

bool CutSolver::Solve() { return false; }
