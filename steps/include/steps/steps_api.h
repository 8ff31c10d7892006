// The steps engine: continues exam-style series (operation patterns, alphabet positions, mixed
// terms) with the simplest rule of a small grammar, and says how simple that rule is.
#ifndef STEPS_STEPS_API_H
#define STEPS_STEPS_API_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/engine_result.h"

// Continues terms by count further terms. Rule with the answer, the rule as data (tree: an
// engine::Rule whose node kinds are steps' own, see steps_tree.h), the rule in symbols and in
// words (both rendered from the tree), its description length in bits in the shared coding of
// common/bits.h (cost), the given terms it predicted (spare) and its flags (kOnlyCopies for a
// rule that only cycles given terms shown no more than twice, kForeignCharacters); NoRule when
// no rule of the grammar is shorter than the terms it explains; Refused beyond the engine's
// limits (fewer than 3 or more than 40 terms, terms longer than 40 characters, terms other than
// numbers or letters and digits, a count outside 0..100), with the limit in the explanation.
// Numbers may be integers, decimals ("12.5", "-0.25") or fractions ("3/4"): they are exact, and
// answers take the form of the terms (decimals while they terminate, else fractions).
// Thread-safe; exact arithmetic throughout.
engine::Result StepsSolve(const std::vector<std::string>& terms, int32_t count);

// The same with a deadline, looked at before fitting each component of each series. Once it has
// passed: GaveUp, no answer, and an explanation that says how far the search got ("stopped at
// the time limit after trying 1 of 3 ways of taking turns (one series, two, three)"). Without
// one passing, the result is the two-argument call's.
engine::Result StepsSolve(const std::vector<std::string>& terms, int32_t count,
                          const engine::Deadline& deadline);

#endif  // STEPS_STEPS_API_H
