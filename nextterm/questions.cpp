/*
 * Answers the questions that go beyond continuing a sequence: what came before it, what its gaps
 * hold and which term is wrong. They share one method: propose values for the open places, put
 * them in, solve the completed sequence and keep the best result. Proposals come from exact
 * arithmetic fits (FitCandidates) and from the engines run up to a gap from either side
 * (EngineCandidates), and a map counts how often each was proposed. Rejudge then lowers the
 * evidence, since a value chosen to fit proves nothing. SolveBefore first tries the reversed
 * sequence and turns to SolveGaps only when that gives no confident answer. AskToJson picks the
 * question and returns JSON.
 */
#include "questions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "common/rational.h"
#include "ranking.h"
#include "terms.h"

namespace nextterm {

namespace {

using engine::Rational;

// The known terms of a sequence as numbers, when they all are: integers, decimals and
// fractions as they are, single letters of one case by their alphabet position (A = 1).
struct Numbers {
  // Numbers are written back in form, Letters in the case given by capitals. Other means the terms
  // are mixed or unreadable; values may then be partly filled and must not be used.
  enum class Kind { Numbers, Letters, Other };
  Kind kind = Kind::Other;
  bool capitals = true;
  engine::NumberForm form = engine::NumberForm::Integer;
  std::vector<std::optional<Rational>> values;  // nullopt at the gaps
};

// Tests the three readings in one pass over the known terms. One term that does not match rules a
// reading out for good, and gaps have no say.
Numbers ReadNumbers(const std::vector<std::string>& terms, const std::vector<bool>& gap) {
  Numbers out;
  out.values.resize(terms.size());
  std::vector<engine::NumberForm> forms;
  bool numbers = true, small = true, capitals = true;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (gap[i]) continue;
    const std::string& t = terms[i];
    Rational v;
    engine::NumberForm form;
    if (engine::ParseRational(t, v, &form, 60)) {
      forms.push_back(form);
      out.values[i] = v;
    } else {
      numbers = false;
    }
    const bool letter = t.size() == 1 && std::isalpha(static_cast<unsigned char>(t[0]));
    capitals = capitals && letter && t[0] >= 'A' && t[0] <= 'Z';
    small = small && letter && t[0] >= 'a' && t[0] <= 'z';
  }
  if (numbers) {
    out.kind = Numbers::Kind::Numbers;
    out.form = engine::AnswerForm(forms);
  } else if (capitals || small) {
    out.kind = Numbers::Kind::Letters;
    out.capitals = capitals;
    for (size_t i = 0; i < terms.size(); ++i) {
      // 'C' becomes 3. Taking the first character is enough, since capitals or small holds only
      // when each known term is a single letter.
      if (!gap[i]) out.values[i] = Rational(terms[i][0] - (capitals ? 'A' : 'a') + 1);
    }
  }
  return out;
}

// A value written back as the given terms are: numbers in their form, letters by position
// (wrapping around the alphabet); nullopt for a letter that is not a whole position.
std::optional<std::string> WriteValue(const Numbers& numbers, const Rational& v) {
  if (numbers.kind == Numbers::Kind::Numbers) return engine::FormatRational(v, numbers.form);
  // Letters need a whole position: 5/2 lies between two letters, so this filling is given up.
  if (boost::multiprecision::denominator(v) != 1) return std::nullopt;
  engine::BigInt p = boost::multiprecision::numerator(v);
  // % keeps the sign of its left side, so 26 is added before the second %. Position 0 gives -1,
  // then 25, which is Z; position 27 gives 0, which is A.
  p = ((p - 1) % 26 + 26) % 26;
  return std::string(1, static_cast<char>((numbers.capitals ? 'A' : 'a') + p.convert_to<int>()));
}

using Fill = std::vector<std::optional<Rational>>;

// The polynomial of the lowest degree through every known value, leaving at least one known
// value beyond those that fix it; its values at the gaps. Every other term of an interleaved
// sequence is tried the same way when step is 2.
bool PolynomialFit(const Fill& known, size_t start, size_t step, Fill& out, size_t spare = 1) {
  // A term's index in the whole sequence is its x value, also when step is 2. The odd places then
  // use x = 1, 3, 5.
  std::vector<std::pair<Rational, Rational>> points;
  for (size_t i = start; i < known.size(); i += step) {
    if (known[i]) points.emplace_back(Rational(static_cast<long long>(i)), *known[i]);
  }
  // Tries a constant first, then a line, up to a cubic. With four known points and spare 1 it
  // stops at degree 2, since a cubic would pass through any four points and prove nothing. With
  // spare 0, two points are enough for a line.
  for (size_t degree = 0; degree + 1 + spare <= points.size() && degree <= 3; ++degree) {
    // Lagrange's formula through the first degree + 1 points. For 2, 4, ?, 8 the line through (0,
    // 2) and (1, 4) gives 8 at x = 3, which matches, and 6 at the gap. The indexes differ, so no
    // divisor is zero.
    auto at = [&](const Rational& x) {
      Rational sum = 0;
      for (size_t a = 0; a <= degree; ++a) {
        Rational term = points[a].second;
        for (size_t b = 0; b <= degree; ++b) {
          if (b != a) term *= (x - points[b].first) / (points[a].first - points[b].first);
        }
        sum += term;
      }
      return sum;
    };
    bool fits = true;
    // The points that fix the polynomial match by construction; just the ones beyond them test it.
    // Values are exact fractions, so == needs no tolerance.
    for (size_t k = degree + 1; k < points.size() && fits; ++k) {
      fits = at(points[k].first) == points[k].second;
    }
    if (!fits) continue;
    // Writes only the gaps of this start and step. Two calls for the odd and even places can
    // therefore fill one Fill between them.
    for (size_t i = start; i < known.size(); i += step) {
      if (!known[i]) out[i] = at(Rational(static_cast<long long>(i)));
    }
    return true;
  }
  return false;
}

// Fills the gaps forwards and backwards with a(n) = next(a(n-1), a(n-2)) (or its inverse) until
// nothing changes; true when every gap got a value and every known value agrees.
template <typename Next, typename Back>
bool RecurrenceFill(const Fill& known, size_t order, Next next, Back back, Fill& out) {
  // Overwrites what an earlier fit left in out. When the result is false, out may hold some filled
  // gaps and must not be read.
  out = known;
  // A filled gap can open the way to its neighbours, so passes repeat. A pass that fills nothing
  // ends the loop, and there are finitely many gaps.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i]) continue;
      std::optional<Rational> v;
      // For order 1 the test of out[i - 2] is skipped, which matters at i = 1, where that index
      // would wrap. The callback then gets 0 for the argument it ignores.
      if (i >= order && out[i - 1] && (order == 1 || out[i - 2])) {
        v = next(*out[i - 1], order == 2 ? *out[i - 2] : Rational(0));
      } else if (i + order < out.size() && out[i + 1] && (order == 1 || out[i + 2])) {
        v = back(*out[i + 1], order == 2 ? *out[i + 2] : Rational(0));
      } else if (order == 2 && i >= 1 && i + 1 < out.size() && out[i - 1] && out[i + 1]) {
        v = *out[i + 1] - *out[i - 1];  // a(n+1) = a(n) + a(n-1)
      }
      if (v) {
        out[i] = v;
        changed = true;
      }
    }
  }
  // Filling used one side of a gap and may clash with the other, so the rule is checked again over
  // the whole sequence, given terms included.
  for (size_t i = 0; i < out.size(); ++i) {
    if (!out[i]) return false;
    if (i >= order && next(*out[i - 1], order == 2 ? *out[i - 2] : Rational(0)) != *out[i]) {
      return false;
    }
  }
  return true;
}

