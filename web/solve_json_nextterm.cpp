// The page's module answers through the front end's own solve call, so that it gives exactly
// what `nextterm --json` prints.
#include <string>

#include "solve.h"
#include "solve_json.h"

std::string SolveJsonFor(const std::string& termsText, int count) {
  return nextterm::SolveToJson(termsText, count);
}
