// The formula engine as a library call, for a front end that asks every engine in-process.
#ifndef FORMULA_FORMULA_API_H
#define FORMULA_FORMULA_API_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine_result.h"

// Finds an exact formula for the given integer terms and continues them by count terms.
// engine is "formula". Rule: answer holds the count terms, rule the formula in symbols, cost
// and spare are filled. NoRule ("no formula"): no family fits with terms to spare, or a term is
// not an integer. Refused: more than 64 terms, a term of more than 1000 digits, more than
// 10000 wanted terms, or an answer of more than 1 MiB. Thread-safe.
engine::Result FormulaSolve(const std::vector<std::string>& terms, int32_t count);

#endif  // FORMULA_FORMULA_API_H
