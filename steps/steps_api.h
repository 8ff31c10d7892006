// The steps engine: continues exam-style series (operation patterns, alphabet positions, mixed
// terms) with the simplest rule of a small grammar, and says how simple that rule is.
#ifndef STEPS_STEPS_API_H
#define STEPS_STEPS_API_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine_result.h"

// Continues terms by count further terms. Rule with the answer, the rule in symbols and in
// words, its description length in bits (cost) and the given terms it predicted (spare);
// NoRule when no rule of the grammar is shorter than the terms it explains; Refused beyond the
// engine's limits (fewer than 3 or more than 40 terms, terms longer than 40 characters or with
// other characters than letters, digits and a leading minus, a count outside 0..100), with the
// limit in the explanation. Thread-safe; exact integer arithmetic throughout.
engine::Result StepsSolve(const std::vector<std::string>& terms, int32_t count);

#endif  // STEPS_STEPS_API_H
