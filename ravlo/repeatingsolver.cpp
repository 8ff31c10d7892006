/*
 * Solve returns false for every pattern, without reading any state.
 */
#include "repeatingsolver.h"

RepeatingSolver::~RepeatingSolver() = default;

bool RepeatingSolver::Solve() { return false; }
