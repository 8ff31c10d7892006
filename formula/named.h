// Well-known sequences by name, so that the words of a rule can say what the terms are ("the
// Fibonacci numbers") whatever family found them. Their terms are computed here.
#ifndef FORMULA_NAMED_H
#define FORMULA_NAMED_H

#include <string>
#include <vector>

#include "fit.h"

namespace formula {

// The name of a well-known sequence ("the Catalan numbers") of which terms is a run of at
// least five consecutive entries; "" when there is none.
std::string WellKnownName(const std::vector<Int>& terms);

}  // namespace formula

#endif  // FORMULA_NAMED_H
