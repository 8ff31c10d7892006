// steps' rules as data: the kinds of node in the engine::Rule tree that StepsSolve returns, and
// the rule text and the words, both rendered from the tree alone. The solver builds the tree
// from the same models that computed the answer, so what the words say is what was computed.
//
// The shape of a tree:
//   layout           "one-series", "series-in-turn" or "groups"; params: series
//   └ series         one per series taking turns; part: firstTerm, termStep
//     └ component    "named", "steps" or "related": one integer sequence read from the terms
//                    (the number, a digit run or one letter position; part.name says which)
//       params: form (integer, decimal, fraction) or letters (upper, lower); given, the terms
//       it was fitted to; next, its first wanted value; wrap (letters: "past Z", "back past A")
//       steps:   start, the first term; children: one step per turn
//       named:   child: the operand sequence the terms are
//       related: op (+ or ×), by, previous (number or letters): this member of a group from
//                the previous member
//       └ step       "add", "times", "divide", "times-add", "square-add"; part: firstTerm (the
//                    term it is first applied to) and termStep (how many steps take turns)
//         └ operand  "constant", "counting", "arithmetic", "squares", "odd", "primes",
//                    "geometric", "cubes", "alternating"; part.name: "added", "multiplier" or
//                    "divisor"; params as the family needs; part.terms: its values o(0), o(1)...
//                    for every use on the given terms and the next, three at least (a
//                    constant: its one value)
#ifndef STEPS_STEPS_TREE_H
#define STEPS_STEPS_TREE_H

#include <string>

#include "common/engine_result.h"

namespace steps {

// Every kind of node steps puts in a tree; the values are stable (scripts may store them).
enum class Node {
  kOneSeries = 0,
  kSeriesInTurn = 1,
  kGroups = 2,
  kSeries = 3,
  kNamed = 4,
  kSteps = 5,
  kRelated = 6,
  kAdd = 7,
  kTimes = 8,
  kDivide = 9,
  kTimesAdd = 10,
  kSquareAdd = 11,
  kConstant = 12,
  kCounting = 13,
  kArithmetic = 14,
  kSquares = 15,
  kOdd = 16,
  kPrimes = 17,
  kGeometric = 18,
  kCubes = 19,
  kAlternating = 20,
};

// The stable name of a node kind ("add", "squares"), as it stands in Rule::name.
const char* NodeName(Node node);

// The value of a param of node; "" when it has none.
const std::string& Param(const engine::Rule& node, const char* key);

// The rule in symbols ("3 +4", "{1 +1 | 20 -2}", "1 (+[1,2,3..], +[1,3,5..])").
std::string RuleText(const engine::Rule& tree);

// Fills the words of every node of tree (each node's words include its children's) and returns
// the root's: "+1, +3, +5, +7: the odd numbers; next +9".
std::string RenderWords(engine::Rule& tree);

}  // namespace steps

#endif  // STEPS_STEPS_TREE_H
