// Orvine as a library call: the answer that Orvine writes for a task of these terms, with the
// rule that continued each column. Safe to call from several threads at once: every call has
// its own form and its own in-memory files.
#ifndef ORVINE_ORVINE_API_H
#define ORVINE_ORVINE_API_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/engine_result.h"

namespace orvine {

// Continues `terms` by `count` terms. The answer is what Orvine writes to Orvine.kir for the
// task file that holds these terms one per line under the header "N M", each line without its
// leading blank and its CR LF. tree has one child per column (orvine_rule.h), and the rule
// ("col1: difference +2; col2: steps +1") and the words are printed from it. A column that only
// a fallback continued (empty groups, or a character kept from the last term) makes the status
// NoRule, the answer still given. With a rule, cost is the bits of every column's rule and spare
// the given terms that every column predicted. flags: kForeignCharacters, and kOnlyCopies when
// a column only repeats or cycles its given groups and predicted none of them (Orvine's 16-bit
// arithmetic stops the run rather than wrap). Tasks beyond Orvine's limits are Refused with the
// reason in words.
engine::Result OrvineSolve(const std::vector<std::string>& terms, int32_t count);

// The same within a deadline, looked at before each column: once it has passed the call returns
// GaveUp with no answer and the explanation "stopped at the time limit after solving 2 of 5
// columns".
engine::Result OrvineSolve(const std::vector<std::string>& terms, int32_t count,
                           const engine::Deadline& deadline);

}  // namespace orvine

#endif  // ORVINE_ORVINE_API_H