// a(n) = r·a(n-1) + c, fixed by two pairs of neighbouring known terms.
bool FirstOrderFit(const Fill& known, Fill& out) {
  // For 1, 3, 7, ?, 31 the pairs are (1, 3) and (3, 7), so r = 4/2 = 2 and c = 3 - 2 = 1. The gap
  // gets 15, and 2·15 + 1 = 31 confirms it.
  std::vector<std::pair<Rational, Rational>> pairs;
  for (size_t i = 1; i < known.size(); ++i) {
    if (known[i - 1] && known[i]) pairs.emplace_back(*known[i - 1], *known[i]);
  }
  for (size_t a = 0; a < pairs.size(); ++a) {
    for (size_t b = a + 1; b < pairs.size(); ++b) {
      // Equal first members would divide by zero in r. The test for r == 0 below likewise protects
      // the backward step, which divides by r.
      if (pairs[a].first == pairs[b].first) continue;
      const Rational r = (pairs[b].second - pairs[a].second) / (pairs[b].first - pairs[a].first);
      const Rational c = pairs[a].second - r * pairs[a].first;
      if (r == 0) continue;
      if (RecurrenceFill(
              known, 1, [&](const Rational& p, const Rational&) { return r * p + c; },
              [&](const Rational& n, const Rational&) { return (n - c) / r; }, out)) {
        return true;
      }
      // No other pairs need trying: if such a rule holds, all pairs lie on one line and give the
      // same r and c. A failure here is final.
      return false;
    }
  }
  return false;
}

