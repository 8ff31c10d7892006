// Solving one puzzle with several engines: ranking, agreement, the letter-case retry, engine
// failures, and the JSON object scripts read.
#include "solve.h"

#include <gtest/gtest.h>

#include "fake_engines.h"
#include "ranking.h"

namespace nextterm {
namespace {

// Three fakes answer here: one continues even steps, one repeats the last term, and one reads only
// letters. For 2, 4, 6 they give 8, 10 from a rule, 6, 6 without a rule, and no rule at all. An
// answer without a rule stays in the report but must never become the best one.
TEST(SolveTest, ARuleBeatsAFallbackAndEveryAnswerIsShown) {
  const Report report = SolvePuzzle({"2", "4", "6"}, 2, FakeEngines());
  ASSERT_EQ(3u, report.engines.size());
  ASSERT_EQ(1, report.best);
  EXPECT_EQ("step", report.engines[1].result.engine);
  EXPECT_EQ(std::vector<std::string>({"8", "10"}), report.engines[1].result.answer);
  EXPECT_EQ(engine::Status::NoRule, report.engines[0].result.status);  // caps: not letters
  EXPECT_EQ(std::vector<std::string>({"6", "6"}), report.engines[2].result.answer);
  // The ranking holds indexes into the engines, best first. Engine 1 leads with its rule; engines
  // 0 and 2 have none, so they keep the order they were given in.
  EXPECT_EQ(std::vector<size_t>({1, 0, 2}), report.ranking);
}

TEST(SolveTest, SmallLettersAreRetriedInCapitalsAndAnsweredInSmallLetters) {
  const Report report = SolvePuzzle({"a", "c", "e"}, 2, FakeEngines());
  const engine::Result& caps = report.engines[0].result;
  EXPECT_EQ(engine::Status::Rule, caps.status);
  EXPECT_EQ(std::vector<std::string>({"g", "i"}), caps.answer);
  EXPECT_EQ("capitals", caps.via);
  EXPECT_EQ("step 2 letters forward each time", caps.explanation);
  EXPECT_FALSE(caps.tree.empty());
  EXPECT_EQ(0, report.best);
  // Terms that already hold a capital are not retried.
  const Report mixed = SolvePuzzle({"a", "C", "e"}, 1, FakeEngines());
  // The capital C blocks the retry, so the first result stands and `via` stays empty. Retrying
  // would lose which terms were small and leave no single case to answer in.
  EXPECT_EQ(engine::Status::NoRule, mixed.engines[0].result.status);
  EXPECT_EQ("", mixed.engines[0].result.via);
}

// One failing engine must not cost the caller the others' answers: the exception is turned into a
// result with status Error, and the step rule still wins at index 1.
TEST(SolveTest, AnEngineThatThrowsIsReportedAsAnError) {
  std::vector<Engine> engines = FakeEngines();
  engines.push_back({"bad", ThrowingEngine, false});
  const Report report = SolvePuzzle({"1", "2", "3"}, 1, engines);
  const engine::Result& bad = report.engines.back().result;
  EXPECT_EQ(engine::Status::Error, bad.status);
  // The engine threw before returning a result, so this name can only come from its entry in the
  // list.
  EXPECT_EQ("bad", bad.engine);
  EXPECT_NE(std::string::npos, bad.explanation.find("boom"));
  EXPECT_EQ(1, report.best);
}

// The wrapper runs the step engine under a second name, so two entries are bound to give 4, 5
// while the last-term engine gives 3, 3.
TEST(SolveTest, GroupsEnginesThatGaveTheSameAnswer) {
  auto same = [](const std::vector<std::string>& t, int32_t n, const engine::Deadline& d) {
    return StepEngine(t, n, d);
  };
  std::vector<Engine> engines = FakeEngines();
  engines.push_back({"again", same, false});
  const Report report = SolvePuzzle({"1", "2", "3"}, 2, engines);
  // An answer given by one engine alone still forms a group, which is why there are two. The
  // capitals engine found nothing in digits and appears in neither.
  ASSERT_EQ(2u, report.agreements.size());
  EXPECT_EQ(std::vector<std::string>({"step", "again"}), report.agreements[0].engines);
  EXPECT_EQ(std::vector<std::string>({"4", "5"}), report.agreements[0].answer);
  EXPECT_EQ(std::vector<std::string>({"keep"}), report.agreements[1].engines);
  const std::string text = ReportToText(report);
  EXPECT_NE(std::string::npos, text.find("Agree: step and again give 4, 5.")) << text;
}

// Both engines return the same two empty strings, which would count as agreement if answers were
// compared blindly. Empty terms carry no prediction, so no group may form from them.
TEST(SolveTest, EmptyTermsAreShownAndAreNoAgreement) {
  auto empty = [](const std::vector<std::string>&, int32_t n, const engine::Deadline&) {
    engine::Result r;
    r.status = engine::Status::NoRule;
    // This is a list of n empty strings, not an empty list: the text report has to print each one
    // in quotes so that the reader can see it.
    r.answer.assign(static_cast<size_t>(n), "");
    return r;
  };
  const Report report =
      SolvePuzzle({"x", "y", "z"}, 2, {{"e1", empty, false}, {"e2", empty, false}});
  EXPECT_TRUE(report.agreements.empty());
  EXPECT_NE(std::string::npos, ReportToText(report).find("  e1  no-rule  \"\", \"\""));
}

// The report is dumped to text and parsed again, so the checks apply to what a script receives and
// not just to the object in memory.
TEST(SolveTest, JsonHasTheDocumentedShapeAndParsesBack) {
  const Report report = SolvePuzzle({"A", "B", "C"}, 2, FakeEngines());
  const nlohmann::json json = nlohmann::json::parse(DumpJson(ReportToJson(report)));
  EXPECT_EQ(nlohmann::json({"A", "B", "C"}), json["terms"]);
  EXPECT_EQ(2, json["count"]);
  EXPECT_EQ("caps", json["best"]["engine"]);
  EXPECT_EQ(nlohmann::json({"D", "E"}), json["best"]["answer"]);
  ASSERT_EQ(3u, json["engines"].size());
  const nlohmann::json& caps = json["engines"][0];
  EXPECT_EQ("caps", caps["name"]);
  EXPECT_EQ("rule", caps["status"]);
  EXPECT_EQ("(alph)(add)", caps["rule"]);
  EXPECT_EQ("the next letter each time", caps["explanation"]);
  // The terms were capitals from the start, so no retry took place. An empty `via` in the result
  // becomes null in the JSON.
  EXPECT_TRUE(caps["via"].is_null());
  EXPECT_TRUE(caps["seconds"].is_number());
  EXPECT_GT(caps["cost"].get<double>(), 0);
  EXPECT_EQ("alph", caps["tree"]["family"]);
  EXPECT_EQ("add", caps["tree"]["children"][0]["family"]);
  // Parameters are written as strings, even when they hold numbers.
  EXPECT_EQ("1", caps["tree"]["children"][0]["params"]["step"]);
  EXPECT_EQ("alphabet positions", caps["tree"]["children"][0]["part"]["name"]);
  const nlohmann::json& step = json["engines"][1];
  EXPECT_EQ("no-rule", step["status"]);
  // Without a rule, `rule` and `cost` are present but null, while `tree` is left out altogether.
  // It is tested with contains() because operator[] on a const object must not be given a missing
  // key.
  EXPECT_TRUE(step["rule"].is_null());
  EXPECT_TRUE(step["cost"].is_null());
  EXPECT_FALSE(step.contains("tree"));
  // No rule anywhere: best is null.
  const Report none = SolvePuzzle({"x", "y"}, 1, {{"keep", KeepEngine, false}});
  EXPECT_TRUE(ReportToJson(none)["best"].is_null());
  // Position 0 means that the text opens with this sentence; finding it further down would fail.
  EXPECT_EQ(0, ReportToText(none).find("No engine found a rule."));
}

// A plain nlohmann dump throws on bytes that are not valid UTF-8, so DumpJson has to replace them.
// Each of these terms is one invalid byte, and the first comes back as the replacement character.
TEST(SolveTest, JsonTextSurvivesBytesThatAreNotUtf8) {
  const Report report = SolvePuzzle({"\xff", "\xfe", "\xfd"}, 1, FakeEngines());
  const nlohmann::json json = nlohmann::json::parse(DumpJson(ReportToJson(report)));
  EXPECT_EQ("\xef\xbf\xbd", json["terms"][0]);  // U+FFFD
}

TEST(SolveTest, SharedEntryPointReportsBadInputAsJson) {
  struct Case {
    const char* text;
    int count;
  };
  // The first two texts yield no terms, one being empty and the other only separators. The last
  // two have good terms but counts outside the allowed range. Each must give an object with
  // `error` and no `engines`, so a script can tell the two shapes apart by key.
  for (const Case& c : {Case{"", 1}, Case{" , ", 1}, Case{"1 2 3", 0}, Case{"1 2 3", 100001}}) {
    SCOPED_TRACE(c.text);
    const nlohmann::json json = nlohmann::json::parse(SolveToJson(c.text, c.count));
    EXPECT_TRUE(json.contains("error"));
    EXPECT_FALSE(json.contains("engines"));
  }
  const nlohmann::json json = nlohmann::json::parse(SolveToJson("2, 4, 6", 2));
  EXPECT_EQ(nlohmann::json({"2", "4", "6"}), json["terms"]);
  EXPECT_EQ(BuiltinEngines().size(), json["engines"].size());
}

// Each row compares two results and says whether the first ranks ahead. Rules come before
// fallbacks and unflagged rules before flagged ones; after that, more kinds of engine outweigh
// both cost and spare terms.
TEST(RankingTest, OrdersRulesByPredictionThenCostPerTerm) {
  auto rule = [](double cost, int spare) {
    engine::Result r;
    r.status = engine::Status::Rule;
    r.cost = cost;
    r.spare = spare;
    return r;
  };
  engine::Result fallback;
  fallback.status = engine::Status::NoRule;
  engine::Result refused;
  refused.status = engine::Status::Refused;
  // The flagged rule is the cheapest in the table at cost 1 and has 3 spare terms, so when it
  // loses to a rule of cost 40 with 1 spare, only the flag can be the reason.
  engine::Result wrapped = rule(1, 3);
  wrapped.flags = engine::kWrapped;
  Evidence lone, two, three;
  lone.kinds = {"search"};
  two.kinds = {"search", "formula"};
  three.kinds = {"search", "formula", "steps"};
  const Evidence G = lone, L = two, S = three, N;
  struct Case {
    engine::Result a;
    Evidence va;
    engine::Result b;
    Evidence vb;
    bool aFirst;
    const char* why;
  };
  // Cost decides only between rules that are level on the stronger grounds: 30 beats 3 when the
  // cheaper rule has no spare term, and 40 beats 3 when two kinds of engine back it. At equal
  // cost, 3 spare terms beat 1.
  const Case cases[] = {
      {rule(50, 1), G, fallback, N, true, "any rule beats a fallback"},
      {fallback, N, rule(50, 1), G, false, "any rule beats a fallback"},
      {rule(3, 1), G, rule(9, 1), G, true, "the cheaper rule"},
      {rule(30, 1), G, rule(3, 0), G, true, "a rule that predicted a term beats one only fitted"},
      {rule(5, 1), G, rule(5, 3), G, false, "equal cost: more spare terms"},
      {rule(5, 2), G, rule(5, 2), G, true, "all equal: the engines' order"},
      {fallback, N, refused, N, true, "no rule on either side: the engines' order"},
      {wrapped, G, rule(40, 1), G, false, "a flagged rule never beats an unflagged one"},
      {wrapped, S, rule(40, 1), G, false, "... whatever its verdict"},
      {rule(40, 1), L, rule(3, 3), G, true,
       "an answer engines of two kinds gave beats a cheaper lone one"},
      {rule(40, 1), L, rule(3, 3), S, false, "three kinds beat two"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The 0 and 1 are the places of the two engines in the list. They settle full ties, so the
    // first result wins the "all equal" row.
    EXPECT_EQ(c.aFirst, RanksBefore(c.a, c.va, 0, c.b, c.vb, 1, 4));
  }
}

TEST(VerdictTest, ClaimsOnlyWhatTheEvidenceCarries) {
  auto rule = [](const std::string& engine) {
    engine::Result r;
    r.engine = engine;
    r.status = engine::Status::Rule;
    r.answer = {"8"};
    return r;
  };
  // The plain cost is fixed at 10 bits per term, so `bits` reads as a share of it: 3 means a rule
  // much shorter than the terms, 6 one that saves far less.
  auto evidence = [](std::vector<std::string> kinds, int spare, double bits, unsigned flags,
                     bool contested) {
    Evidence e;
    e.kinds = std::move(kinds);
    e.spare = spare;
    e.bitsPerTerm = bits;
    e.plainBitsPerTerm = 10;
    e.flags = flags;
    e.contested = contested;
    return e;
  };
  engine::Result none;
  none.status = engine::Status::NoRule;
  struct Case {
    engine::Result result;
    Evidence evidence;
    Verdict verdict;
    const char* why;
  };
  // The rows sit on both sides of each boundary. A lone formula is Likely with 2 spare terms and a
  // Guess with 1. A lone steps rule at 3 of 10 bits is Likely, yet at 6 of 10 it stays a Guess
  // despite 8 spare terms. A flag or a contradicting rule overrides otherwise strong evidence.
  const Case cases[] = {
      {none, Evidence(), Verdict::None, "no rule"},
      {rule("ravlo"), evidence({"search", "formula", "steps"}, 2, 3, 0, false), Verdict::Sure,
       "three kinds of engine agree"},
      {rule("ravlo"), evidence({"search", "formula"}, 2, 3, 0, false), Verdict::Likely,
       "two kinds agree"},
      {rule("ravlo"), evidence({"search", "formula", "steps"}, 2, 3, engine::kWrapped, false),
       Verdict::Guess, "a flagged answer is never claimed"},
      {rule("formula"), evidence({"formula"}, 2, 3, 0, false), Verdict::Likely,
       "a lone formula with two terms to spare"},
      {rule("formula"), evidence({"formula"}, 1, 3, 0, false), Verdict::Guess,
       "a lone formula with one term to spare"},
      {rule("formula"), evidence({"formula"}, 4, 3, 0, true), Verdict::Guess,
       "a lone answer that an as cheap rule contradicts"},
      {rule("steps"), evidence({"steps"}, 3, 3, 0, false), Verdict::Likely,
       "a lone operation series much shorter than its terms"},
      {rule("steps"), evidence({"steps"}, 8, 6, 0, false), Verdict::Guess,
       "a lone operation series about as long as its terms"},
      {rule("ravlo"), evidence({"search"}, 5, 1, 0, false), Verdict::Guess, "a lone search rule"},
      {rule("sepra"), evidence({}, 0, 1, 0, false), Verdict::Guess,
       "a rule that predicted nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Comparing names instead of enum values makes a failure print the two verdicts in words.
    EXPECT_STREQ(VerdictName(c.verdict), VerdictName(JudgeAnswer(c.result, c.evidence)));
  }
}

TEST(VerdictTest, AgreementBelongsToTheAnswerAndCountsKindsThatPredicted) {
  auto rule = [](const std::string& engine, std::vector<std::string> answer, int spare) {
    engine::Result r;
    r.engine = engine;
    r.status = engine::Status::Rule;
    r.answer = std::move(answer);
    r.spare = spare;
    r.cost = 10;
    return r;
  };
  // Four results fit together on 8, 10 and the fifth says 9, 10. All cost 10, so neither side can
  // dismiss the other as the dearer rule.
  const std::vector<engine::Result> results = {
      rule("ravlo", {"8", "10"}, 2), rule("sepra", {"8", "10"}, 1), rule("Orvine", {"8", "10"}, 0),
      rule("steps", {"8"}, 2),  // a short answer agrees
      rule("formula", {"9", "10"}, 3)};
  // Entry i is the kind of engine behind result i. Two results share "columns", which must be
  // counted once.
  const std::vector<std::string> kinds = {"search", "columns", "columns", "steps", "formula"};
  const std::vector<Evidence> e = GatherEvidence(results, kinds, {"2", "4", "6"});
  EXPECT_EQ(std::vector<std::string>({"search", "columns", "steps"}), e[2].kinds)
      << "an engine that only fitted shares the answer's agreement";
  EXPECT_EQ(e[0].kinds, e[2].kinds);
  EXPECT_EQ(std::vector<std::string>({"formula"}), e[4].kinds);
  EXPECT_TRUE(e[4].contested);
  // All four compatible results are listed as agreeing, including the one with no spare term and
  // the one with a short answer, although they make up only three kinds.
  EXPECT_EQ(4u, e[0].agreeing.size());
}

}  // namespace
}  // namespace nextterm
