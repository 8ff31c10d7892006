// The rule a solver found, as data: one node per solver that took part, with the numbers it
// fixed, the sequence it continued and the rules of the sequences it derived from it. The tag
// text ("(split:a.start)[ (alph)(add) ][ (add) ]"), the rule in words, its cost in bits and its
// spare terms are all worked out from this tree; nothing reads the tag text back.
//
// Nodes are immutable and shared: the search memory keeps the rule of every search it
// remembers, and a rule found once is shared by every search that meets the same terms again.
// A node's place in its parent (what the parent calls its sequence) belongs to the parent, so
// that one node can serve parents that call it differently.
#ifndef RAVLO_RULE_H
#define RAVLO_RULE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/engine_result.h"

namespace ravlo {

// The kinds of rule ravlo finds. Each writes the tag of its name.
enum class RuleFamily : int {
  kAdd = 0,  // a constant difference, "(add)", or "(add:same)" when it is 0
  kMul,      // a constant ratio
  kDiv,      // a constant divisor
  kFib,      // the sum of the two numbers before
  kDer,      // a number rule on the differences
  kAlph,     // a number rule on the letters' places in the alphabet
  kAdding,   // each term adds characters to the one before; a rule for those characters
  kCut,      // each term is a piece of the first; number rules for the pieces' starts and lengths
  kSym,      // terms grow at both ends; rules for the right and the left halves
  kSrep,     // a fixed cycle of whole terms
  kTrim,     // runs of equal characters; rules for the run characters and the run lengths
  kSplit,    // each term is a head and a tail that follow separate rules
  kRep,      // interleaved sequences, each with its rule
  kSlice,    // equal-width pieces; rules for the number of pieces per term and the pieces
};

// The family's stable name: its tag ("add", "alph", "split", ...).
const char* FamilyName(RuleFamily family);

// How many choices a rule node is picked among, which is what stating the choice costs: the
// classes of the pattern search's roster, the number rules and the split patterns. The solvers
// that make these choices check at compile time that they agree.
constexpr size_t kRosterClasses = 10;
constexpr int32_t kNumberRules = 5;
constexpr int32_t kSplitPatterns = 7;

// The display name of a split pattern (in SplitSolver::ESplitPattern's order), as its tag shows
// it; empty outside 0 to kSplitPatterns - 1.
std::string_view SplitPatternName(int64_t kind);

struct RuleNode;
using RulePtr = std::shared_ptr<const RuleNode>;

struct RuleNode {
  struct Child {
    // What this node calls the child's sequence ("tails", "lengths"): fixed text, set by
    // FinishRule, so that naming a part allocates nothing.
    std::string_view part;
    RulePtr rule;
  };

  RuleFamily family = RuleFamily::kAdd;
  // The number the rule fixes: add: the step; mul: the ratio; div: the divisor; adding: the
  // characters each term adds; srep: the cycle length; rep: the number of interleaved
  // sequences; slice: the piece width; split: the split pattern (SplitSolver::ESplitPattern).
  int64_t value = 0;
  bool mirrored = false;  // adding, cut: the rule reads every term from its end
  bool wrapped = false;   // this node's own 32-bit arithmetic wrapped around
  // Chosen among the pattern search's roster (every rule a search finds); the number rules
  // below a letter, cut or difference rule are chosen among the number rules only.
  bool rosterChoice = true;
  int32_t length = 0;              // terms of the sequence it continued
  std::vector<std::string> terms;  // that sequence, its first terms (see kShownTerms)
  // cut: the starts, then the lengths; slice: the pieces per term (as count letters), then the
  // pieces; sym: the right halves, then the left; the others in their tag's order.
  std::vector<Child> children;

  // Filled by FinishRule from the above.
  double cost = 0;       // bits to state this node and everything below it (common/bits.h)
  int spare = 0;         // terms of its sequence beyond those that fixed its choices
  size_t tagLength = 0;  // characters of its tag text
};

// A node keeps this many terms of its sequence (more for a cycle longer than that): enough to
// show and to word the rule, bounded on long derived sequences.
constexpr size_t kShownTerms = 24;

// The first kShownTerms of terms (or first most, when that is more).
std::vector<std::string> ShownTerms(const std::vector<std::string>& terms, size_t most = 0);
std::vector<std::string> ShownNumbers(const std::vector<int32_t>& numbers);

// Works out cost, spare and tag length of a node whose other fields are set, and shares it.
RulePtr FinishRule(RuleNode node);

// The tag text of the rule, as the console and the answer's rule text show it.
std::string RenderTags(const RuleNode& rule);

// The rule in English, with the numbers the terms show.
std::string RuleWords(const RuleNode& rule);

// True when some node of the rule wrapped around 32 bits.
bool RuleWrapped(const RuleNode& rule);

// The rule as the engines' shared data, every node with its words, cost and spare; part names
// the root's sequence (empty for the given terms).
engine::Rule ToEngineRule(const RuleNode& rule, const std::string& part = std::string());

}  // namespace ravlo

#endif  // RAVLO_RULE_H