using Candidate = std::vector<std::string>;  // one value per gap, in order

// Candidate fillings from exact fits through the known numbers.
void FitCandidates(const std::vector<std::string>& terms, const std::vector<bool>& gap,
                   std::map<Candidate, int>& support) {
  const Numbers numbers = ReadNumbers(terms, gap);
  if (numbers.kind == Numbers::Kind::Other) return;
  // Counts a filling only if each gap has a value that can be written like the given terms;
  // otherwise the whole filling is dropped. Two fits that reach the same filling give it two
  // votes.
  auto add = [&](const Fill& filled) {
    Candidate c;
    for (size_t i = 0; i < terms.size(); ++i) {
      if (!gap[i]) continue;
      if (!filled[i]) return;
      const std::optional<std::string> text = WriteValue(numbers, *filled[i]);
      if (!text) return;
      c.push_back(*text);
    }
    ++support[c];
  };
  const Fill& known = numbers.values;
  Fill out(known.size());
  if (PolynomialFit(known, 0, 1, out)) add(out);
  // Two sequences taking turns: one must be over-determined, the other may be a straight line
  // through two points.
  for (size_t strict = 0; strict < 2; ++strict) {
    // strict names the half that must have a spare point. In 1, 10, 2, 20, 3, ? the even places 1,
    // 2, 3 confirm a line, and 10, 20 then continue to 30. A fresh Fill per pass keeps a failed
    // attempt out of the next. When both halves have a spare point, both passes succeed and the
    // filling gets two votes.
    Fill turns(known.size());
    if (PolynomialFit(known, strict, 2, turns) && PolynomialFit(known, 1 - strict, 2, turns, 0)) {
      add(turns);
    }
  }
  // out is reused, but it is read only after a fit that succeeded and so set each gap.
  if (FirstOrderFit(known, out)) add(out);
  if (RecurrenceFill(
          known, 2, [](const Rational& p, const Rational& q) { return p + q; },
          [](const Rational& n, const Rational& m) { return m - n; }, out)) {
    add(out);
  }
}

std::vector<std::string> Reversed(std::vector<std::string> terms) {
  std::reverse(terms.begin(), terms.end());
  return terms;
}

