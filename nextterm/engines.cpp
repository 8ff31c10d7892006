/*
 * Keeps one fixed table of engines and picks rows from it by name. SelectEngines works on whatever
 * table the caller hands in, copies the matching rows and puts them back in that table's order,
 * while EngineKind groups engines by plain string comparison. Nothing here runs an engine; the
 * rows only carry the functions.
 */
#include "engines.h"

#include <algorithm>
#include <cctype>

#include "blocks/blocks_api.h"
#include "formula/formula_api.h"
#include "orvine/orvine_api.h"
#include "ravlo/ravlo_api.h"
#include "sepra/sepra_api.h"
#include "steps/steps_api.h"

namespace nextterm {

// Each engine overloads its library call; the table takes the one with a deadline.
using DatedCall = engine::Result (*)(const std::vector<std::string>&, int32_t,
                                     const engine::Deadline&);

// Built on the first call and shared by later callers, who get a reference. The row order matters,
// since SelectEngines sorts by it.
const std::vector<Engine>& BuiltinEngines() {
  static const std::vector<Engine> engines = {
      {"ravlo", static_cast<DatedCall>(ravlo::RavloSolve), /*capitalsRetry=*/true},
      {"sepra", static_cast<DatedCall>(sepra::SepraSolve), false},
      {"Orvine", static_cast<DatedCall>(orvine::OrvineSolve), false},
      {"formula", static_cast<DatedCall>(FormulaSolve), false},
      {"steps", static_cast<DatedCall>(StepsSolve), false},
      {"blocks", static_cast<DatedCall>(BlocksSolve), false},
  };
  return engines;
}

std::string EngineKind(const std::string& name) {
  if (name == "ravlo") return "search";
  if (name == "sepra" || name == "Orvine") return "columns";
  return name;
}

namespace {

// tolower is undefined for negative values, hence the cast through unsigned char.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string SelectEngines(const std::string& names, const std::vector<Engine>& from,
                          std::vector<Engine>& chosen) {
  chosen.clear();
  size_t start = 0;
  // The <= lets an empty last piece through, as in "ravlo,": it is skipped as empty, and start
  // then passes the end.
  while (start <= names.size()) {
    size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    // A name of blanks alone becomes empty: npos erases everything, and npos + 1 wraps to 0 for
    // the next erase.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    start = end + 1;
    if (name.empty()) continue;
    auto it = std::find_if(from.begin(), from.end(),
                           [&](const Engine& e) { return Lower(e.name) == Lower(name); });
    if (it == from.end()) {
      std::string known;
      for (const Engine& e : from) known += (known.empty() ? "" : ", ") + e.name;
      return "unknown engine \"" + name + "\" (known: " + known + ")";
    }
    // Compares the table's own spelling, so "ravlo,RAVLO" yields one row.
    const bool twice = std::any_of(chosen.begin(), chosen.end(),
                                   [&](const Engine& e) { return e.name == it->name; });
    if (!twice) chosen.push_back(*it);
  }
  if (chosen.empty()) return "no engine named";
  // Keep the table's order, so that ties break the same way whatever order was typed.
  std::stable_sort(chosen.begin(), chosen.end(), [&](const Engine& a, const Engine& b) {
    auto pos = [&](const Engine& e) {
      return std::find_if(from.begin(), from.end(),
                          [&](const Engine& f) { return f.name == e.name; }) -
             from.begin();
    };
    return pos(a) < pos(b);
  });
  return "";
}

}  // namespace nextterm
