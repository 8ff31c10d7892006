/*
 * Answers a task of given terms and a wanted count with one engine::Result holding status,
 * answers, rule text, explanation and cost. The overloads all go through Solve, which first
 * refuses what a task file cannot hold, then runs SolveTaskFully and lets Report translate the
 * Solution. Report splits the answer text, rebuilds the runs of each position and hangs one rule
 * node per position under a common tree. The deadline is shared by solving and reporting, and
 * passing it in either replaces the whole result with GaveUp.
 */
#include "sepra/sepra_api.h"

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "common/column_rules.h"
#include "sepra_rule.h"
#include "stream_solver.h"
#include "task_reader.h"

namespace sepra {

namespace {

// A shape in words: "letters, digits"; "empty" for the empty shape.
std::string ShapeWords(const std::string& shape) {
  if (shape.empty()) return "empty";
  std::string words;
  for (char kind : shape) {
    if (!words.empty()) words += ", ";
    words += kind == 'i' ? "digits" : "letters";
  }
  return words;
}

// The runs of every run position, position by position: the g-th runs of all terms.
// REQUIRES: every term has `positions` runs.
std::vector<std::vector<std::string>> RunsByPosition(const std::vector<std::string>& terms,
                                                     std::size_t positions) {
  std::vector<std::vector<std::string>> runs(positions);
  for (const std::string& term : terms) {
    // EtsiSeuraava moves pos to the end of the run that begins at start, so "ab12" gives "ab" to
    // position 0 and "12" to position 1.
    std::size_t pos = 0;
    for (std::size_t g = 0; g < positions && pos < term.size(); ++g) {
      const std::size_t start = pos;
      EtsiSeuraava(term, pos, KirjainVaiNumero(term[pos]) == 0 ? 1 : 0);
      runs[g].push_back(term.substr(start, pos - start));
    }
  }
  return runs;
}

// Why no task file can hold the task, or empty when one can.
std::string RefusalReason(const std::vector<std::string>& terms, int32_t count) {
  // A count of 0 is accepted: the rules are still fitted and reported, with no answers.
  if (count < 0) return "fewer than 0 wanted terms (" + std::to_string(count) + ")";
  // Solve casts the number of terms to int32_t, and this bound keeps that cast exact.
  if (terms.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
    return "more given terms than a task file's header can count";
  }
  for (std::size_t t = 0; t < terms.size(); ++t) {
    const std::string& term = terms[t];
    if (term.find('\n') != std::string::npos) {
      return "term " + std::to_string(t + 1) + " holds a line feed, which a task file cannot";
    }
    if (!term.empty() && term.back() == '\r') {
      return "term " + std::to_string(t + 1) +
             " ends in a carriage return, which a task file reads as part of the line end";
    }
  }
  return std::string();
}

// Fills result from a solved task of the given terms; false, with where it stopped in
// stoppedAfter, when the deadline passed while it described the run positions.
bool Report(const Solution& solution, const std::vector<std::string>& terms, int32_t count,
            const engine::Deadline& deadline, engine::Result& result, std::string& stoppedAfter) {
  std::size_t begin = 0;
  // The solver ends each answer with a line feed, so nothing is left after the last one, and
  // "a\n\nb\n" yields "a", an empty answer and "b".
  for (std::size_t end = solution.text.find('\n'); end != std::string::npos;
       end = solution.text.find('\n', begin)) {
    result.answer.push_back(solution.text.substr(begin, end - begin));
    begin = end + 1;
  }

  bool allFit = !solution.rules.empty();
  std::string words;
  engine::Rule& tree = result.tree;
  // Must be tested before the empty rules: terms of differing shape leave no rules either and
  // would get the wrong explanation.
  if (!solution.sameShape) {
    allFit = false;
    words = "the terms differ in run shape (" + ShapeWords(solution.shape) + " against " +
            ShapeWords(solution.otherShape) + "), so every answer is the fixed 00";
  } else if (solution.rules.empty()) {
    words = terms.empty() ? "no given terms, so every answer is empty"
                          : "every term is empty: no runs to continue, so every answer is empty";
  } else {
    tree.family = kRunPositionsFamily;
    tree.name = "run-positions";
    std::vector<std::vector<std::string>> runs = RunsByPosition(terms, solution.rules.size());
    for (std::size_t g = 0; g < solution.rules.size(); ++g) {
      if (g % 16 == 0 && deadline.Passed()) {
        stoppedAfter = "after describing " + std::to_string(g) + " of " +
                       std::to_string(solution.rules.size()) + " run positions";
        return false;
      }
      tree.children.push_back(RunRuleNode(solution.rules[g], g, runs[g]));
      // Swapping releases the list's storage at once, where clear() would keep its capacity until
      // the end of the loop.
      std::vector<std::string>().swap(runs[g]);
    }
    // Needs all children in place, since the tree's words, cost and spare are read only after it.
    engine::CombineParts(tree);
    words = tree.words;
  }
  bool copies = false;
  for (std::size_t g = 0; g < tree.children.size(); ++g) {
    const engine::Rule& node = tree.children[g];
    allFit = allFit && node.family != static_cast<int>(RunRule::Kind::kNone);
    // Repeating counts as mere copying only when no given run confirmed it: a column cycle of
    // period 1 with step +0 has spare 0 for two equal runs and is flagged, but spare 1 for three
    // and is not.
    copies = copies || (CopiesRuns(node) && node.spare == 0);
    if (g > 0) result.rule += "; ";
    result.rule += "run" + std::to_string(g + 1) + ": " + RunRuleText(node);
  }
  // The answers that fit stay in the result, but the status becomes NoRule and the cost stays -1.
  if (solution.cut) {
    allFit = false;
    words += "; only the first " + std::to_string(solution.answers) + " of " +
             std::to_string(count) + " answers fit in the answer file's size bound";
  }
  result.status = allFit ? engine::Status::Rule : engine::Status::NoRule;
  result.explanation = words;
  if (allFit) {
    result.cost = tree.cost;
    result.spare = tree.spare;
  }
  if (solution.wrapped) result.flags |= engine::kWrapped;
  if (engine::HasForeignCharacters(terms, result.answer))
    result.flags |= engine::kForeignCharacters;
  if (copies) result.flags |= engine::kOnlyCopies;
  return true;
}

// The one way in: the library call's overloads differ only in the bound and the deadline.
engine::Result Solve(const std::vector<std::string>& terms, int32_t count, std::size_t maxBytes,
                     const engine::Deadline& deadline) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result result;
  result.engine = "sepra";
  result.cost = -1;
  const std::string refusal = RefusalReason(terms, count);
  if (!refusal.empty()) {
    result.status = engine::Status::Refused;
    result.explanation = refusal;
  } else {
    const Solution solution =
        SolveTaskFully(static_cast<int32_t>(terms.size()), count, terms, maxBytes, &deadline);
    std::string stoppedAfter = solution.stoppedAfter;
    // Report runs only if the solver finished; it overwrites stoppedAfter when the deadline passes
    // during its own work, by which time result already holds answers.
    if (solution.stopped || !Report(solution, terms, count, deadline, result, stoppedAfter)) {
      // What was made so far is no answer: nothing of it is shown.
      result = engine::Result();
      result.engine = "sepra";
      result.cost = -1;
      result.status = engine::Status::GaveUp;
      result.explanation = "stopped at the time limit " + stoppedAfter;
    }
  }
  // Set after the branches, because giving up replaces result and would lose an earlier value.
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

}  // namespace

engine::Result SepraSolve(const std::vector<std::string>& terms, int32_t count) {
  return Solve(terms, count, kMaxAnswerBytes, engine::Deadline());
}

// maxBytes counts line ends: with 5, the answers "ab" and "cd" need 3 bytes each, so only the
// first is kept.
engine::Result SepraSolve(const std::vector<std::string>& terms, int32_t count,
                          std::size_t maxBytes) {
  return Solve(terms, count, maxBytes, engine::Deadline());
}

engine::Result SepraSolve(const std::vector<std::string>& terms, int32_t count,
                          const engine::Deadline& deadline) {
  return Solve(terms, count, kMaxAnswerBytes, deadline);
}

}  // namespace sepra