// Candidates from the engines: the first gap continued from the gap-free run before it, and
// the last gap continued backwards from the run after it; further gaps filled the same way
// with the best answer, one after another.
void EngineCandidates(const std::vector<std::string>& terms, const std::vector<bool>& gap,
                      const std::vector<Engine>& engines, const engine::Deadline& deadline,
                      std::map<Candidate, int>& support) {
  // Needs at least one gap, or last would wrap. SolveGaps returns early when there is none, and
  // FindOddOneOut makes one.
  const size_t gaps = static_cast<size_t>(std::count(gap.begin(), gap.end(), true));
  const size_t first = static_cast<size_t>(std::find(gap.begin(), gap.end(), true) - gap.begin());
  const size_t last = gap.size() - 1 -
                      static_cast<size_t>(std::find(gap.rbegin(), gap.rend(), true) - gap.rbegin());
  // The distinct next terms for a run, best ranked first. Answers without a rule, or with flags
  // set, are left out, and a run under three terms gives none.
  auto answers = [&](const std::vector<std::string>& run) {
    std::vector<std::string> out;
    if (run.size() < 3) return out;
    const Report r = SolvePuzzle(run, 1, engines, deadline);
    for (size_t i : r.ranking) {
      const engine::Result& e = r.engines[i].result;
      if (e.status == engine::Status::Rule && e.flags == 0 && e.answer.size() == 1 &&
          std::find(out.begin(), out.end(), e.answer[0]) == out.end()) {
        out.push_back(e.answer[0]);
      }
    }
    return out;
  };
  // Each side of a single gap is asked by itself. A value that both sides arrive at gets two
  // votes, while engines that agree on one side share a single vote.
  if (gaps == 1) {
    for (const std::string& v :
         answers({terms.begin(), terms.begin() + static_cast<long>(first)})) {
      ++support[{v}];
    }
    for (const std::string& v :
         answers(Reversed({terms.begin() + static_cast<long>(last) + 1, terms.end()}))) {
      ++support[{v}];
    }
    return;
  }
  // Several gaps: fill from the front while a run of three known terms leads up to the gap.
  std::vector<std::string> filled = terms;
  std::vector<bool> open = gap;
  // Each filled value joins the run for the next gap: 2, 4, 6, ?, 10, ? gets its first gap from
  // three terms and its second from five. A gap among the first three places has too short a run,
  // so nothing is proposed at all.
  for (size_t i = 0; i < filled.size(); ++i) {
    if (!open[i]) continue;
    const std::vector<std::string> best =
        answers({filled.begin(), filled.begin() + static_cast<long>(i)});
    if (best.empty()) return;
    filled[i] = best[0];
    open[i] = false;
  }
  // Picks the values by the original gap marks, because open has been cleared on the way.
  Candidate c;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (gap[i]) c.push_back(filled[i]);
  }
  ++support[c];
}

// Re-derives the verdicts of a report after taking discount spare terms from every engine: a
// term that was filled in to fit is not one the rule predicted.
void Rejudge(Report& report, int discount) {
  // Results are copied out after the discount, so the evidence, the verdicts and the ranking below
  // all rest on the lowered spare counts. Spare stops at 0.
  std::vector<engine::Result> results;
  std::vector<std::string> kinds;
  for (EngineAnswer& a : report.engines) {
    if (a.result.status == engine::Status::Rule) {
      a.result.spare = std::max(0, a.result.spare - discount);
    }
    results.push_back(a.result);
    kinds.push_back(EngineKind(a.result.engine));
  }
  const std::vector<Evidence> evidence = GatherEvidence(results, kinds, report.terms);
  for (size_t i = 0; i < results.size(); ++i) {
    report.engines[i].evidence = evidence[i];
    report.engines[i].verdict = JudgeAnswer(results[i], evidence[i]);
  }
  report.ranking = RankResults(results, evidence, report.terms.size());
  // Cleared first, because the new ranking may have no rule at its top; the report then has no
  // best answer and the verdict None.
  report.best = -1;
  report.verdict = Verdict::None;
  if (!report.ranking.empty() && results[report.ranking[0]].status == engine::Status::Rule) {
    report.best = static_cast<int>(report.ranking[0]);
    report.verdict = report.engines[report.ranking[0]].verdict;
  }
}

// Orders solved candidates: the better verdict, then more fits and engines proposing it, then
// the shorter rule per term.
struct Scored {
  Candidate values;
  int support = 0;
  Report report;
};

bool Better(const Scored& a, const Scored& b) {
  // A smaller Verdict value is the better one. Full ties return false, so the candidate met first
  // stays.
  if (a.report.verdict != b.report.verdict) return a.report.verdict < b.report.verdict;
  if (a.support != b.support) return a.support > b.support;
  auto bits = [](const Scored& s) {
    // A report without a best answer has no rule length; the huge value puts it last.
    return s.report.best < 0
               ? 1e18
               : s.report.engines[static_cast<size_t>(s.report.best)].evidence.bitsPerTerm;
  };
  return bits(a) < bits(b);
}

