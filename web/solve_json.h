// The shared solve entry point as the page's module sees it: the `nextterm --json` object for
// the terms as typed and the wanted count.
#ifndef WEB_SOLVE_JSON_H
#define WEB_SOLVE_JSON_H

#include <string>

std::string SolveJsonFor(const std::string& termsText, int count);

// The same for a question beyond the next term (0 next, 1 before, 2 the wrong term); terms
// marked missing (? or _) are filled.
std::string AskJsonFor(const std::string& termsText, int count, int question);

// The solve in steps, one engine per call, so that the page can show each engine's answer as
// it comes. BeginJsonFor reads the terms; for a plain "what comes next" it keeps them and
// returns {"steps": [engine names, in the order they are shown], "order": [indices, the quick
// engines first]}, and StepJsonFor(i, ...) asks engine i and returns the --json object ranked
// over the engines asked so far (after the last one, the same object as SolveJsonFor's). Any
// other request (bad input, missing terms, the other questions) is answered whole: the object
// AskJsonFor gives, with every engine held to `seconds` from the start of the call.
// Time limits are in seconds: more than 0 a limit, 0 none, less than 0 already passed.
std::string BeginJsonFor(const std::string& termsText, int count, int question, double seconds);
std::string StepJsonFor(int index, double secondsLeft);

#endif  // WEB_SOLVE_JSON_H
