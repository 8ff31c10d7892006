// The page's one way into the solvers: a C function that the compiled module exports, taking
// the terms as the user typed them and the wanted count, and giving back exactly the JSON
// object that `nextterm --json` prints for the same input. The page only presents it.
#include <emscripten/emscripten.h>

#include <string>

#include "web_solve.h"

extern "C" {

// Returns a NUL-terminated UTF-8 JSON text that stays valid until the next call. The module
// runs in one Web Worker and answers one request at a time, so one buffer is enough.
EMSCRIPTEN_KEEPALIVE const char* nextterm_solve_json(const char* termsText, int count) {
  static std::string json;
  json = web::Solve(termsText == nullptr ? std::string() : std::string(termsText), count);
  return json.c_str();
}

// The same for a question: 0 what comes next, 1 what came before, 2 which term is wrong; terms
// marked missing (? or _) are filled in any case.
EMSCRIPTEN_KEEPALIVE const char* nextterm_ask_json(const char* termsText, int count, int question) {
  static std::string json;
  json = web::Ask(termsText == nullptr ? std::string() : std::string(termsText), count, question);
  return json.c_str();
}

// The solve in steps (web_solve.h): the request, then one call per engine, each returning the
// answer ranked over the engines asked so far. Times in seconds: 0 no limit, below 0 passed.
EMSCRIPTEN_KEEPALIVE const char* nextterm_begin_json(const char* termsText, int count, int question,
                                                     double seconds) {
  static std::string json;
  json = web::Begin(termsText == nullptr ? std::string() : std::string(termsText), count, question,
                    seconds);
  return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* nextterm_step_json(int index, double secondsLeft) {
  static std::string json;
  json = web::Step(index, secondsLeft);
  return json.c_str();
}

}  // extern "C"
