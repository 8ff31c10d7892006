// ravlo's rule descriptions as a tree: parsing the tag grammar that its solvers write
// ("(split:a.start)[ (alph)(add) ][ (add) ]"), working out from the given terms which sequence
// every tag continued, and rendering the rule as a short English phrase with the numbers the
// terms show. The tree is also exported as JSON for drawing.
#ifndef NEXTTERM_RULE_TREE_H
#define NEXTTERM_RULE_TREE_H

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nextterm {

struct RuleNode {
  std::string tag;    // "add", "mul", "der", "alph", "adding", "split", ...
  std::string param;  // what the tag carries after its colon: "same", "a.start", "2/5", "3"
  std::string role;   // what the parent calls the sequence this node continues ("tails")
  std::vector<std::string> terms;  // that sequence as the given terms show it; may be empty
  std::string words;               // the rule of this node in words
  double cost = 0;  // bits to state this node and everything below it (see ranking.h)
  int spare = 0;    // terms of its sequence beyond those its rule needed to be fixed
  std::vector<RuleNode> children;
};

// Parses a rule description. Returns false (root unspecified) for text outside the grammar:
// an unknown tag, unbalanced brackets, or anything after the rule.
bool ParseRavloRule(const std::string& text, RuleNode& root);

// Fills terms, words, cost and spare of every node from the given terms that the rule was
// found for. answer (ravlo's continuation) settles which way a rule that can read terms
// forwards or mirrored went; it may be empty.
void AnnotateRule(RuleNode& root, const std::vector<std::string>& terms,
                  const std::vector<std::string>& answer);

// The description length, in bits, of an integer parameter: about 2*log2(|v|+1)+1.
double IntegerBits(long long value);

// {"tag", "param", "role", "terms", "words", "cost", "spare", "children"}; long derived
// sequences are cut to their first terms.
nlohmann::ordered_json RuleTreeToJson(const RuleNode& node);

}  // namespace nextterm

#endif  // NEXTTERM_RULE_TREE_H