// Takes a position counted from 0. Numbers ending in 11 to 13 are tested first: 10 gives "11th",
// while 20 gives "21st".
std::string Ordinal(size_t position) {
  const size_t n = position + 1;
  const char* suffix = (n % 100 >= 11 && n % 100 <= 13) ? "th"
                       : n % 10 == 1                    ? "st"
                       : n % 10 == 2                    ? "nd"
                       : n % 10 == 3                    ? "rd"
                                                        : "th";
  return std::to_string(n) + suffix;
}

// The empty string tells callers there is no rule to quote; they then leave the words out or write
// null.
std::string BestWords(const Report& report) {
  if (report.best < 0) return "";
  const engine::Result& r = report.engines[static_cast<size_t>(report.best)].result;
  return r.engine + ": " + r.explanation;
}

// True for an empty list, so an engine without an answer is not marked down by it in SolveBefore.
bool AllIntegers(const std::vector<std::string>& terms) {
  for (const std::string& t : terms) {
    engine::Rational v;
    engine::NumberForm form;
    if (!engine::ParseRational(t, v, &form) || form != engine::NumberForm::Integer) return false;
  }
  return true;
}

// The most terms the wrong-term search tries, each position with its own candidates.
constexpr size_t kMostOddTerms = 30;

}  // namespace

bool IsGap(const std::string& term) { return term == "?" || term == "_"; }

// Solves the reversed terms, so that the terms before the sequence become the next ones. Whatever
// the report holds in solving order has to be turned round again before it is returned.
Report SolveBefore(const std::vector<std::string>& terms, int32_t count,
                   const std::vector<Engine>& engines, const engine::Deadline& deadline) {
  Report report = SolvePuzzle(Reversed(terms), count, engines, deadline);
  report.terms = terms;
  // Integers whose exact fit wants a fraction before them (4, 8, 16, 32 after 2, 1): no rule
  // that answers integers there, nor one that answers fractions, can be claimed.
  bool integers = AllIntegers(terms);
  if (integers) {
    // Caps how many places are opened, whatever count was asked for.
    const size_t back = static_cast<size_t>(std::clamp<int32_t>(count, 1, 16));
    std::vector<std::string> extended = terms;
    extended.insert(extended.begin(), back, "?");
    std::vector<bool> gap(extended.size());
    std::fill(gap.begin(), gap.begin() + static_cast<long>(back), true);
    std::map<Candidate, int> fits;
    FitCandidates(extended, gap, fits);
    for (const auto& entry : fits) {
      // For 4, 8, 16, 32 with three places open, the exact fit gives 1/2, 1, 2. One such filling
      // is enough to clear integers.
      if (!AllIntegers(entry.first)) integers = false;
    }
    if (!integers) {
      for (EngineAnswer& a : report.engines) {
        // Verdicts are only ever lowered here: Guess and None stay as they are.
        if (a.verdict < Verdict::Guess) a.verdict = Verdict::Guess;
      }
    }
  }
  for (EngineAnswer& a : report.engines) {
    engine::Result& r = a.result;
    // Answers run away from the first term. For 6, 8, 10 the solver sees 10, 8, 6 and answers 4,
    // 2, which becomes 2, 4 in reading order.
    std::reverse(r.answer.begin(), r.answer.end());
    if (r.status == engine::Status::Rule && !r.explanation.empty()) {
      r.explanation = "read backwards, " + r.explanation;
    }
    // A fraction before integers: the rule runs backwards past what its terms are made of.
    if (integers && !AllIntegers(r.answer) && a.verdict < Verdict::Guess)
      a.verdict = Verdict::Guess;
  }
  for (Agreement& g : report.agreements) std::reverse(g.answer.begin(), g.answer.end());
  // The report keeps its own copy of the best engine's verdict, which the steps above may have
  // lowered.
  if (report.best >= 0) report.verdict = report.engines[static_cast<size_t>(report.best)].verdict;
  if (report.verdict <= Verdict::Likely || count > 16) return report;
  // No engine's backward reading is confident: fill the places before the first term as gaps,
  // which the exact fits and the engines' forward rules check over the whole sequence.
  std::vector<std::string> holed(static_cast<size_t>(count), "?");
  holed.insert(holed.end(), terms.begin(), terms.end());
  GapAnswer gaps = SolveGaps(holed, 1, engines, deadline);
  // Takes the gap answer only if it is confident and has a rule. With integers cleared a confident
  // one is refused too, so the lowered verdicts above stand.
  if (gaps.values.empty() || gaps.verdict > Verdict::Likely || gaps.filled.best < 0 ||
      (!integers && gaps.verdict < Verdict::Guess)) {
    return report;
  }
  // The index is carried from one report to the other, which works because both were made with the
  // same list of engines.
  const size_t k = static_cast<size_t>(gaps.filled.best);
  EngineAnswer& a = report.engines[k];
  a.result = gaps.filled.engines[k].result;
  // The engine's answer here is what follows the last term; the values before the first one take
  // its place.
  a.result.answer = gaps.values;
  std::string before;
  for (const std::string& v : gaps.values) before += (before.empty() ? "" : ", ") + v;
  a.result.explanation += " (" + before + " before the given terms follow it)";
  a.evidence = gaps.filled.engines[k].evidence;
  a.verdict = gaps.verdict;
  // Moves k to the front without listing it twice. It has to be in the ranking already, as erasing
  // end() is not allowed.
  report.ranking.erase(std::find(report.ranking.begin(), report.ranking.end(), k));
  report.ranking.insert(report.ranking.begin(), k);
  report.best = static_cast<int>(k);
  report.verdict = gaps.verdict;
  return report;
}

