// How much a rule's predictions weigh against rival answers: a rule that predicted a single
// given term neither outranks nor contests one that predicted more, nor confirms another's answer
// among many terms, a camp of engines beaten on both counts contests no other, a lone
// structure of groups is claimed once it predicted three terms and saves a quarter of their bits,
// and such a rule that predicted more terms in half the bits outranks longer rules that agree.
#include "ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nextterm {
namespace {

// Builds a result as if an engine had fitted a rule. Name, answer, cost and spare are set and the
// rest keeps its defaults, so the verdicts below can only follow from these numbers and the
// evidence passed along. The spare is how many given terms the rule predicted beyond those it
// needed.
engine::Result Rule(const std::string& engine, std::vector<std::string> answer, double cost,
                    int spare) {
  engine::Result r;
  r.engine = engine;
  r.status = engine::Status::Rule;
  r.answer = std::move(answer);
  r.cost = cost;
  r.spare = spare;
  return r;
}

TEST(PredictionWeightTest, TwoPredictedTermsOutrankOneWhateverTheCost) {
  // Both sides get this same evidence, so breadth of agreement is a tie and cannot decide the
  // order.
  Evidence lone;
  lone.kinds = {"blocks"};
  const engine::Result two = Rule("blocks", {"5"}, 36, 2);
  const engine::Result one = Rule("sepra", {"2"}, 24, 1);
  // The winner costs 36 against 24 and has the later index, so neither cost nor position can
  // explain the result. The swapped call below must be false, as a sort needs a strict order.
  EXPECT_TRUE(RanksBefore(two, lone, 1, one, lone, 0, 13));
  EXPECT_FALSE(RanksBefore(one, lone, 0, two, lone, 1, 13));
  // Past one predicted term, the cost decides again.
  const engine::Result cheap = Rule("sepra", {"2"}, 24, 2);
  // Two predicted terms at cost 24 beat eight at cost 36: once both sides are past one, extra
  // predictions do not make up for the cost.
  EXPECT_TRUE(RanksBefore(cheap, lone, 0, Rule("blocks", {"5"}, 36, 8), lone, 1, 13));
}

// The first result is the one under test. Results with equal answers form a camp, and each entry
// of the kinds belongs to the result at the same index.
TEST(PredictionWeightTest, WhoContestsWhom) {
  const std::vector<std::string> terms = {"7", "7", "8", "8", "8", "9", "9", "9", "9"};
  struct Case {
    std::vector<engine::Result> results;
    std::vector<std::string> kinds;
    bool firstContested;
    const char* why;
  };
  // The last three cases share the same two camps and vary the numbers. First the rivals' cheapest
  // cost is 33 against 18 and their highest spare 4 against 8, so they lose on both counts. Then a
  // cost of 15 beats 18, and last a spare of 4 beats 3: winning on one count is enough to contest.
  const Case cases[] = {
      {{Rule("blocks", {"10"}, 24, 3), Rule("sepra", {"11"}, 20, 1)},
       {"blocks", "columns"},
       false,
       "a cheaper rival that predicted one term against a rule that predicted three"},
      {{Rule("blocks", {"10"}, 24, 3), Rule("sepra", {"11"}, 20, 2)},
       {"blocks", "columns"},
       true,
       "a cheaper rival that predicted two terms"},
      {{Rule("blocks", {"10"}, 24, 1), Rule("sepra", {"11"}, 20, 1)},
       {"blocks", "columns"},
       true,
       "both predicted one term: the cheaper contests"},
      {{Rule("blocks", {"10"}, 24, 3), Rule("formula", {"10"}, 28, 7), Rule("sepra", {"11"}, 20, 1),
        Rule("Orvine", {"11"}, 21, 1)},
       {"blocks", "formula", "columns", "search"},
       false,
       "two kinds against two kinds that each predicted one term"},
      {{Rule("blocks", {"5", "5", "5"}, 18, 6), Rule("formula", {"5", "5", "5"}, 22, 8),
        Rule("steps", {"5", "5", "3"}, 33, 4), Rule("ravlo", {"5", "5", "3"}, 37, 3)},
       {"blocks", "formula", "steps", "search"},
       false,
       "a camp as broad that predicted fewer terms at greater cost"},
      {{Rule("blocks", {"5", "5", "5"}, 18, 6), Rule("formula", {"5", "5", "5"}, 22, 8),
        Rule("steps", {"5", "5", "3"}, 15, 4), Rule("ravlo", {"5", "5", "3"}, 37, 3)},
       {"blocks", "formula", "steps", "search"},
       true,
       "a camp as broad that is cheaper"},
      {{Rule("blocks", {"5", "5", "5"}, 18, 3), Rule("formula", {"5", "5", "5"}, 22, 3),
        Rule("steps", {"5", "5", "3"}, 33, 4), Rule("ravlo", {"5", "5", "3"}, 37, 3)},
       {"blocks", "formula", "steps", "search"},
       true,
       "a camp as broad that predicted more terms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The evidence comes back in the order of the results, so the first entry describes the first
    // rule.
    const std::vector<Evidence> e = GatherEvidence(c.results, c.kinds, terms);
    EXPECT_EQ(c.firstContested, e[0].contested);
  }
}

// A rule with one spare term among fifteen had to be told fourteen of them, so its agreement says
// little and its kind is not counted. Among ten terms the same spare still counts. The limit is
// pinned here only as lying somewhere between these two lengths.
TEST(PredictionWeightTest, ASinglePredictedTermConfirmsOnlyAmongFewTerms) {
  const std::vector<engine::Result> results = {
      Rule("sepra", {"2"}, 24, 3), Rule("formula", {"2"}, 28, 12), Rule("blocks", {"2"}, 34, 1)};
  const std::vector<std::string> kinds = {"columns", "formula", "blocks"};
  // The two lists differ in nothing but their length, which is what the test is about.
  const std::vector<std::string> many(15, "1"), few(10, "1");
  EXPECT_EQ(std::vector<std::string>({"columns", "formula"}),
            GatherEvidence(results, kinds, many)[0].kinds)
      << "blocks needed fourteen of fifteen terms";
  EXPECT_EQ(std::vector<std::string>({"columns", "formula", "blocks"}),
            GatherEvidence(results, kinds, few)[0].kinds);
  // Still one of the engines giving the answer.
  EXPECT_EQ(3u, GatherEvidence(results, kinds, many)[0].agreeing.size());
}

TEST(PredictionWeightTest, LoneStructureOfGroups) {
  // With plain terms at 8 bits each, saving a quarter means 6 bits or fewer. A value of 6 sits
  // exactly on the limit and passes, while 6.5 saves less than a fifth.
  auto lone = [](int spare, double bits) {
    Evidence e;
    e.kinds = {"blocks"};
    e.agreeing = {"blocks"};
    e.spare = spare;
    e.bitsPerTerm = bits;
    e.plainBitsPerTerm = 8;
    return e;
  };
  // The result keeps its spare of 3 in all three checks, so the last one drops to a guess because
  // of the spare in the evidence, although 2 bits per term would be a large saving.
  const engine::Result r = Rule("blocks", {"9", "1", "2", "3"}, 36, 3);
  EXPECT_EQ(Verdict::Likely, JudgeAnswer(r, lone(3, 6)));
  EXPECT_EQ(Verdict::Guess, JudgeAnswer(r, lone(3, 6.5))) << "saves less than a quarter";
  EXPECT_EQ(Verdict::Guess, JudgeAnswer(r, lone(2, 2))) << "predicted two terms only";
}

TEST(PredictionWeightTest, AShortLoneRuleOverrulesLongerRulesThatAgree) {
  const std::vector<std::string> terms = {"A", "B", "B", "C", "C", "C", "D", "D", "D", "D"};
  struct Case {
    engine::Result lone;
    const char* loneKind;
    bool loneFirst;
    const char* why;
  };
  // The cheapest agreeing rule costs 32.6, so half is 16.3: 15.6 is below it and 17 is above. The
  // highest spare among the agreeing rules is 4, which the lone rule must exceed, so 6 passes and
  // 4 does not.
  const Case cases[] = {
      {Rule("blocks", {"E", "E", "E", "E"}, 15.6, 6), "blocks", true,
       "predicted more terms in less than half the bits"},
      {Rule("blocks", {"E", "E", "E", "E"}, 17, 6), "blocks", false,
       "more than half the bits of the cheapest rule that agrees"},
      {Rule("blocks", {"E", "E", "E", "E"}, 15.6, 4), "blocks", false,
       "predicted no more terms than the agreeing steps"},
      {Rule("sepra", {"E", "E", "E", "E"}, 15.6, 6), "columns", false,
       "a lone column rule is never claimed on its own"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The two agreeing rules come first and the lone one sits at index 2, which the checks below
    // rely on.
    const std::vector<engine::Result> results = {Rule("ravlo", {"E", "E", "C", "F"}, 36.6, 3),
                                                 Rule("steps", {"E", "E", "C", "F"}, 32.6, 4),
                                                 c.lone};
    const std::vector<std::string> kinds = {"search", "steps", c.loneKind};
    const std::vector<Evidence> e = GatherEvidence(results, kinds, terms);
    // The order holds indices into the results, best first, so a 2 in front means that the lone
    // rule overruled the pair.
    const std::vector<size_t> order = RankResults(results, e, terms.size());
    EXPECT_EQ(c.loneFirst, order[0] == 2);
    // Overruled or not, two kinds agree against it: the lone answer is not claimed.
    EXPECT_EQ(Verdict::Guess, JudgeAnswer(results[2], e[2]));
  }
}

}  // namespace
}  // namespace nextterm
