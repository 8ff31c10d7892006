// Small engines with fixed behaviour, so that the front end's ranking, agreement, letter-case
// retry and output can be tested whatever the real engines do.
#ifndef TESTS_NEXTTERM_FAKE_ENGINES_H
#define TESTS_NEXTTERM_FAKE_ENGINES_H

#include <stdexcept>
#include <string>
#include <vector>

#include "engines.h"

namespace nextterm {

// Continues whole numbers by their last difference; "no-rule" for anything else.
inline engine::Result StepEngine(const std::vector<std::string>& terms, int32_t count,
                                 const engine::Deadline&) {
  engine::Result r;
  long long a = 0, b = 0;
  try {
    size_t used = 0;
    a = std::stoll(terms.at(terms.size() - 2), &used);
    if (used != terms[terms.size() - 2].size()) throw std::invalid_argument("");
    b = std::stoll(terms.back(), &used);
    if (used != terms.back().size()) throw std::invalid_argument("");
  } catch (const std::exception&) {
    r.status = engine::Status::NoRule;
    r.explanation = "not numbers";
    return r;
  }
  r.status = engine::Status::Rule;
  r.rule = "col1: step " + std::to_string(b - a);
  r.explanation = "numbers step by " + std::to_string(b - a);
  for (int32_t i = 1; i <= count; ++i) r.answer.push_back(std::to_string(b + i * (b - a)));
  return r;
}

// Repeats the last term, as a fallback: never a rule.
inline engine::Result KeepEngine(const std::vector<std::string>& terms, int32_t count,
                                 const engine::Deadline&) {
  engine::Result r;
  r.status = engine::Status::NoRule;
  r.explanation = "keeps the last term";
  r.answer.assign(static_cast<size_t>(count), terms.back());
  return r;
}

// A ravlo-like engine that knows capital letters only: A, B, C continues with (alph)(add), and
// it hands over its rule as data, in words and priced, as ravlo does.
inline engine::Result CapitalsEngine(const std::vector<std::string>& terms, int32_t count,
                                     const engine::Deadline&) {
  engine::Result r;
  for (const std::string& t : terms) {
    if (t.size() != 1 || t[0] < 'A' || t[0] > 'Z') {
      r.status = engine::Status::NoRule;
      r.explanation = "no rule";
      return r;
    }
  }
  const int step = terms[1][0] - terms[0][0];
  r.status = engine::Status::Rule;
  r.rule = "(alph)(add)";
  r.explanation = step == 1 ? "the next letter each time"
                            : "step " + std::to_string(step) + " letters forward each time";
  r.cost = 10;
  r.spare = static_cast<int>(terms.size()) - 2;
  r.tree.family = 0;
  r.tree.name = "alph";
  r.tree.part.terms = terms;
  r.tree.words = r.explanation;
  r.tree.cost = r.cost;
  r.tree.spare = r.spare;
  engine::Rule add;
  add.family = 1;
  add.name = "add";
  add.params = {{"step", std::to_string(step)}};
  add.part.name = "alphabet positions";
  r.tree.children.push_back(add);
  for (int32_t i = 1; i <= count; ++i) {
    r.answer.push_back(std::string(1, static_cast<char>(terms.back()[0] + i * step)));
  }
  return r;
}

inline engine::Result ThrowingEngine(const std::vector<std::string>&, int32_t,
                                     const engine::Deadline&) {
  throw std::runtime_error("boom");
}

inline std::vector<Engine> FakeEngines() {
  return {{"caps", CapitalsEngine, /*capitalsRetry=*/true},
          {"step", StepEngine, false},
          {"keep", KeepEngine, false}};
}

}  // namespace nextterm

#endif  // TESTS_NEXTTERM_FAKE_ENGINES_H