// Collects the proposals, solves the sequence once per distinct filling and keeps the best. The
// report in filled is for the completed sequence, so its answers are the terms after the end.
GapAnswer SolveGaps(const std::vector<std::string>& terms, int32_t count,
                    const std::vector<Engine>& engines, const engine::Deadline& deadline) {
  GapAnswer answer;
  answer.count = count;
  std::vector<bool> gap(terms.size());
  for (size_t i = 0; i < terms.size(); ++i) {
    gap[i] = IsGap(terms[i]);
    if (gap[i]) answer.positions.push_back(i);
  }
  if (answer.positions.empty()) return answer;
  std::map<Candidate, int> support;
  FitCandidates(terms, gap, support);
  EngineCandidates(terms, gap, engines, deadline, support);
  std::optional<Scored> best;
  // The map iterates in sorted order, so candidates that tie are settled the same way on each run.
  for (const auto& [values, votes] : support) {
    std::vector<std::string> filled = terms;
    // Candidates list their values in gap order, as positions does, so the k-th value belongs at
    // the k-th position.
    for (size_t k = 0; k < values.size(); ++k) filled[answer.positions[k]] = values[k];
    // At least one next term is asked for even when count is 0, since the solve is also the test
    // of the filling. The writers cut the answer back to count.
    Scored s{values, votes, SolvePuzzle(filled, std::max<int32_t>(count, 1), engines, deadline)};
    Rejudge(s.report, static_cast<int>(answer.positions.size()));
    if (!best || Better(s, *best)) best = std::move(s);
  }
  if (!best) return answer;
  answer.values = best->values;
  answer.filled = std::move(best->report);
  // A filling may be proposed and still have no rule when solved; it is then kept as a guess.
  answer.verdict = answer.filled.best >= 0 ? answer.filled.verdict : Verdict::Guess;
  return answer;
}

