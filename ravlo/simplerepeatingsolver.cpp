#include "simplerepeatingsolver.h"

SimpleRepeatingSolver::~SimpleRepeatingSolver() = default;

bool SimpleRepeatingSolver::Solve() { return false; }
