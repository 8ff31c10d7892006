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

#include "common/engine_result.h"
#include "engines.h"
#include "ranking.h"
#include "rule_tree.h"

namespace nextterm {

struct EngineAnswer {
  engine::Result result;            // with the rule as data (result.tree) when the engine gives it
  Evidence evidence;                // what stands behind its answer
  Verdict verdict = Verdict::None;  // what that evidence earns
  // The engine gave fewer terms than asked: its rule stops there (it has no rule for the whole
  // count, but one for these first terms).
  bool shortAnswer = false;
};

// Engines that gave the same answer.
struct Agreement {
  std::vector<std::string> answer;
  std::vector<std::string> engines;
};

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
// Every engine stops at the deadline with status "gave-up".
Report SolvePuzzle(const std::vector<std::string>& terms, int32_t count,
                   const std::vector<Engine>& engines,
                   const engine::Deadline& deadline = engine::Deadline());

// The two halves of SolvePuzzle, for callers that ask the engines their own way (in parallel,
// within a time limit): one engine's answer, and the report ranked from every engine's answer
// (answers[i] from engines[i]).
// An engine still working when the deadline passes stops with status "gave-up".
EngineAnswer AskEngine(const Engine& engine, const std::vector<std::string>& terms, int32_t count,
                       const engine::Deadline& deadline = engine::Deadline());
Report BuildReport(const std::vector<std::string>& terms, int32_t count,
                   const std::vector<Engine>& engines, std::vector<EngineAnswer> answers);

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
