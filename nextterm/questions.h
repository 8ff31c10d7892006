// The other questions people ask of a series besides "what comes next": the terms before the
// first, the terms missing in the middle ("2, 6, ?, 54, 162"), and the one term that breaks the
// rule ("3, 7, 15, 31, 64, 127"). Each is answered with the engines nextterm already has, and
// with the same verdicts as a continuation. No threads and no files, like solve.h.
#ifndef NEXTTERM_QUESTIONS_H
#define NEXTTERM_QUESTIONS_H

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engines.h"
#include "solve.h"

namespace nextterm {

// True for a term that marks a missing one: "?" or "_".
bool IsGap(const std::string& term);

// The count terms before the first given one, in the sequence's order (the earliest first).
// Every engine continues the terms read backwards, and its words say so. A backward answer
// that needs a fraction where every given term is an integer is a guess at best.
// Each question asks the engines many times; all of them stop at the one deadline.
Report SolveBefore(const std::vector<std::string>& terms, int32_t count,
                   const std::vector<Engine>& engines,
                   const engine::Deadline& deadline = engine::Deadline());

// The missing terms of a sequence with gaps, and count terms past its end.
struct GapAnswer {
  std::vector<size_t> positions;    // the gaps, counted from 0
  std::vector<std::string> values;  // what fills them; empty when nothing fits
  Verdict verdict = Verdict::None;
  // The filled sequence solved for count further terms (at least one is asked of the engines;
  // count is what the caller wants shown). Its best rule is the one that fills the gaps.
  Report filled;
  int32_t count = 0;
};

// Fills every gap of terms (IsGap marks them; at least one, and at least three known terms).
// Candidates come from the engines continuing the runs before and after each gap, and from
// exact polynomial and first-order recurrence fits through the known numbers (letters by their
// alphabet position); each candidate filling is checked by solving the whole filled sequence,
// and the one whose rule earns the best verdict wins. A rule whose spare terms do not outnumber
// the gaps it filled is a guess.
GapAnswer SolveGaps(const std::vector<std::string>& terms, int32_t count,
                    const std::vector<Engine>& engines,
                    const engine::Deadline& deadline = engine::Deadline());

// The term that breaks the simplest confident rule.
struct OddAnswer {
  int position = -1;   // counted from 0; -1 when no single change gives a confident rule
  std::string wanted;  // the value the rule wants there
  Verdict verdict = Verdict::None;
  Report corrected;     // the sequence with that term changed, solved for one more term
  std::string message;  // in words: which term, or why none
};

OddAnswer FindOddOneOut(const std::vector<std::string>& terms, const std::vector<Engine>& engines,
                        const engine::Deadline& deadline = engine::Deadline());

// The --json objects of the three questions.
nlohmann::ordered_json GapAnswerToJson(const std::vector<std::string>& terms,
                                       const GapAnswer& answer);
nlohmann::ordered_json OddAnswerToJson(const std::vector<std::string>& terms,
                                       const OddAnswer& answer);

// The questions as the web page asks them, like SolveToJson (solve.h): the terms as typed, the
// wanted count and the question (kNext, kBefore, kOddOneOut); terms marked missing are filled
// whatever the question. The --json object of the answer, or {"error": "<one-line reason>"}.
enum Question { kNext = 0, kBefore = 1, kOddOneOut = 2 };
std::string AskToJson(const std::string& termsText, int count, int question,
                      const engine::Deadline& deadline = engine::Deadline());

// Plain console text of the two answers (SolveBefore's Report prints with ReportToText).
std::string GapAnswerToText(const std::vector<std::string>& terms, const GapAnswer& answer);
std::string OddAnswerToText(const std::vector<std::string>& terms, const OddAnswer& answer);

}  // namespace nextterm

#endif  // NEXTTERM_QUESTIONS_H
