// The shared solve entry point as the page's module sees it: the `nextterm --json` object for
// the terms as typed and the wanted count.
#ifndef WEB_SOLVE_JSON_H
#define WEB_SOLVE_JSON_H

#include <string>

std::string SolveJsonFor(const std::string& termsText, int count);

#endif  // WEB_SOLVE_JSON_H
