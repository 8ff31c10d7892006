// The one result shape that every engine's library call returns, so that a front end can ask
// each engine in-process and compare. Header-only; no engine depends on another through it.
#ifndef COMMON_ENGINE_RESULT_H
#define COMMON_ENGINE_RESULT_H

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The part of the given terms that a rule node states.
struct Part {
  std::string name;    // what the parent calls it ("run 2", "column 1", "tails"); "" for all
  int firstTerm = 0;   // the first given term it covers, counted from 0
  int termStep = 1;    // then every termStep-th term (2: every other term)
  int firstChar = 0;   // the characters of each covered term: from firstChar ...
  int charCount = -1;  // ... this many; -1 to the term's end
  // The sequence this node continues as the given terms show it, when it is not simply the
  // covered characters (a derived list: lengths, differences, numbers read from the terms).
  std::vector<std::string> terms;
};

// A rule as data: one node per family an engine chose, with its parameters, the part of the
// terms it covers and the rules of the parts below it. The engine that built it also prints its
// rule text and its words from it, so nothing downstream parses text back.
struct Rule {
  int family = -1;   // the engine's own enum value; -1 for no rule
  std::string name;  // that family's stable name for scripts ("add", "recurrence", "column")
  std::vector<std::pair<std::string, std::string>> params;  // {"step", "3"}, {"a(n)", "2a(n-1)+1"}
  Part part;
  std::string words;  // this node in words, children included
  double cost = 0;    // bits to state this node and everything below it (common/bits.h)
  int spare = 0;      // terms of its sequence beyond those that fixed its free choices
  std::vector<Rule> children;

  bool empty() const { return family < 0; }
};

// What the engine that made an answer knows makes it implausible, whatever its rule's cost.
// The front end never ranks a flagged answer above an unflagged rule.
enum Flag : unsigned {
  kWrapped = 1u << 0,            // fixed-width arithmetic wrapped around on the way
  kForeignCharacters = 1u << 1,  // answer characters of a class the given terms never use
  kOnlyCopies = 1u << 2,         // the rule only copies or cycles given terms, nothing to spare
};

enum class Status {
  Rule,     // a rule fitted the given terms; answer holds its continuation
  NoRule,   // the engine ran and no rule fitted; answer holds its fallback, if it writes one
  Refused,  // the task is outside the engine's limits; explanation says which
  GaveUp,   // a bound on work stopped the engine before it could decide
  Error,    // the engine failed; explanation says how
};

// "rule", "no-rule", "refused", "gave-up" or "error": the words scripts read.
inline const char* StatusName(Status status) {
  switch (status) {
    case Status::Rule:
      return "rule";
    case Status::NoRule:
      return "no-rule";
    case Status::Refused:
      return "refused";
    case Status::GaveUp:
      return "gave-up";
    case Status::Error:
      return "error";
  }
  return "error";
}

struct Result {
  std::string engine;  // "ravlo", "sepra", "Orvine", "formula", "steps"
  Status status = Status::NoRule;
  std::vector<std::string> answer;  // the wanted terms, as the engine's program would write them
  std::string rule;                 // the engine's own rule text; empty when it has none
  std::string explanation;          // the rule in words, or why there is none
  std::string via;                  // how the answer was reached when not directly ("capitals")
  // How much the rule costs to state, in bits: the engine's description length of its rule
  // (choices made, parameters fixed). Lower is simpler. Negative when the engine has no rule.
  double cost = -1;
  // Given terms beyond those needed to fix the rule's free choices: the terms it predicted
  // rather than was fitted to. Zero when it has no rule.
  int spare = 0;
  double seconds = 0;  // wall time of the call
  Rule tree;           // the rule as data; empty when there is none
  unsigned flags = 0;  // Flag bits
};

// "wrapped", "foreign-characters", "only-copies": the words scripts read, in bit order.
inline std::vector<std::string> FlagNames(unsigned flags) {
  std::vector<std::string> names;
  if (flags & kWrapped) names.push_back("wrapped");
  if (flags & kForeignCharacters) names.push_back("foreign-characters");
  if (flags & kOnlyCopies) names.push_back("only-copies");
  return names;
}

// The character classes a term uses: bit 0 digits, 1 capitals, 2 small letters, 3 anything else
// (a minus sign leading a number counts as a digit).
inline unsigned CharacterClasses(const std::string& term) {
  unsigned classes = 0;
  for (size_t i = 0; i < term.size(); ++i) {
    const char c = term[i];
    if ((c >= '0' && c <= '9') ||
        (c == '-' && i == 0 && term.size() > 1 && term[1] >= '0' && term[1] <= '9')) {
      classes |= 1u;
    } else if (c >= 'A' && c <= 'Z') {
      classes |= 2u;
    } else if (c >= 'a' && c <= 'z') {
      classes |= 4u;
    } else {
      classes |= 8u;
    }
  }
  return classes;
}

// True when some answer term holds a character of a class that no given term holds: letters
// turning into punctuation, digits into letters.
inline bool HasForeignCharacters(const std::vector<std::string>& terms,
                                 const std::vector<std::string>& answer) {
  unsigned given = 0;
  for (const std::string& t : terms) given |= CharacterClasses(t);
  for (const std::string& t : answer) {
    if (CharacterClasses(t) & ~given) return true;
  }
  return false;
}

}  // namespace engine

#endif  // COMMON_ENGINE_RESULT_H
