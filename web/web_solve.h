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

// The solve one engine at a time (BeginJsonFor and StepJsonFor in solve_json.h): Begin reads
// the request and answers it whole unless it is a plain "what comes next", for which it gives
// the engines' names; Step(i) asks engine i and gives the answer ranked so far. Time limits in
// seconds: 0 none, less than 0 already passed. Never throw, as above.
std::string Begin(const std::string& termsText, int count, int question, double seconds);
std::string Step(int index, double secondsLeft);

}  // namespace web

#endif  // WEB_WEB_SOLVE_H
