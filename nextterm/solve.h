// Solving one puzzle with every engine: runs the engines one after another in this thread,
// explains each rule in words, ranks the answers and shows where the engines agree. No threads
// and no file access on this path, so that the web page can compile it.
#ifndef NEXTTERM_SOLVE_H
#define NEXTTERM_SOLVE_H

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine_result.h"
#include "engines.h"
#include "rule_tree.h"

namespace nextterm {

struct EngineAnswer {
  engine::Result result;  // with the rule as data (result.tree) when the engine gives it
};

// Engines that gave the same answer.
struct Agreement {
  std::vector<std::string> answer;
  std::vector<std::string> engines;
};

// How sure nextterm is of its best answer, from the evidence the engines give (ranking.h):
// Sure and Likely are claims, Guess is shown but not claimed, None means no engine has a rule.
enum class Verdict { Sure, Likely, Guess, None };

// "sure", "likely", "guess" or "none".
const char* VerdictName(Verdict verdict);

struct Report {
  std::vector<std::string> terms;
  int32_t count = 0;
  std::vector<EngineAnswer> engines;  // in the engines' order
  std::vector<size_t> ranking;        // indices into engines, best first
  int best = -1;                      // index of the best answer; -1 when no engine found a rule
  Verdict verdict = Verdict::None;    // how sure the best answer is
  // Every distinct answer that holds a non-empty term, the one most engines gave first.
  std::vector<Agreement> agreements;
};

// Asks each engine. The terms and count must have passed CheckPuzzle (terms.h). An engine
// that throws is reported with status "error".
Report SolvePuzzle(const std::vector<std::string>& terms, int32_t count,
                   const std::vector<Engine>& engines);

// The --json object: {"terms", "count", "best", "engines", "agreement"}.
nlohmann::ordered_json ReportToJson(const Report& report);

// JSON text of a json value; bytes that are not UTF-8 come out as U+FFFD, never an exception.
std::string DumpJson(const nlohmann::ordered_json& value);

// The plain console text: the best answer, then one line per engine, then agreement.
std::string ReportToText(const Report& report);

// The one entry point shared with the web page: splits termsText into terms (blanks, commas
// and line ends separate), asks every built-in engine for count terms, and returns exactly the
// --json object as text; for bad input {"error": "<one-line reason>"}.
std::string SolveToJson(const std::string& termsText, int count);

}  // namespace nextterm

#endif  // NEXTTERM_SOLVE_H
