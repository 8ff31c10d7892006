// How nextterm weighs the engines' answers against each other.
//
// The currency is the description length of a rule: `cost`, the bits needed to state it (to
// name each rule family among the choices at its place, plus every parameter, an integer v
// costing about 2*log2(|v|+1)+1 bits), and `spare`, the given terms beyond those needed to fix
// the rule's free choices, that is the terms it predicted rather than was fitted to. The
// formula and steps engines fill both themselves; for ravlo, sepra and Orvine nextterm works
// them out from the rule text.
//
// Ranking, best first:
//   1. a rule that fitted (status "rule") over anything else (a fallback, no rule, refusal);
//   2. among rules, one that predicted at least one given term (spare > 0) over one that was
//      only fitted: a rule with as many choices as there are terms fits anything;
//   3. then the lowest cost per given term: the shorter explanation of the same terms;
//   4. then the most spare terms; then the engines' order (ravlo, sepra, Orvine, ...).
// A careful solver trusts the short rule that the data over-determine; that is what this
// order encodes. Every engine's answer is still shown; ranking only picks the best one.
#ifndef NEXTTERM_RANKING_H
#define NEXTTERM_RANKING_H

#include <string>
#include <vector>

#include "engine_result.h"

namespace nextterm {

// Cost in bits and needed terms of a rule written as per-column parts separated by ';', each
// part "label: words with numbers" (sepra's runs, Orvine's columns): each part costs the bits
// to pick its family among the engine's families plus the bits of every integer it states, and
// needs one term more than it states integers.
double ColumnRuleCost(const std::string& rule, int& needed);

// Fills cost and spare for a result with a rule whose engine left cost unset (negative),
// from its rule text; terms is the number of given terms. Results without a rule keep
// cost -1 and spare 0.
void FillColumnCost(engine::Result& result, size_t terms);

// True when a should rank before b (see above); order is the engines' order of a and b.
bool RanksBefore(const engine::Result& a, size_t orderA, const engine::Result& b, size_t orderB,
                 size_t terms);

// Indices of results, best first.
std::vector<size_t> RankResults(const std::vector<engine::Result>& results, size_t terms);

}  // namespace nextterm

#endif  // NEXTTERM_RANKING_H
