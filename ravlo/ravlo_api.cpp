#include "ravlo/ravlo_api.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "pattern_solver.h"
#include "rule.h"
#include "search_cache.h"
#include "search_limits.h"
#include "solver_base.h"

namespace ravlo {

namespace {
// True when every answer term is one of the given terms.
bool OnlyGivenTerms(const std::vector<std::string>& terms, const std::vector<std::string>& answer) {
  for (const std::string& a : answer) {
    if (std::find(terms.begin(), terms.end(), a) == terms.end()) return false;
  }
  return true;
}

// Fills the rule's text, tree, words, cost, spare and flags from the rule found.
void Describe(const RuleNode& found, const std::vector<std::string>& terms,
              engine::Result& result) {
  result.rule = RenderTags(found);
  result.tree = ToEngineRule(found);
  result.explanation = result.tree.words;
  result.cost = found.cost;
  result.spare = found.spare;
  if (RuleWrapped(found)) result.flags |= engine::kWrapped;
  if (engine::HasForeignCharacters(terms, result.answer))
    result.flags |= engine::kForeignCharacters;
  // A rule that answers with given terms only, and predicted fewer given terms than it needed
  // to be fixed, has shown nothing beyond copying them.
  const int needed = static_cast<int>(terms.size()) - found.spare;
  if (OnlyGivenTerms(terms, result.answer) && found.spare < needed) {
    result.flags |= engine::kOnlyCopies;
  }
}

// Why a search stopped at the time limit, with the levels it searched through.
std::string TimeLimitReason(int32_t lastLevel) {
  if (lastLevel < 2) return "stopped at the time limit before finishing the first search level";
  return "stopped at the time limit after searching levels 1–" + std::to_string(lastLevel);
}

engine::Result Solve(const std::vector<std::string>& terms, int32_t count, int64_t workLimit,
                     const engine::Deadline* deadline) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result result;
  result.engine = "ravlo";
  result.cost = -1;
  const std::string refusal = RefusalReason(terms, count);
  if (!refusal.empty()) {
    result.status = engine::Status::Refused;
    result.explanation = refusal;
  } else {
    SearchCache memory(PatternSolver::RosterMayFit);
    memory.SetWorkLimit(workLimit);
    memory.SetDeadline(deadline);
    PatternSolver solver;
    solver.ShareMemory(&memory);
    solver.SetPattern(terms, count);
    // The solver owns the memory of its search: calls share nothing.
    if (solver.IterativeSolve()) {
      result.status = engine::Status::Rule;
      solver.GetAnswer(result.answer);
      const RulePtr found = solver.Rule();
      if (found) Describe(*found, terms, result);
    } else if (memory.TimedOut()) {
      result.status = engine::Status::GaveUp;
      result.explanation = TimeLimitReason(solver.LastLevel());
    } else if (solver.GaveUp()) {
      result.status = engine::Status::GaveUp;
      result.explanation = "the search reached its bound on work before it could decide";
    } else {
      result.status = engine::Status::NoRule;
      result.explanation = "no rule of ravlo's roster fits these terms at any search level";
    }
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace

engine::Result RavloSolve(const std::vector<std::string>& terms, int32_t count) {
  return Solve(terms, count, SearchCache::kDefaultWorkLimit, nullptr);
}

engine::Result RavloSolve(const std::vector<std::string>& terms, int32_t count, int64_t workLimit) {
  return Solve(terms, count, workLimit, nullptr);
}

engine::Result RavloSolve(const std::vector<std::string>& terms, int32_t count,
                          const engine::Deadline& deadline) {
  return Solve(terms, count, SearchCache::kDefaultWorkLimit, &deadline);
}

}  // namespace ravlo
