// How nextterm weighs the engines' answers against each other, and how sure it is of the best.
//
// The currency is the description length of a rule: `cost`, the bits needed to state it (to
// name each rule family among the choices at its place, plus every parameter, in the one coding
// of common/bits.h), and `spare`, the given terms beyond those needed to fix the rule's free
// choices, that is the terms it predicted rather than was fitted to. Engines fill both, and
// flag what makes their own answer implausible (arithmetic that wrapped around, characters the
// terms never use, a rule that only copies them).
//
// Each rule's answer gets a verdict from its evidence: its spare terms, its bits per term, and
// how many engines that reason differently (a search, column rules, a formula, operation steps)
// gave the very same answer. The thresholds are measured, not felt: scripts/calibrate-verdict.py
// prints the precision of every level on a calibration set.
//
// Ranking, best first:
//   1. a rule that fitted (status "rule") over anything else (a fallback, no rule, refusal);
//   2. an unflagged rule over a flagged one;
//   3. a lone rule that would be claimed on its own over another answer when it predicted more
//      given terms than any engine behind that answer, in less than half the bits of the
//      cheapest of them: agreement of longer rules that predicted less is overfitting;
//   4. the answer that engines of more different kinds gave: confirmed over lone; between
//      answers as well confirmed, the one some engine predicted more given terms for;
//   5. among rules, one that predicted at least one given term (spare > 0) over one that was
//      only fitted: a rule with as many choices as there are terms fits anything; and one that
//      predicted two or more over one that predicted a single term, which a rule one choice
//      richer than the terms need fits by chance;
//   6. then the lowest cost per given term: the shorter explanation of the same terms;
//   7. then the most spare terms; then the engines' order (ravlo, sepra, Orvine, ...).
// Every engine's answer is still shown; ranking only picks the best one.
#ifndef NEXTTERM_RANKING_H
#define NEXTTERM_RANKING_H

#include <string>
#include <vector>

#include "common/engine_result.h"

namespace nextterm {

// How sure nextterm is of an answer: Sure and Likely are claims (exit status 0), Guess is shown
// but not claimed, None means there is no rule at all.
enum class Verdict { Sure, Likely, Guess, None };

// "sure", "likely", "guess" or "none".
const char* VerdictName(Verdict verdict);

// What stands behind one engine's answer.
struct Evidence {
  int spare = 0;                // given terms the rule predicted beyond those that fixed it
  double bitsPerTerm = 0;       // the rule's cost per given term
  double plainBitsPerTerm = 0;  // the given terms written out, per term
  // The kinds of engines with a rule giving this very answer that predicted given terms: two
  // or more, or one when the terms are few.
  std::vector<std::string> kinds;
  std::vector<std::string> agreeing;  // every engine giving this answer, this one first
  unsigned flags = 0;                 // engine::Flag bits of this answer
  int campSpare = 0;  // the most given terms any engine giving this answer predicted
  // The lowest cost per given term among the engines giving this answer that predicted terms.
  double campBitsPerTerm = 0;
  // Another answer has as much behind it: engines of more kinds; engines of as many kinds (when
  // this one has two or more) unless this answer's camp both predicted more terms and states
  // them more cheaply; or, for a lone answer, a rule that predicted given terms at no greater
  // cost per term. A rule that predicted a single term contests no answer whose own rule
  // predicted two or more and that has at least as many kinds behind it.
  bool contested = false;
};

// The evidence for every result: kinds[i] is the kind of the engine of results[i].
std::vector<Evidence> GatherEvidence(const std::vector<engine::Result>& results,
                                     const std::vector<std::string>& kinds,
                                     const std::vector<std::string>& terms);

// The verdict one result earns from its evidence (None when it is no rule).
Verdict JudgeAnswer(const engine::Result& result, const Evidence& evidence);

// True when a should rank before b (see above); order is the engines' order of a and b, and
// evidence what GatherEvidence found for each.
bool RanksBefore(const engine::Result& a, const Evidence& evidenceA, size_t orderA,
                 const engine::Result& b, const Evidence& evidenceB, size_t orderB, size_t terms);

// Indices of results, best first; evidence[i] belongs to results[i].
std::vector<size_t> RankResults(const std::vector<engine::Result>& results,
                                const std::vector<Evidence>& evidence, size_t terms);

}  // namespace nextterm

#endif  // NEXTTERM_RANKING_H
