#include "ranking.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>

#include "common/bits.h"
#include "rule_tree.h"

namespace nextterm {

namespace {

// The verdict's thresholds, set on the calibration set (scripts/calibrate-verdict.py): the
// same answer from engines of this many different kinds is sure, or likely.
constexpr size_t kSureKinds = 3;
constexpr size_t kLikelyKinds = 2;

// Kinds of engine whose lone answer is likely when it predicted at least minSpare given terms
// and states them in at most maxShare of the bits they take written out. A formula that
// predicted two terms is rarely wrong; an operation series only when it is much shorter than
// the terms (long sequences give it room to fit a pattern by chance); a structure of groups
// that predicted three terms when it saves a quarter of the bits (measured: 39 of its 41 lone
// claims right, the OEIS dev sequences included); a lone search or column rule never measured
// precise enough.
struct LoneThreshold {
  const char* kind;
  int minSpare;
  double maxShare;
};
constexpr LoneThreshold kLoneLikely[] = {
    {"formula", 2, 1e9},
    {"steps", 2, 0.35},
    {"blocks", 3, 0.75},
};

// What a rule predicted, in the two steps that matter: a single given term, or two or more.
int PredictedTerms(int spare) { return std::min(spare, 2); }

// The most given terms among which a rule that predicted a single one still confirms another
// engine's answer. Among more, a rule that needed every term but one is as likely one of the
// many rules that fit that many terms by chance (measured on the calibration set: such a third
// kind made a wrong answer to an OEIS sequence of fifteen terms sure).
constexpr size_t kMostTermsForOnePredicted = 10;

// True when a rule's answer counts as one more kind of engine behind it: it predicted given
// terms, two or more unless the terms are few.
bool Confirms(int spare, size_t terms) {
  return spare >= 2 || (spare == 1 && terms <= kMostTermsForOnePredicted);
}

// Two answers agree when they hold the same terms as far as the shorter goes (an engine whose
// rule stops short of the count asked gives fewer), and neither is empty.
bool SameStart(const engine::Result& a, const engine::Result& b) {
  const size_t n = std::min(a.answer.size(), b.answer.size());
  return n > 0 &&
         std::equal(a.answer.begin(), a.answer.begin() + static_cast<long>(n), b.answer.begin());
}

// True when a lone rule, by its own evidence, earns a claim: an engine whose lone answers
// measured precise enough, with the terms to spare and the saving over the terms that takes.
bool LoneLikely(const Evidence& evidence) {
  if (evidence.kinds.size() != 1 || evidence.spare <= 0) return false;
  for (const LoneThreshold& t : kLoneLikely) {
    if (evidence.kinds[0] == t.kind && evidence.spare >= t.minSpare &&
        evidence.bitsPerTerm <= t.maxShare * evidence.plainBitsPerTerm) {
      return true;
    }
  }
  return false;
}

// True when the lone rule x outweighs the engines that agree on another answer (evidence
// other): x would be claimed on its own, it predicted more given terms than any rule behind
// the other answer, and it takes less than half the bits of the cheapest of them, so that the
// bits it saves exceed its whole price. Rules that state the terms at twice the length and
// predict fewer of them are fitted rather than found, and such fits agree by accident, most
// often on a continuation where nothing changes; their agreement is no evidence against x.
bool Overrules(const engine::Result& x, const Evidence& evidence, const Evidence& other,
               size_t terms) {
  if (other.kinds.empty() || !LoneLikely(evidence) || x.spare <= other.campSpare) return false;
  const double per = terms > 0 ? static_cast<double>(terms) : 1;
  return 2 * std::max(x.cost, 0.0) / per < other.campBitsPerTerm;
}

}  // namespace

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Sure:
      return "sure";
    case Verdict::Likely:
      return "likely";
    case Verdict::Guess:
      return "guess";
    case Verdict::None:
      return "none";
  }
  return "none";
}

