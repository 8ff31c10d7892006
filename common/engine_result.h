// The one result shape that every engine's library call returns, so that a front end can ask
// each engine in-process and compare. Header-only; no engine depends on another through it.
#ifndef COMMON_ENGINE_RESULT_H
#define COMMON_ENGINE_RESULT_H

#include <string>
#include <vector>

namespace engine {

enum class Status {
  Rule,     // a rule fitted the given terms; answer holds its continuation
  NoRule,   // the engine ran and no rule fitted; answer holds its fallback, if it writes one
  Refused,  // the task is outside the engine's limits; explanation says which
  GaveUp,   // a bound on work stopped the engine before it could decide
  Error,    // the engine failed; explanation says how
};

// "rule", "no-rule", "refused", "gave-up" or "error": the words scripts read.
inline const char* StatusName(Status status) {
  switch (status) {
    case Status::Rule: return "rule";
    case Status::NoRule: return "no-rule";
    case Status::Refused: return "refused";
    case Status::GaveUp: return "gave-up";
    case Status::Error: return "error";
  }
  return "error";
}

struct Result {
  std::string engine;               // "ravlo", "sepra", "Orvine", "formula", "steps"
  Status status = Status::NoRule;
  std::vector<std::string> answer;  // the wanted terms, as the engine's program would write them
  std::string rule;                 // the engine's own rule text; empty when it has none
  std::string explanation;          // the rule in words, or why there is none
  std::string via;                  // how the answer was reached when not directly ("capitals")
  // How much the rule costs to state, in bits: the engine's description length of its rule
  // (choices made, parameters fixed). Lower is simpler. Negative when the engine has no rule.
  double cost = -1;
  // Given terms beyond those needed to fix the rule's free choices: the terms it predicted
  // rather than was fitted to. Zero when it has no rule.
  int spare = 0;
  double seconds = 0;               // wall time of the call
};

}  // namespace engine

#endif  // COMMON_ENGINE_RESULT_H
