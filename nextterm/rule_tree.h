// An engine's rule as data (engine::Rule, which the engine fills), exported as JSON for scripts
// and for drawing on the web page. Nothing here reads an engine's rule text.
#ifndef NEXTTERM_RULE_TREE_H
#define NEXTTERM_RULE_TREE_H

#include <nlohmann/json.hpp>

#include "common/bits.h"
#include "common/engine_result.h"

namespace nextterm {

// The shared coding of integers, for the front end's own pricing.
using engine::IntegerBits;

// {"family", "params", "part", "words", "cost", "spare", "children"}: family is the family's
// stable name, params an object of the node's parameters in order, part {"name", "firstTerm",
// "termStep", "firstChar", "charCount", "terms"} with long derived sequences cut to their first
// terms.
nlohmann::ordered_json RuleToJson(const engine::Rule& rule);

}  // namespace nextterm

#endif  // NEXTTERM_RULE_TREE_H
