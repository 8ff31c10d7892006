// A rule that formula found for a whole puzzle, as every family hands it to the search: its
// parameters and cost, its texts, its rule tree and the continuation.
#ifndef FORMULA_FOUND_H
#define FORMULA_FOUND_H

#include <string>
#include <vector>

#include "common/engine_result.h"
#include "fit.h"

namespace formula {

// Bits to name a base family (polynomial, recurrence, classic, core, transformed) and a
// transform or a family beside them.
constexpr double kFamilyBits = 2;
constexpr double kTransformBits = 2;

struct Found {
  int params = 0;  // the given terms that fix the rule: the rest are spare
  double bits = 0;
  std::string rule;
  std::string words;
  engine::Rule tree;
  std::vector<Rat> answer;
  bool tooLong = false;  // the answer would pass the digit bound
  unsigned flags = 0;    // engine::Flag bits
};

}  // namespace formula

#endif  // FORMULA_FOUND_H
