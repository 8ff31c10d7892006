// ravlo as a library call: one task in, one engine::Result out, for front ends that ask several
// engines in-process.
#ifndef RAVLO_RAVLO_API_H
#define RAVLO_RAVLO_API_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/engine_result.h"

namespace ravlo {

// Runs the whole pattern search on the given terms for count wanted terms, as the console
// driver does for one task file.
//   Rule:    answer = exactly the terms ravlo writes to its answer file, rule = the tag text of
//            the winning rule, tree = that rule as data, explanation = it in words, cost = the
//            bits to state it (common/bits.h), spare = the given terms it predicted beyond
//            those that fixed it. flags: kWrapped when its 32-bit arithmetic wrapped around
//            (the answer keeps the wrapped values), kForeignCharacters when the answer holds
//            a character class no given term holds, kOnlyCopies when the answer only repeats
//            given terms and the rule predicted fewer given terms than it needed.
//   Refused: the task is outside the search's limits (fewer than three terms, too many terms,
//            a term too long, no or too many wanted terms); explanation says which.
//   GaveUp:  the bound on the search's work stopped it before it could decide, or (with a
//            deadline) the time limit did; the explanation says which, and for the time limit
//            which levels were searched through ("after searching levels 1–17"). No answer.
//   NoRule:  every level was searched and no rule fits.
// Without a rule cost is -1; seconds holds the wall time. Safe to call from several threads.
engine::Result RavloSolve(const std::vector<std::string>& terms, int32_t count);
// The same with another bound on the search's work (see SearchCache::kDefaultWorkLimit).
engine::Result RavloSolve(const std::vector<std::string>& terms, int32_t count, int64_t workLimit);
// The same within a time limit (the bound on work stays): the search reads the clock before
// each level and every few thousand units of work within one, and returns GaveUp within about
// a millisecond of the deadline passing or being cancelled. An unlimited deadline gives
// exactly the two-argument call's result.
engine::Result RavloSolve(const std::vector<std::string>& terms, int32_t count,
                          const engine::Deadline& deadline);

}  // namespace ravlo

#endif  // RAVLO_RAVLO_API_H
