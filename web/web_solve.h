// The solve call behind the page's exported function.
#ifndef WEB_WEB_SOLVE_H
#define WEB_WEB_SOLVE_H

#include <string>

namespace web {

// The `nextterm --json` object for the terms as typed ("2 4 6", "2, 4, 6" or one per line) and
// the wanted count. Never throws: a failure inside the solvers comes back as a JSON object
// {"error": "..."} that the page shows in words.
std::string Solve(const std::string& termsText, int count);

// The same for a question beyond the next term (0 next, 1 before, 2 the wrong term).
std::string Ask(const std::string& termsText, int count, int question);

}  // namespace web

#endif  // WEB_WEB_SOLVE_H
