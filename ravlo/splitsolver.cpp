#include "splitsolver.h"

SplitSolver::~SplitSolver() = default;

bool SplitSolver::Solve() { return false; }
