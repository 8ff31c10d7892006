#include "alphasolver.h"

AlphaSolver::~AlphaSolver() = default;

bool AlphaSolver::Solve() { return false; }
