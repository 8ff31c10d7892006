// The page's module answers through the front end's own solve call, so that it gives exactly
// what `nextterm --json` prints.
#include <string>

#include "questions.h"
#include "solve.h"
#include "solve_json.h"

std::string SolveJsonFor(const std::string& termsText, int count) {
  return nextterm::SolveToJson(termsText, count);
}

std::string AskJsonFor(const std::string& termsText, int count, int question) {
  return nextterm::AskToJson(termsText, count, question);
}