// Treats each position in turn as a gap and looks for a replacement that makes the whole sequence
// convincing. The unchanged sequence is solved first, as the mark to beat.
OddAnswer FindOddOneOut(const std::vector<std::string>& terms, const std::vector<Engine>& engines,
                        const engine::Deadline& deadline) {
  OddAnswer answer;
  if (terms.size() < 5) {
    answer.message = "at least five terms are needed to tell which one breaks the rule";
    return answer;
  }
  if (terms.size() > kMostOddTerms) {
    answer.message =
        "at most " + std::to_string(kMostOddTerms) + " terms are searched for a wrong one";
    return answer;
  }
  const Report original = SolvePuzzle(terms, 1, engines, deadline);
  std::optional<Scored> best;
  size_t bestPosition = 0;
  for (size_t i = 0; i < terms.size(); ++i) {
    std::vector<bool> gap(terms.size());
    gap[i] = true;
    std::vector<std::string> holed = terms;
    holed[i] = "?";
    std::map<Candidate, int> support;
    FitCandidates(holed, gap, support);
    EngineCandidates(holed, gap, engines, deadline, support);
    for (const auto& [values, votes] : support) {
      // Getting the given term back means that it fits, so there is nothing to change.
      if (values[0] == terms[i]) continue;
      std::vector<std::string> fixed = terms;
      fixed[i] = values[0];
      Scored s{values, votes, SolvePuzzle(fixed, 1, engines, deadline)};
      // The changed term was fitted, and so was the choice of which term to change.
      Rejudge(s.report, 2);
      if (!best || Better(s, *best)) {
        best = std::move(s);
        bestPosition = i;
      }
    }
  }
  const bool confident = best && best->report.verdict <= Verdict::Likely;
  // The change must be confident and also strictly better than leaving the terms alone. A sequence
  // already rated Sure is therefore never corrected, and a Likely one only by a Sure result.
  if (confident && best->report.verdict < original.verdict) {
    answer.position = static_cast<int>(bestPosition);
    answer.wanted = best->values[0];
    answer.verdict = best->report.verdict;
    answer.corrected = std::move(best->report);
    answer.message = "the " + Ordinal(bestPosition) + " term, " + terms[bestPosition] +
                     ", breaks the rule; it wants " + answer.wanted;
    return answer;
  }
  if (original.verdict <= Verdict::Likely) {
    answer.verdict = original.verdict;
    answer.corrected = original;
    answer.message = "every term follows the rule already";
    return answer;
  }
  // Would two changes do? Exact fits with two terms left out tell, without the engines.
  for (size_t i = 0; i < terms.size(); ++i) {
    // Each pair is tried once, at most 435 of them for 30 terms. The first pair that works is
    // reported, without setting position.
    for (size_t j = i + 1; j < terms.size(); ++j) {
      std::vector<bool> gap(terms.size());
      gap[i] = gap[j] = true;
      std::vector<std::string> holed = terms;
      holed[i] = holed[j] = "?";
      std::map<Candidate, int> support;
      FitCandidates(holed, gap, support);
      for (const auto& entry : support) {
        // Both values must differ from the given terms. If one were equal, a single change would
        // do, and those have been tried above.
        if (entry.first[0] != terms[i] && entry.first[1] != terms[j]) {
          answer.message =
              "no single change gives a confident rule; two terms would have to "
              "change (the " +
              Ordinal(i) + " and the " + Ordinal(j) + ")";
          return answer;
        }
      }
    }
  }
  answer.message = "no single change gives a confident rule";
  return answer;
}

nlohmann::ordered_json GapAnswerToJson(const std::vector<std::string>& terms,
                                       const GapAnswer& answer) {
  nlohmann::ordered_json out;
  out["mode"] = "missing";
  out["terms"] = terms;
  nlohmann::ordered_json positions = nlohmann::ordered_json::array();
  for (size_t p : answer.positions) positions.push_back(p + 1);
  out["gaps"] = positions;
  out["values"] = answer.values;
  // Without values the verdict is written as None, whatever the answer holds.
  out["verdict"] = VerdictName(answer.values.empty() ? Verdict::None : answer.verdict);
  const Report& f = answer.filled;
  if (f.best >= 0) {
    const engine::Result& r = f.engines[static_cast<size_t>(f.best)].result;
    out["engine"] = r.engine;
    out["words"] = r.explanation;
    // Cuts the answer to the count asked for, or to its own length if that is shorter. A count of
    // 0 gives an empty list.
    std::vector<std::string> next(
        r.answer.begin(),
        r.answer.begin() + std::min<long>(answer.count, static_cast<long>(r.answer.size())));
    out["next"] = next;
  } else {
    // The keys are written as null or empty rather than left out, so readers find the same ones in
    // each reply.
    out["engine"] = nullptr;
    out["words"] = nullptr;
    out["next"] = nlohmann::ordered_json::array();
  }
  out["filled"] = answer.values.empty() ? nlohmann::ordered_json(nullptr) : ReportToJson(f);
  return out;
}

