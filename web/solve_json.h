// The shared solve entry point as the page's module sees it: the `nextterm --json` object for
// the terms as typed and the wanted count.
#ifndef WEB_SOLVE_JSON_H
#define WEB_SOLVE_JSON_H

#include <string>

std::string SolveJsonFor(const std::string& termsText, int count);

// The same for a question beyond the next term (0 next, 1 before, 2 the wrong term); terms
// marked missing (? or _) are filled.
std::string AskJsonFor(const std::string& termsText, int count, int question);

#endif  // WEB_SOLVE_JSON_H
