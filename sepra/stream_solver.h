// sepra's streaming solver: the terms taken one at a time, each run position's rule fitted at
// the end and the answers made within the answer file's size bound.
#ifndef SEPRA_STREAM_SOLVER_H
#define SEPRA_STREAM_SOLVER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/deadline.h"
#include "run_rules.h"

namespace sepra {

// The answer file is kept to 8 MiB of text. A task that wants more (a huge M, or runs that
// grow without end) gets as many whole answers as fit, each exactly as it would be without the
// bound, and the rest is left out: the puzzles are a few short terms, and a mistyped M must not
// fill the memory or the disk.
constexpr std::size_t kMaxAnswerBytes = std::size_t{8} << 20;

// The text of the answer file for n given terms and m wanted ones: every answer followed by
// "\n". terms may hold fewer than n terms; the missing ones are empty. n below 1 means no
// given term (every answer is empty) and m below 0 means no answer.
std::string SolveTask(int32_t n, int32_t m, const std::vector<std::string>& terms,
                      std::size_t maxBytes = kMaxAnswerBytes);

// A solved task with what decided it, for callers that report how sepra got its answers.
struct Solution {
  std::string text;            // the answer file: every answer followed by "\n"
  bool sameShape = true;       // false: every answer is the fixed "00"
  std::string shape;           // the first term's shape
  std::string otherShape;      // !sameShape: the shape of the first term that differs
  std::vector<RunRule> rules;  // one per run position of shape, in order
  int64_t answers = 0;         // whole answers in text
  bool cut = false;            // answers left out to keep text within the bound
  bool wrapped = false;        // a value of an answer in text wrapped around (rules kept only)
  // The deadline passed before the task was solved: the rest is unset, and stoppedAfter says
  // how far it got ("after reading 12 of 40 terms").
  bool stopped = false;
  std::string stoppedAfter;
};

// SolveTask, keeping the rules and the shapes it went by.
// With a deadline, stops as soon as it sees the deadline passed (between terms, run positions
// or answers) with only stopped and stoppedAfter set.
Solution SolveTaskFully(int32_t n, int32_t m, const std::vector<std::string>& terms,
                        std::size_t maxBytes = kMaxAnswerBytes,
                        const engine::Deadline* deadline = nullptr);

// Solves a task from its terms taken one at a time. Terms of fewer runs than there are terms
// are not kept: memory grows with the runs that a rule may still need. Wide terms (more runs
// than terms, up to millions of runs) are kept whole and cut into run positions at the end,
// since a column per run position takes many times the term's size.
class TaskSolver {
 public:
  // n as the header gives it; below 1 means no given term.
  explicit TaskSolver(int32_t n) : given_(n > 0 ? n : 0) {}

  // The next given term, in order; terms beyond n are not used.
  void AddTerm(std::string_view term);

  // The answers for m wanted terms, kept within maxBytes. Without keepRules the solution's
  // rules stay empty and the rules are held packed meanwhile (a few bytes per run position
  // instead of a RunRule each); the text is the same.
  // With a deadline, stops as SolveTaskFully does.
  Solution Finish(int32_t m, std::size_t maxBytes = kMaxAnswerBytes, bool keepRules = true,
                  const engine::Deadline* deadline = nullptr);

 private:
  // Fits every run position's rule in order and hands it to keep; false, with stoppedAt saying
  // how far it got, when the deadline passed.
  template <class Keep>
  bool FitRules(Keep keep, const engine::Deadline* deadline, std::string& stoppedAt);

  int64_t given_;
  int64_t present_ = 0;
  bool sameShape_ = true;
  bool wide_ = false;       // the terms are kept whole
  std::string shape_;       // the first term's
  std::string otherShape_;  // the first that differs
  std::vector<RunColumn> columns_;
  std::vector<std::string> terms_;  // wide_: the given terms so far
};

}  // namespace sepra

#endif  // SEPRA_STREAM_SOLVER_H
