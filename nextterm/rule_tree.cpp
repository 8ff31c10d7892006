/*
 * Turns a rule tree into nested JSON by recursion, one object per node with the children in their
 * stored order, so the calls go as deep as the tree does.
 */
#include "rule_tree.h"

#include <cmath>

namespace nextterm {

nlohmann::ordered_json RuleToJson(const engine::Rule& rule) {
  // Enough terms to draw a derived sequence; the rest adds nothing to a drawing.
  constexpr size_t kMostTerms = 40;
  // Starting from an explicit object writes a rule without parameters as {} and not as null; the
  // arrays below likewise stay [] when empty.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& param : rule.params) params[param.first] = param.second;
  nlohmann::ordered_json terms = nlohmann::ordered_json::array();
  for (size_t i = 0; i < rule.part.terms.size() && i < kMostTerms; ++i) {
    terms.push_back(rule.part.terms[i]);
  }
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const engine::Rule& child : rule.children) children.push_back(RuleToJson(child));
  // The cost is rounded to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
  return {{"family", rule.name},
          {"params", params},
          {"part",
           {{"name", rule.part.name},
            {"firstTerm", rule.part.firstTerm},
            {"termStep", rule.part.termStep},
            {"firstChar", rule.part.firstChar},
            {"charCount", rule.part.charCount},
            {"terms", terms}}},
          {"words", rule.words},
          {"cost", std::round(rule.cost * 100) / 100},
          {"spare", rule.spare},
          {"children", children}};
}

}  // namespace nextterm
