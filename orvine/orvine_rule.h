// Orvine's column rules as data: which rule of the cascade continued a column and with which
// numbers and characters, as an engine::Rule node; its cost in bits, the given terms it
// predicted, and its rule text and words, all printed from that node.
#ifndef ORVINE_ORVINE_RULE_H
#define ORVINE_ORVINE_RULE_H

#include <string>
#include <utility>
#include <vector>

#include "common/engine_result.h"

namespace orvine {

// The rules of the column cascade, in the order the cascade tries them. A node's family is
// one of these; kNone is no rule (the column's wanted groups are left empty).
enum class ColumnFamily {
  kNone,
  kPeriod,                // the column repeats every `period` terms
  kDifference,            // adds `step` to the term before
  kSecondDifference,      // the difference changes by `step`
  kRatio,                 // multiplies the term before by `ratio`
  kRecurringDifferences,  // adds each `step` in turn
  kEmpty,                 // empty in every term
  kPositionSteps,         // each `position` steps on its own: "+1", "(+2,-1)" or "keep"
  kShift,                 // moves `by` characters to `side`; the new ones step by each `step`
  kDiagonalRight,         // each character follows the one before it in the term before
  kDiagonalLeft,          // each character follows the one after it in the term before
  kAddSame,               // adds `added` at `end` every time
  kAddTwoBefore,          // adds at `end` the `by` characters there of the term two before
  kAddStepping,           // adds at `end` characters stepping by each `step` from their neighbour
  kDoubledHalf,           // a half written twice, growing by a character stepping `step`
  kAddBothEnds,           // adds at both ends, stepping by each `front` and `back` step
  kGrowEveryPosition,     // grows by `by`, each position stepping on its own
  kCutEnd,                // loses `by` characters at the end
  kCutFront,              // loses `by` characters at the front
  kShrinkEveryPosition,   // loses `by` characters, each position stepping on its own
  kPalindrome,            // a palindrome whose first half grows as before
  kLengthPeriod,          // each term changes from the one `period` before as that one did
  kSegments,              // runs of one character continued
};

// The family of the node that holds the columns' nodes: one past the column rules.
constexpr int kColumnsFamily = static_cast<int>(ColumnFamily::kSegments) + 1;

// The stable name of a column rule for scripts: "period", "difference", "position-steps" ...
const char* ColumnFamilyName(ColumnFamily family);

using ColumnParams = std::vector<std::pair<std::string, std::string>>;

// The node of a column rule with its parameters, before it is checked against the terms.
engine::Rule ColumnNode(ColumnFamily family, ColumnParams params);

// Fills the node of column `column` (0-based) whose given groups are `given`, term by term:
// its part, its cost (the rule among the cascade's plus each parameter: IntegerBits for a
// number, engine::CharacterBits for a character), its spare (the given groups after those that
// fixed the rule, when the rule makes every given group it can be checked on from the groups
// before it; none when it misses one) and its words, which name the given groups it misses.
// A fallback node costs nothing and spares nothing.
void CheckColumn(engine::Rule& node, int column, const std::vector<std::string>& given,
                 bool fallback);

// Orvine's short text for a column node: "difference +2", "steps +1 (+2,-1)", "period 2".
std::string ColumnRuleText(const engine::Rule& node);

// Whether the node's rule only repeats or cycles the groups it was given.
bool CopiesGroups(const engine::Rule& node);

}  // namespace orvine

#endif  // ORVINE_ORVINE_RULE_H
