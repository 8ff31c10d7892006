// The engines nextterm asks, as one table: a name and a library call each. Adding an engine
// is adding a row in engines.cpp.
#ifndef NEXTTERM_ENGINES_H
#define NEXTTERM_ENGINES_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "common/engine_result.h"

namespace nextterm {

// An engine's library call. It stops with Status::GaveUp once the deadline has passed.
using SolveFunction = std::function<engine::Result(
    const std::vector<std::string>& terms, int32_t count, const engine::Deadline& deadline)>;

struct Engine {
  std::string name;     // "ravlo", "sepra", "Orvine", ...
  SolveFunction solve;  // thread-safe library call
  // Ask again with the letters in capitals when the terms hold small letters and no capitals
  // and no rule fitted (for an engine that continues capital letters only).
  bool capitalsRetry = false;
  // The call stops soon after its deadline passes. One that does not is never asked on the
  // caller's thread when a time limit holds (timed.h).
  bool keepsDeadline = true;
};

// How an engine reasons: "search" (ravlo), "columns" (sepra and Orvine, which read their rules
// off the same columns), else the engine's own name. Engines of one kind read the same evidence
// the same way, so only engines of different kinds that agree confirm an answer.
std::string EngineKind(const std::string& name);

// Every engine built into this program, in the order they are shown and break ties.
const std::vector<Engine>& BuiltinEngines();

// Picks engines by a comma-separated list of names (any letter case). Returns an empty string
// on success, else a one-line error naming the unknown engine.
std::string SelectEngines(const std::string& names, const std::vector<Engine>& from,
                          std::vector<Engine>& chosen);

}  // namespace nextterm

#endif  // NEXTTERM_ENGINES_H