nlohmann::ordered_json OddAnswerToJson(const std::vector<std::string>& terms,
                                       const OddAnswer& answer) {
  nlohmann::ordered_json out;
  out["mode"] = "odd-one-out";
  out["terms"] = terms;
  // Positions count from 0 inside and from 1 in the output. A negative one means no wrong term was
  // found, and then position, was and wanted are all null.
  out["position"] = answer.position >= 0 ? nlohmann::ordered_json(answer.position + 1)
                                         : nlohmann::ordered_json(nullptr);
  out["was"] = answer.position >= 0
                   ? nlohmann::ordered_json(terms[static_cast<size_t>(answer.position)])
                   : nlohmann::ordered_json(nullptr);
  out["wanted"] = answer.position >= 0 ? nlohmann::ordered_json(answer.wanted)
                                       : nlohmann::ordered_json(nullptr);
  out["verdict"] = VerdictName(answer.verdict);
  out["message"] = answer.message;
  const std::string words = BestWords(answer.corrected);
  out["words"] = words.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(words);
  return out;
}

std::string AskToJson(const std::string& termsText, int count, int question,
                      const engine::Deadline& deadline) {
  std::vector<std::string> terms;
  const std::string problem = ReadPuzzleText(termsText, count, terms);
  if (!problem.empty()) return DumpJson({{"error", problem}});
  const size_t gaps = static_cast<size_t>(std::count_if(terms.begin(), terms.end(), IsGap));
  const std::vector<Engine>& engines = BuiltinEngines();
  // Gaps decide before the question does: a sequence with marks is always treated as a filling
  // task.
  if (gaps > 0) {
    if (terms.size() - gaps < 3)
      return DumpJson({{"error", "at least three known terms are needed"}});
    if (question == kOddOneOut) {
      return DumpJson({{"error", "a term marked missing (? or _) goes with neither question"}});
    }
    // When the terms before are asked for, a count of 0 drops the continuation and leaves the
    // filled gaps.
    return DumpJson(GapAnswerToJson(
        terms, SolveGaps(terms, question == kBefore ? 0 : count, engines, deadline)));
  }
  if (question == kOddOneOut)
    return DumpJson(OddAnswerToJson(terms, FindOddOneOut(terms, engines, deadline)));
  if (question == kBefore) {
    nlohmann::ordered_json json = ReportToJson(SolveBefore(terms, count, engines, deadline));
    json["mode"] = "before";
    return DumpJson(json);
  }
  return DumpJson(ReportToJson(SolvePuzzle(terms, count, engines, deadline)));
}

std::string GapAnswerToText(const std::vector<std::string>& terms, const GapAnswer& answer) {
  (void)terms;
  if (answer.values.empty()) return "No filling of the gaps gives a rule.\n";
  std::string out = "Missing: ";
  for (size_t k = 0; k < answer.values.size(); ++k) {
    out += (k ? ", " : "") + answer.values[k] + " (term " +
           std::to_string(answer.positions[k] + 1) + ")";
  }
  out += "   " + std::string(VerdictName(answer.verdict));
  const std::string words = BestWords(answer.filled);
  if (!words.empty()) out += " \u2014 " + words;
  out += "\n";
  const Report& f = answer.filled;
  // count is tested first because SolveGaps asks for one term even when none is wanted.
  if (answer.count > 0 && f.best >= 0) {
    const std::vector<std::string>& next = f.engines[static_cast<size_t>(f.best)].result.answer;
    out += "Next: ";
    for (size_t k = 0; k < next.size() && k < static_cast<size_t>(answer.count); ++k) {
      out += (k ? ", " : "") + next[k];
    }
    out += "\n";
  }
  return out;
}

std::string OddAnswerToText(const std::vector<std::string>& terms, const OddAnswer& answer) {
  (void)terms;
  std::string out = "Wrong term: ";
  // The message says why there is none, such as too few terms, or that every term fits already.
  if (answer.position < 0) return out + "none found; " + answer.message + "\n";
  out += answer.message + "   " + VerdictName(answer.verdict);
  const std::string words = BestWords(answer.corrected);
  if (!words.empty()) out += " \u2014 " + words;
  return out + "\n";
}

}  // namespace nextterm
