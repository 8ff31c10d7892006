/*
 * Puts one puzzle to a list of engines, asks again in another way where an engine found no rule,
 * and turns the answers into a report. SolvePuzzle collects one EngineAnswer per engine and hands
 * them to BuildReport, which gathers evidence across the results, judges each, ranks them and
 * groups equal answers. Position ties the data together: answer i, evidence i and the indices in
 * the ranking refer to the engine at the same place. ReportToJson and ReportToText only read the
 * finished report.
 */
#include "solve.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>

#include "common/term_text.h"
#include "ranking.h"
#include "terms.h"

namespace nextterm {

namespace {

// True when the terms hold a small letter and no capital: "ab" and "c1" qualify, "aB" and "12" do
// not. With mixed case the retry in AskEngine could not fold its answer back, since it would no
// longer be known which letters were capitals.
bool NeedsCapitals(const std::vector<std::string>& terms) {
  bool small = false;
  for (const std::string& t : terms) {
    for (char c : t) {
      if (common::IsUpperLetter(c)) return false;
      small = small || common::IsLowerLetter(c);
    }
  }
  return small;
}

std::vector<std::string> Cased(std::vector<std::string> terms, bool upper) {
  for (std::string& t : terms) {
    for (char& c : t) c = common::InCase(c, upper);
  }
  return terms;
}

// Turns an exception into an Error result, so that one failing engine does not stop the others.
// The name is set after the call, on success and failure alike, because the report groups and
// prints answers by it.
engine::Result CallEngine(const Engine& e, const std::vector<std::string>& terms, int32_t count,
                          const engine::Deadline& deadline) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result result;
  try {
    if (deadline.Passed()) {  // asked in turn, after the time was up: not asked at all
      result.status = engine::Status::GaveUp;
      result.explanation = "the time limit passed before its turn";
    } else {
      result = e.solve(terms, count, deadline);
    }
  } catch (const std::exception& error) {
    result = engine::Result();
    result.status = engine::Status::Error;
    result.explanation = std::string("the engine failed: ") + error.what();
  } catch (...) {
    result = engine::Result();
    result.status = engine::Status::Error;
    result.explanation = "the engine failed";
  }
  result.engine = e.name;
  // An engine that measured its own time keeps its figure. Otherwise the whole call is timed, on a
  // steady clock that a change of the system time does not disturb.
  if (result.seconds <= 0) {
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return result;
}

}  // namespace

// Makes at most three calls under the same deadline: as asked, for one term, and in capitals.
// Whichever result is kept carries the seconds of every call made, so a failed retry still shows
// in the engine's time. GaveUp and Error are final and lead to no retry.
EngineAnswer AskEngine(const Engine& e, const std::vector<std::string>& terms, int32_t count,
                       const engine::Deadline& deadline) {
  EngineAnswer out;
  out.result = CallEngine(e, terms, count, deadline);
  engine::Result& r = out.result;
  // Asking for more terms never changes the first ones: an engine whose rule cannot give as
  // many terms as asked is asked for one, and its answer stands, short, instead of another
  // engine's rule taking its place.
  if (count > 1 && (r.status == engine::Status::NoRule || r.status == engine::Status::Refused)) {
    engine::Result one = CallEngine(e, terms, 1, deadline);
    if (one.status == engine::Status::Rule && !one.answer.empty()) {
      one.seconds += r.seconds;
      r = one;
      out.shortAnswer = true;
    } else {
      r.seconds += one.seconds;
    }
  }
  // The status is read afresh: a one-term retry that succeeded has already made it Rule, which
  // skips this step. This call asks for the full count again, and a refusal does not lead here.
  if (e.capitalsRetry && r.status == engine::Status::NoRule && NeedsCapitals(terms)) {
    engine::Result again = CallEngine(e, Cased(terms, true), count, deadline);
    if (again.status == engine::Status::Rule) {
      again.seconds += r.seconds;
      // Only the answer is folded back to small letters. The rule and its explanation still speak
      // of capitals, so via records the detour and ReportToText adds a note about it.
      again.answer = Cased(again.answer, false);
      again.via = "capitals";
      r = again;
    } else {
      r.seconds += again.seconds;
    }
  }
  if (r.status != engine::Status::Rule) {
    // A cost of -1 marks a result without a rule, fallbacks included, and ReportToJson writes it
    // as null.
    r.cost = -1;
    r.spare = 0;
    return out;
  }
  if (r.explanation.empty()) r.explanation = r.rule;
  // Every engine prices its own rule; one that left no price claims nothing by it.
  if (r.cost < 0) {
    r.cost = 0;
    r.spare = 0;
  }
  return out;
}

namespace {

// An empty list prints as "-", while an empty term inside a list prints as a pair of quotes, so
// the two cases stay distinct on the console.
std::string JoinAnswer(const std::vector<std::string>& answer) {
  if (answer.empty()) return "-";
  std::string out;
  for (size_t i = 0; i < answer.size(); ++i) {
    out += (i ? ", " : "") + (answer[i].empty() ? std::string("\"\"") : answer[i]);
  }
  return out;
}

// Also true for a list without terms, since all_of holds on an empty range; BuildReport relies on
// this to pass over engines that gave no answer.
bool AllEmpty(const std::vector<std::string>& answer) {
  return std::all_of(answer.begin(), answer.end(), [](const std::string& t) { return t.empty(); });
}

// The last name is joined with "and", the earlier ones with commas: three names give "a, b and c",
// two give "a and b".
std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

nlohmann::ordered_json NullableText(const std::string& s) {
  return s.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(s);
}

// Rounds to the nearest multiple of unit: 3.14159 with unit 0.01 becomes 314.159, then 314, then
// 3.14.
double Rounded(double value, double unit) { return std::round(value / unit) * unit; }

// The camp figures and the contested mark are left out of the JSON.
nlohmann::ordered_json EvidenceToJson(const Evidence& e) {
  return {{"spare", e.spare},
          {"kinds", e.kinds},
          {"agreeing", e.agreeing},
          {"bitsPerTerm", Rounded(e.bitsPerTerm, 0.01)},
          {"plainBitsPerTerm", Rounded(e.plainBitsPerTerm, 0.01)},
          {"flags", engine::FlagNames(e.flags)}};
}

}  // namespace

Report SolvePuzzle(const std::vector<std::string>& terms, int32_t count,
                   const std::vector<Engine>& engines, const engine::Deadline& deadline) {
  std::vector<EngineAnswer> answers;
  // The engines share one deadline, so a slow one leaves less time to those after it.
  for (const Engine& e : engines) answers.push_back(AskEngine(e, terms, count, deadline));
  return BuildReport(terms, count, engines, std::move(answers));
}

// There must be no more answers than engines, because engines[i] is read for each answer to find
// its kind.
Report BuildReport(const std::vector<std::string>& terms, int32_t count,
                   const std::vector<Engine>& engines, std::vector<EngineAnswer> answers) {
  Report report;
  report.terms = terms;
  report.count = count;
  report.engines = std::move(answers);
  // The results are lent to the ranking and given back: an answer may hold 100000 terms.
  std::vector<engine::Result> results;
  std::vector<std::string> kinds;
  for (size_t i = 0; i < report.engines.size(); ++i) {
    // From here to the last loop the results in report.engines are moved-from, so any step in
    // between must read them from results instead.
    results.push_back(std::move(report.engines[i].result));
    kinds.push_back(EngineKind(engines[i].name));
  }
  // Evidence is gathered over all results at once, because the weight of an answer depends on
  // which other engines gave the same one. Both the verdicts and the ranking take it as input, so
  // it has to come first.
  const std::vector<Evidence> evidence = GatherEvidence(results, kinds, terms);
  for (size_t i = 0; i < results.size(); ++i) {
    EngineAnswer& a = report.engines[i];
    a.evidence = evidence[i];
    a.verdict = JudgeAnswer(results[i], a.evidence);
  }
  report.ranking = RankResults(results, evidence, terms.size());
  // Rules rank above everything else, so a first place without a rule means no engine found one;
  // best then stays -1 and the verdict None.
  if (!report.ranking.empty() && results[report.ranking[0]].status == engine::Status::Rule) {
    report.best = static_cast<int>(report.ranking[0]);
    report.verdict = report.engines[report.ranking[0]].verdict;
  }
  // Agreement over every answer an engine gave, rule or fallback alike.
  for (const engine::Result& r : results) {
    if (AllEmpty(r.answer)) continue;  // no answer, or only empty terms: nothing to agree on
    // Answers are the same only when they match term for term and in length: a short answer of 8
    // does not join an answer of 8, 10.
    auto same = std::find_if(report.agreements.begin(), report.agreements.end(),
                             [&](const Agreement& a) { return a.answer == r.answer; });
    if (same == report.agreements.end()) {
      report.agreements.push_back({r.answer, {r.engine}});
    } else {
      same->engines.push_back(r.engine);
    }
  }
  // The stable sort keeps answers with equally many engines in the order they first appeared,
  // which is the engines' order.
  std::stable_sort(
      report.agreements.begin(), report.agreements.end(),
      [](const Agreement& a, const Agreement& b) { return a.engines.size() > b.engines.size(); });
  for (size_t i = 0; i < results.size(); ++i) report.engines[i].result = std::move(results[i]);
  return report;
}

// The ordered JSON type keeps keys as inserted, so the order of the statements here is the order
// of the output.
nlohmann::ordered_json ReportToJson(const Report& report) {
  nlohmann::ordered_json out;
  out["terms"] = report.terms;
  out["count"] = report.count;
  if (report.best >= 0) {
    const engine::Result& best = report.engines[static_cast<size_t>(report.best)].result;
    out["best"] = {{"engine", best.engine}, {"answer", best.answer}, {"words", best.explanation}};
  } else {
    out["best"] = nullptr;
  }
  out["verdict"] = VerdictName(report.verdict);
  out["evidence"] = report.best >= 0
                        ? EvidenceToJson(report.engines[static_cast<size_t>(report.best)].evidence)
                        : nlohmann::ordered_json(nullptr);
  nlohmann::ordered_json engines = nlohmann::ordered_json::array();
  for (size_t i = 0; i < report.engines.size(); ++i) {
    const EngineAnswer& a = report.engines[i];
    const engine::Result& r = a.result;
    // The rank is the place of this engine's index in the ranking, counted from 1: with a ranking
    // of 2, 0, 1, engine 0 has rank 2.
    nlohmann::ordered_json e = {
        {"name", r.engine},
        {"status", engine::StatusName(r.status)},
        {"answer", r.answer},
        {"rule", NullableText(r.rule)},
        {"explanation", r.explanation},
        {"via", NullableText(r.via)},
        {"cost", r.cost >= 0 ? nlohmann::ordered_json(Rounded(r.cost, 0.01))
                             : nlohmann::ordered_json(nullptr)},
        {"spare", r.spare},
        {"rank",
         std::find(report.ranking.begin(), report.ranking.end(), i) - report.ranking.begin() + 1},
        {"seconds", r.seconds},
        {"flags", engine::FlagNames(r.flags)},
        {"verdict", VerdictName(a.verdict)},
        {"short", a.shortAnswer}};
    // The key is absent, not null, when the engine gave no tree.
    if (!r.tree.empty()) e["tree"] = RuleToJson(r.tree);
    engines.push_back(e);
  }
  out["engines"] = engines;
  nlohmann::ordered_json agreement = nlohmann::ordered_json::array();
  for (const Agreement& g : report.agreements) {
    agreement.push_back({{"answer", g.answer}, {"engines", g.engines}});
  }
  out["agreement"] = agreement;
  return out;
}

std::string DumpJson(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ReportToText(const Report& report) {
  std::string out;
  if (report.best >= 0) {
    const engine::Result& best = report.engines[static_cast<size_t>(report.best)].result;
    const EngineAnswer& winner = report.engines[static_cast<size_t>(report.best)];
    out += "Next: " + JoinAnswer(best.answer) + "   " + VerdictName(report.verdict) + " \u2014 " +
           best.engine + ": " + best.explanation;
    if (winner.shortAnswer) {
      out += " (this rule gives " + std::to_string(best.answer.size()) + " of the " +
             std::to_string(report.count) + " terms asked)";
    }
    out += "\n";
  } else {
    out += "No engine found a rule.\n";
  }
  // The widest name is found first, so that the subtraction in the next loop, which is unsigned,
  // cannot wrap around.
  size_t nameWidth = 0;
  for (const EngineAnswer& a : report.engines)
    nameWidth = std::max(nameWidth, a.result.engine.size());
  for (const EngineAnswer& a : report.engines) {
    const engine::Result& r = a.result;
    std::string line = "  " + r.engine + std::string(nameWidth - r.engine.size() + 2, ' ');
    const std::string status = engine::StatusName(r.status);
    // Pads the status to nine characters: "rule" gets five spaces, and a status of nine or more
    // still gets one.
    line += status + std::string(status.size() < 9 ? 9 - status.size() : 1, ' ');
    line += JoinAnswer(r.answer);
    std::string words = r.explanation;
    if (r.via == "capitals") words += " (found with the letters in capitals)";
    if (!words.empty()) line += "   " + words;
    out += line + "\n";
  }
  // Agreement: only answers worth comparing, those of two engines or more, or all differing.
  std::vector<const Agreement*> shared;
  for (const Agreement& g : report.agreements) {
    if (g.engines.size() > 1) shared.push_back(&g);
  }
  // One distinct answer is not enough for this line, as some engines may have given none. If two
  // of three engines say 8 and the third has no answer, the text is "Agree: ..." for those two. A
  // single engine gets no agreement line.
  if (report.agreements.size() == 1 &&
      report.agreements[0].engines.size() == report.engines.size() && report.engines.size() > 1) {
    out += "All engines agree.\n";
  } else if (!shared.empty()) {
    for (const Agreement* g : shared) {
      out += "Agree: " + JoinNames(g->engines) + " give " + JoinAnswer(g->answer) + ".\n";
    }
  } else if (report.agreements.size() > 1) {
    out += "The engines differ.\n";
  }
  return out;
}

// Passes no deadline, so the default one of SolvePuzzle applies.
std::string SolveToJson(const std::string& termsText, int count) {
  std::vector<std::string> terms;
  const std::string problem = ReadPuzzleText(termsText, count, terms);
  if (!problem.empty()) return DumpJson({{"error", problem}});
  return DumpJson(ReportToJson(SolvePuzzle(terms, count, BuiltinEngines())));
}

}  // namespace nextterm
