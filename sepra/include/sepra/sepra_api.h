// sepra as a library call: one task in, one engine::Result out, for front ends that ask several
// engines in-process.
#ifndef SEPRA_SEPRA_API_H
#define SEPRA_SEPRA_API_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/engine_result.h"

namespace sepra {

// Solves the task that a task file with the header "N M" (N = terms.size(), M = count) and these
// terms, one per line, would hold, exactly as the program does.
//   Rule:    every run position was continued by a rule; answer = the lines sepra writes to its
//            answer file, tree = one child per run position (see sepra_rule.h), and printed
//            from it rule = one short text per run position ("run1: letters step +1;
//            run2: digits step +1"), explanation = the same in words. cost = the bits of all
//            run positions' rules; spare = the given terms every run position predicted.
//   NoRule:  sepra still writes an answer, but no rule made all of it: the terms differ in run
//            shape (every answer is the fixed "00"), a run position fitted no rule (it adds
//            nothing), there are no runs at all (empty answers), or answers were left out to keep
//            the answer file within its size bound. answer holds what sepra writes all the same;
//            tree holds the run positions when the terms share one shape; cost is -1, spare 0.
//   Refused: no task file can hold the task (a term with a line feed, or ending in a carriage
//            return, which the reader would take as a line end; fewer than 0 wanted terms);
//            answer is empty and explanation says which.
// flags: kWrapped when a value in the answer wrapped around (sepra keeps the wrapped value),
// kForeignCharacters, and kOnlyCopies when a run position only repeats or cycles its given runs
// and predicted none of them. seconds holds the wall time. Safe to call from several threads.
engine::Result SepraSolve(const std::vector<std::string>& terms, int32_t count);

// The same with the answers kept within maxBytes of answer-file text instead of the program's
// bound, so that tests reach the bound cheaply.
engine::Result SepraSolve(const std::vector<std::string>& terms, int32_t count,
                          std::size_t maxBytes);

// The same within a deadline: sepra looks at it between terms, run positions and answers, and
// once it has passed returns GaveUp with no answer and the explanation "stopped at the time
// limit after ..." saying how far it got ("after 3 of 40 run positions fitted").
engine::Result SepraSolve(const std::vector<std::string>& terms, int32_t count,
                          const engine::Deadline& deadline);

}  // namespace sepra

#endif  // SEPRA_SEPRA_API_H
