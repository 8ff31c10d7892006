// The blocks engine: continues sequences built from groups (runs of one value, counting runs,
// prefixes of well-known sequences, mountains), whose sizes, starts and steps follow simple rules
// of their own, with markers between groups, groups of groups and two structures taking turns.
#ifndef BLOCKS_BLOCKS_API_H
#define BLOCKS_BLOCKS_API_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/engine_result.h"

// Continues terms (all integers, or all single letters of one case, read by their alphabet
// position) by count further terms.
//   Rule:    the answer, the rule in symbols and in words, the rule as a tree, its description
//            length in bits (cost) and the given terms it predicted rather than was fitted to
//            (spare, at least 1). Kept only when it states the terms in at least 3 bits fewer
//            than writing them out (plainly or as differences, whichever is shorter), and when
//            it cuts them into at least two whole groups of which one holds two terms or more.
//            A structure that only repeats must show its period twice.
//   NoRule:  no group structure is simpler than the terms, or the terms are a plain
//            progression (a formula states those better).
//   Refused: beyond the limits (fewer than 4 or more than 200 terms, a count outside 0..1000,
//            terms that are not integers of at most 12 digits or single letters of one case);
//            the explanation names the limit.
//   GaveUp:  only from the call with a deadline, once it passed: no answer, and the explanation
//            says how far the search got ("stopped at the time limit after trying 12 of 40
//            ways to cut the terms into groups").
// Thread-safe: no state outlives a call.
engine::Result BlocksSolve(const std::vector<std::string>& terms, int32_t count);

// The same with a deadline, looked at before each way of cutting the terms into groups (also
// inside the search of a parameter's own groups). Without one passing, the result is the
// two-argument call's.
engine::Result BlocksSolve(const std::vector<std::string>& terms, int32_t count,
                           const engine::Deadline& deadline);

#endif  // BLOCKS_BLOCKS_API_H
