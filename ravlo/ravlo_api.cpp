#include "ravlo_api.h"

#include <chrono>
#include <string>

#include "PatternSolver.h"
#include "searchcache.h"
#include "solverbase.h"

namespace {
// The reason the search refuses the task outright, or empty when it searches it.
std::string RefusalReason(const std::vector<std::string>& terms, int32_t count) {
  if (terms.size() < 3) {
    return "needs at least 3 given terms, got " + std::to_string(terms.size());
  }
  if (terms.size() > kMaxTerms) {
    return "more than " + std::to_string(kMaxTerms) + " given terms (" +
           std::to_string(terms.size()) + ")";
  }
  for (size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].size() > kMaxTermLength) {
      return "term " + std::to_string(i + 1) + " is longer than " + std::to_string(kMaxTermLength) +
             " characters (" + std::to_string(terms[i].size()) + ")";
    }
  }
  if (count < 1) return "no terms wanted (count " + std::to_string(count) + ")";
  if (!AnswerCountFits(count)) {
    return "more than " + std::to_string(kMaxAnswerCount) + " wanted terms (" +
           std::to_string(count) + ")";
  }
  return std::string();
}

}  // namespace

engine::Result RavloSolve(const std::vector<std::string>& terms, int32_t count) {
  return RavloSolve(terms, count, SearchCache::kDefaultWorkLimit);
}

engine::Result RavloSolve(const std::vector<std::string>& terms, int32_t count, int64_t workLimit) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result result;
  result.engine = "ravlo";
  result.cost = -1;
  const std::string refusal = RefusalReason(terms, count);
  if (!refusal.empty()) {
    result.status = engine::Status::Refused;
    result.explanation = refusal;
  } else {
    SearchCache memory;
    memory.SetWorkLimit(workLimit);
    PatternSolver solver;
    solver.ShareMemory(&memory);
    solver.SetPattern(terms, count);
    // The solver owns the memory of its search: calls share nothing.
    if (solver.IterativeSolve()) {
      result.status = engine::Status::Rule;
      solver.GetAnswer(result.answer);
      result.rule = solver.SolveString();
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