std::vector<Evidence> GatherEvidence(const std::vector<engine::Result>& results,
                                     const std::vector<std::string>& kinds,
                                     const std::vector<std::string>& terms) {
  std::vector<Evidence> out(results.size());
  const double per = terms.empty() ? 1 : static_cast<double>(terms.size());
  double plain = 0;
  for (const std::string& t : terms) plain += engine::PlainTermBits(t);
  auto predicts = [&](size_t j) {
    return results[j].status == engine::Status::Rule && results[j].flags == 0 &&
           results[j].spare > 0;
  };
  for (size_t i = 0; i < results.size(); ++i) {
    const engine::Result& r = results[i];
    Evidence& e = out[i];
    e.flags = r.flags;
    if (r.status != engine::Status::Rule) continue;
    e.spare = r.spare;
    e.bitsPerTerm = std::max(r.cost, 0.0) / per;
    e.plainBitsPerTerm = plain / per;
    e.campBitsPerTerm = std::numeric_limits<double>::infinity();
    // Agreement belongs to the answer: every engine that gave it, and the kinds of those whose
    // own rule predicted given terms (an engine that only fitted them confirms nothing, nor one
    // that needed all but one of many terms).
    for (size_t j = 0; j < results.size(); ++j) {
      const engine::Result& o = results[j];
      if (o.status != engine::Status::Rule || !SameStart(o, r)) continue;
      if (j != i && (o.flags != 0 || r.flags != 0)) continue;
      e.agreeing.push_back(o.engine);
      if (predicts(j)) {
        e.campSpare = std::max(e.campSpare, o.spare);
        e.campBitsPerTerm = std::min(e.campBitsPerTerm, std::max(o.cost, 0.0) / per);
      }
      if (predicts(j) && Confirms(o.spare, terms.size()) &&
          std::find(e.kinds.begin(), e.kinds.end(), kinds[j]) == e.kinds.end()) {
        e.kinds.push_back(kinds[j]);
      }
    }
  }
  for (size_t i = 0; i < results.size(); ++i) {
    for (size_t j = 0; j < results.size(); ++j) {
      if (j == i || !predicts(j) || SameStart(results[j], results[i])) continue;
      const size_t mine = out[i].kinds.size(), theirs = out[j].kinds.size();
      // A rival that predicted a single term against a rule that predicted more.
      if (theirs <= mine && predicts(i) &&
          PredictedTerms(results[j].spare) < PredictedTerms(results[i].spare)) {
        continue;
      }
      // A camp as broad that both predicted fewer terms and states them at greater cost.
      if (theirs == mine && mine >= 2 && out[j].campSpare < out[i].campSpare &&
          out[j].campBitsPerTerm > out[i].campBitsPerTerm + 1e-9) {
        continue;
      }
      if (theirs > mine || (theirs == mine && mine >= 2) ||
          out[j].bitsPerTerm <= out[i].bitsPerTerm + 1e-9) {
        out[i].contested = true;
      }
    }
  }
  return out;
}

Verdict JudgeAnswer(const engine::Result& result, const Evidence& evidence) {
  if (result.status != engine::Status::Rule) return Verdict::None;
  // A flagged answer or an empty one is never claimed.
  if (evidence.flags != 0 || result.answer.empty()) return Verdict::Guess;
  const size_t kinds = evidence.kinds.size();
  if (kinds >= kLikelyKinds && evidence.contested) return Verdict::Guess;
  if (kinds >= kSureKinds) return Verdict::Sure;
  if (kinds >= kLikelyKinds) return Verdict::Likely;
  // Alone: a rule that predicted nothing, or that a rule as cheap contradicts, is a guess.
  if (kinds == 0 || evidence.spare <= 0 || evidence.contested) return Verdict::Guess;
  // Alone, only an engine whose lone answers measured precise enough, with terms to spare.
  return LoneLikely(evidence) ? Verdict::Likely : Verdict::Guess;
}

bool RanksBefore(const engine::Result& a, const Evidence& evidenceA, size_t orderA,
                 const engine::Result& b, const Evidence& evidenceB, size_t orderB, size_t terms) {
  const bool ruleA = a.status == engine::Status::Rule;
  const bool ruleB = b.status == engine::Status::Rule;
  if (ruleA != ruleB) return ruleA;
  if (ruleA) {
    const bool flaggedA = a.flags != 0, flaggedB = b.flags != 0;
    if (flaggedA != flaggedB) return flaggedB;
    const bool overrulesB = Overrules(a, evidenceA, evidenceB, terms);
    if (overrulesB != Overrules(b, evidenceB, evidenceA, terms)) return overrulesB;
    if (evidenceA.kinds.size() != evidenceB.kinds.size()) {
      return evidenceA.kinds.size() > evidenceB.kinds.size();
    }
    if (evidenceA.kinds.size() >= 2 && evidenceA.campSpare != evidenceB.campSpare) {
      return evidenceA.campSpare > evidenceB.campSpare;
    }
    // Of two answers that agree as far as the shorter goes, the one that gives every term.
    if (a.answer.size() != b.answer.size() && SameStart(a, b)) {
      return a.answer.size() > b.answer.size();
    }
    const bool predictsA = a.spare > 0, predictsB = b.spare > 0;
    if (predictsA != predictsB) return predictsA;
    const int predictedA = PredictedTerms(a.spare), predictedB = PredictedTerms(b.spare);
    if (predictedA != predictedB) return predictedA > predictedB;
    const double per = terms > 0 ? static_cast<double>(terms) : 1;
    const double costA = std::max(a.cost, 0.0) / per, costB = std::max(b.cost, 0.0) / per;
    if (std::fabs(costA - costB) > 1e-9) return costA < costB;
    if (a.spare != b.spare) return a.spare > b.spare;
  }
  return orderA < orderB;
}

std::vector<size_t> RankResults(const std::vector<engine::Result>& results,
                                const std::vector<Evidence>& evidence, size_t terms) {
  std::vector<size_t> order(results.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    return RanksBefore(results[x], evidence[x], x, results[y], evidence[y], y, terms);
  });
  return order;
}

}  // namespace nextterm
