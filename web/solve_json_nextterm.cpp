// The page's module answers through the front end's own solve calls, so that it gives exactly
// what `nextterm --json` prints.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/deadline.h"
#include "questions.h"
#include "solve.h"
#include "solve_json.h"
#include "terms.h"

std::string SolveJsonFor(const std::string& termsText, int count) {
  return nextterm::SolveToJson(termsText, count);
}

std::string AskJsonFor(const std::string& termsText, int count, int question) {
  return nextterm::AskToJson(termsText, count, question);
}

namespace {

using nextterm::DumpJson;
using nextterm::Engine;
using nextterm::EngineAnswer;

engine::Deadline DeadlineIn(double seconds) {
  if (seconds < 0) return engine::Deadline::At(engine::Deadline::Clock::now());
  return engine::Deadline::After(seconds);
}

// The puzzle being solved in steps, and each engine's answer once asked.
struct Steps {
  std::vector<std::string> terms;
  int count = 0;
  std::vector<std::optional<EngineAnswer>> answers;  // by index into BuiltinEngines()
};
Steps current;

}  // namespace

std::string BeginJsonFor(const std::string& termsText, int count, int question, double seconds) {
  current = Steps();
  std::vector<std::string> terms;
  const std::string problem = nextterm::ReadPuzzleText(termsText, count, terms);
  if (!problem.empty()) return DumpJson({{"error", problem}});
  const bool gaps = std::any_of(terms.begin(), terms.end(), nextterm::IsGap);
  // The questions ask the engines many times, all within the one limit.
  if (question != nextterm::kNext || gaps)
    return nextterm::AskToJson(termsText, count, question, DeadlineIn(seconds));
  const std::vector<Engine>& engines = nextterm::BuiltinEngines();
  current.terms = terms;
  current.count = count;
  current.answers.resize(engines.size());
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (const Engine& e : engines) names.push_back(e.name);
  // The searching engine last: on long terms its search is the one that runs for seconds,
  // and meanwhile the others' answers are on the screen. The order of asking changes nothing
  // in the answer: the report is ranked in the engines' own order.
  nlohmann::ordered_json order = nlohmann::ordered_json::array();
  for (const bool search : {false, true}) {
    for (size_t i = 0; i < engines.size(); ++i) {
      if ((nextterm::EngineKind(engines[i].name) == "search") == search) order.push_back(i);
    }
  }
  return DumpJson({{"steps", names}, {"order", order}});
}

std::string StepJsonFor(int index, double secondsLeft) {
  const std::vector<Engine>& all = nextterm::BuiltinEngines();
  if (current.answers.empty()) return DumpJson({{"error", "no puzzle to solve: begin first"}});
  if (index < 0 || static_cast<size_t>(index) >= all.size())
    return DumpJson({{"error", "no engine " + std::to_string(index)}});
  const Engine& chosen = all[static_cast<size_t>(index)];
  // Out of time (secondsLeft < 0), the front end says so without asking the engine.
  const EngineAnswer answer =
      nextterm::AskEngine(chosen, current.terms, current.count, DeadlineIn(secondsLeft));
  current.answers[static_cast<size_t>(index)] = answer;
  // Ranked over the engines asked so far, in the engines' own order.
  std::vector<Engine> asked;
  std::vector<EngineAnswer> answers;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!current.answers[i]) continue;
    asked.push_back(all[i]);
    answers.push_back(*current.answers[i]);
  }
  return DumpJson(
      ReportToJson(nextterm::BuildReport(current.terms, current.count, asked, std::move(answers))));
}
