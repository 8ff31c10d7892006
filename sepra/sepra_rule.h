// sepra's rules as data: each run position's RunRule as an engine::Rule node, with its cost in
// bits and the given terms it predicted, and the rule text and words printed from that node.
#ifndef SEPRA_SEPRA_RULE_H
#define SEPRA_SEPRA_RULE_H

#include <cstddef>
#include <string>
#include <vector>

#include "common/engine_result.h"
#include "run_rules.h"

namespace sepra {

// The stable name of a run rule's kind, for scripts: "none", "value-step", "column-cycle",
// "first-step", "carry-over". A node's family is the kind's enum value.
const char* RunRuleName(RunRule::Kind kind);

// The family of the node that holds the run positions' nodes: one past the kinds.
constexpr int kRunPositionsFamily = static_cast<int>(RunRule::Kind::kCarryOver) + 1;

// The node of run position `position` (0-based), continued by `rule` as fitted to `runs`, the
// position's runs of the given terms in order. Holds the rule's numbers in full (every step of
// a column cycle), its cost (the kind among the four that are rules, then each number) and the
// runs it predicted: all after those that fixed its numbers when it writes every given run as
// it is, none otherwise. A kNone node costs nothing and spares nothing.
engine::Rule RunRuleNode(const RunRule& rule, std::size_t position,
                         const std::vector<std::string>& runs);

// sepra's short text for a node of RunRuleNode: "letters step +1", "digits step -2",
// "digit columns period 2 step +2,+2 | +2,+3". A column cycle shows at most six classes and six
// columns, then "..."; the node keeps them all.
std::string RunRuleText(const engine::Rule& node);

// Whether the node's rule only repeats or cycles the runs it was given: a value step of 0, or
// a column cycle whose every step is 0.
bool CopiesRuns(const engine::Rule& node);

}  // namespace sepra

#endif  // SEPRA_SEPRA_RULE_H
