// What the engines that continue terms part by part (a run position, a column of groups) share
// when they hand over their rule as an engine::Rule tree: the price of a literal character and
// the way the parts' costs and spares make the whole rule's. Header-only.
#ifndef COMMON_COLUMN_RULES_H
#define COMMON_COLUMN_RULES_H

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bits.h"
#include "engine_result.h"

namespace engine {

// A character a rule writes out as it is ("adds \"b\""): one of the 95 printable ones, the
// same for a digit, a letter or a sign, so that a rule does not look simpler for the class of
// the character it names.
inline double CharacterBits() { return ChoiceBits(95); }

// A rule that is only its parts, each part continued on its own: it costs what its parts cost,
// and a given term counts as predicted only when every part predicted its share of it, so it
// spares what its least sparing part spares. words are the parts' words joined by "; ".
inline void CombineParts(Rule& whole) {
  whole.cost = 0;
  whole.spare = whole.children.empty() ? 0 : whole.children.front().spare;
  whole.words.clear();
  for (const Rule& part : whole.children) {
    whole.cost += part.cost;
    whole.spare = std::min(whole.spare, part.spare);
    if (!whole.words.empty()) whole.words += "; ";
    whole.words += part.words;
  }
}

// The value of a rule's parameter by its key, or "" when it has none of that key.
inline std::string Param(const Rule& rule, const std::string& key) {
  for (const auto& [name, value] : rule.params) {
    if (name == key) return value;
  }
  return std::string();
}

// Every value of a parameter that a rule lists several times ("step" per column), in order.
inline std::vector<std::string> Params(const Rule& rule, const std::string& key) {
  std::vector<std::string> values;
  for (const auto& [name, value] : rule.params) {
    if (name == key) values.push_back(value);
  }
  return values;
}

// Counts back from the last of `given` terms how many in a row `reproduced(t)` holds for,
// stopping at the first it does not or at term `needed` (the terms before it fixed the rule):
// the terms a rule predicted rather than was fitted to.
template <typename Reproduced>
int SpareFromTheEnd(int given, int needed, Reproduced reproduced) {
  int spare = 0;
  for (int t = given - 1; t >= std::max(needed, 0) && reproduced(t); --t) ++spare;
  return spare;
}

}  // namespace engine

#endif  // COMMON_COLUMN_RULES_H
