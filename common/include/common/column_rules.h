// What the engines that continue terms part by part (a run position, a column of groups) share
// when they hand over their rule as an engine::Rule tree: the price of a literal character and
// the way the parts' costs and spares make the whole rule's. Header-only.
#ifndef COMMON_COLUMN_RULES_H
#define COMMON_COLUMN_RULES_H

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/bits.h"
#include "common/engine_result.h"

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

// The given terms a rule predicted rather than was fitted to: all but the `needed` ones that
// fixed its choices, provided it reproduces every term from `firstChecked` on from the terms
// before it (`reproduced(t)`); none when it misses one, since a rule that the given terms
// contradict predicted nothing.
template <typename Reproduced>
int SpareTerms(int given, int needed, int firstChecked, Reproduced reproduced) {
  for (int t = std::max(firstChecked, 1); t < given; ++t) {
    if (!reproduced(t)) return 0;
  }
  return std::max(0, given - needed);
}

}  // namespace engine

#endif  // COMMON_COLUMN_RULES_H
