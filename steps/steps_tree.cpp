// The rule text and the words of steps, read from the rule tree alone (see steps_tree.h).
#include "steps_tree.h"

#include <vector>

#include "common/rational.h"
#include "common/term_text.h"

namespace steps {

namespace {

using engine::NumberForm;
using engine::Rational;
using engine::Rule;
using Int = engine::BigInt;

Node Kind(const Rule& node) { return static_cast<Node>(node.family); }

Rational Number(const std::string& text) {
  Rational v = 0;
  engine::ParseRational(text, v);
  return v;
}

// text as a machine integer when it is a short one (letter moves, bases of squares): the words
// need no exact arithmetic for those.
bool SmallInteger(const std::string& text, long long& value) {
  if (text.empty() || text.size() > 18) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  if (text[0] == '-') value = -value;
  return true;
}

// Components of letters hold alphabet positions; their values are integers.
bool Letters(const Rule& component) { return !Param(component, "letters").empty(); }
bool Upper(const Rule& component) { return Param(component, "letters") == "upper"; }

NumberForm Form(const Rule& component) {
  const std::string& form = Param(component, "form");
  if (form == "decimal") return NumberForm::Decimal;
  if (form == "fraction") return NumberForm::Fraction;
  return NumberForm::Integer;
}

// v for words: a typographic minus.
std::string Words(const Rational& v, NumberForm form) {
  const std::string text = engine::FormatRational(v < 0 ? Rational(-v) : v, form);
  return v < 0 ? "−" + text : text;
}

// The representative of a letter move in (-13, 13]: a move of 25 is a move of -1.
Rational LetterMove(const Rational& v) {
  Int r = boost::multiprecision::numerator(v) % 26;
  if (r < 0) r += 26;
  if (r > 13) r -= 26;
  return Rational(r);
}

// The letter at alphabet position v (any integer; wraps around).
std::string LetterAt(const Rational& v, bool upper) {
  Int r = (boost::multiprecision::numerator(v) - 1) % 26;
  if (r < 0) r += 26;
  return std::string(1, common::LetterAt(r.convert_to<int>(), upper));
}

const Rule* Child(const Rule& node, const std::string& name) {
  for (const Rule& c : node.children) {
    if (c.part.name == name) return &c;
  }
  return nullptr;
}

bool Named(Node family) {
  return family == Node::kSquares || family == Node::kCubes || family == Node::kPrimes ||
         family == Node::kOdd || family == Node::kGeometric;
}

// The k-th value of an operand as an exam writes it ("5", "3²", "2³"), without its sign; letters
// tells that the operand moves letters.
std::string OperandValue(const Rule& op, std::size_t k, bool letters, bool& negative) {
  const Node kind = Kind(op);
  if (kind == Node::kSquares || kind == Node::kCubes) {
    negative = Param(op, "sign") == "-";
    const std::string& from = Param(op, "from");
    long long first = 0;
    const std::string base =
        SmallInteger(from, first)
            ? std::to_string(first + static_cast<long long>(k))
            : engine::FormatRational(Number(from) + static_cast<long long>(k), NumberForm::Integer);
    return base + (kind == Node::kSquares ? "²" : "³");
  }
  static const std::string kZero = "0";
  const std::size_t at = kind == Node::kConstant ? 0 : k;  // a constant holds its one value
  const std::string& text = at < op.part.terms.size() ? op.part.terms[at] : kZero;
  // A letter step from a named sequence keeps its value (+17 for a prime, though it moves the
  // letter as −9 does); steps fitted from the letters themselves are shown as the shorter move.
  if (letters && !Named(kind)) {
    long long raw = 0;
    if (SmallInteger(text, raw)) {
      long long move = raw % 26;
      if (move < 0) move += 26;
      if (move > 13) move -= 26;
      negative = move < 0;
      return std::to_string(negative ? -move : move);
    }
    const Rational move = LetterMove(Number(text));
    negative = move < 0;
    return engine::FormatRational(negative ? Rational(-move) : move, NumberForm::Integer);
  }
  // The tree holds the value in the component's own form already.
  negative = !text.empty() && text[0] == '-';
  return negative ? text.substr(1) : text;
}

// The k-th use of a step: "+3", "×2−1", "÷2", "²+1", "squared".
std::string StepText(const Rule& step, std::size_t k, const Rule& component) {
  bool negative = false;
  const bool letters = Letters(component);
  std::string text;
  const Node kind = Kind(step);
  if (kind == Node::kTimes || kind == Node::kDivide || kind == Node::kTimesAdd) {
    const Rule* m = Child(step, kind == Node::kDivide ? "divisor" : "multiplier");
    const std::string value = OperandValue(*m, k, letters, negative);
    text += kind == Node::kDivide ? "÷" : "×";
    text += negative ? "(−" + value + ")" : value;
  }
  const Rule* added = Child(step, "added");
  if (kind == Node::kSquareAdd) {
    bool zero = false;
    if (OperandValue(*added, k, letters, zero) == "0") return "squared";
    text = "²";
  }
  if (added != nullptr) {
    const std::string value = OperandValue(*added, k, letters, negative);
    text += (negative ? "−" : "+") + value;
  }
  return text;
}

bool Constant(const Rule& step) {
  for (const Rule& op : step.children) {
    if (Kind(op) != Node::kConstant) return false;
  }
  return true;
}

// What a sequence of operands is called, when it has a name.
std::string FamilyNote(const Rule& op, const Rule& component) {
  const bool letters = Letters(component);
  const bool minus = Param(op, "sign") == "-";
  switch (Kind(op)) {
    case Node::kSquares:
      return minus ? "minus the squares" : "the squares";
    case Node::kCubes:
      return minus ? "minus the cubes" : "the cubes";
    case Node::kPrimes:
      return minus ? "minus the primes" : "the primes";
    case Node::kArithmetic: {
      const Rational from = Number(Param(op, "from"));
      const bool even = boost::multiprecision::denominator(from) == 1 &&
                        boost::multiprecision::numerator(from) % 2 == 0;
      if (!letters && Number(Param(op, "step")) == 2 && from > 0 && even) {
        return "the even numbers";
      }
      return "";
    }
    case Node::kOdd:
      return "the odd numbers";
    case Node::kGeometric: {
      const Rational ratio = Number(Param(op, "ratio"));
      if (ratio == 2) return "doubling";
      if (ratio == 3) return "tripling";
      return "each ×" + Words(ratio, Form(component));
    }
    default:
      return "";
  }
}

// The operand that names a step's pattern: the added part of +, the multiplier of × and ×m+a,
// the divisor of ÷; none for the square plus a part.
const Rule* PatternOperand(const Rule& step) {
  if (Kind(step) == Node::kAdd) return Child(step, "added");
  if (Kind(step) == Node::kDivide) return Child(step, "divisor");
  return Child(step, "multiplier");
}

std::string PatternNote(const Rule& step, const Rule& component) {
  const Rule* op = PatternOperand(step);
  return op == nullptr ? "" : FamilyNote(*op, component);
}

std::string ValueWords(const Rule& component, const std::string& text) {
  if (Letters(component)) return text;
  return !text.empty() && text[0] == '-' ? "−" + text.substr(1) : text;
}

std::string NamedWords(const Rule& component, std::size_t n) {
  const Rule& op = component.children[0];
  const bool letters = Letters(component);
  auto value = [&](std::size_t k) {
    const Rational v = Number(op.part.terms[k]);
    return letters ? LetterAt(v, Upper(component)) : Words(v, Form(component));
  };
  if (Kind(op) == Node::kConstant) return "always " + value(0);
  if (Kind(op) == Node::kAlternating) return "alternates " + value(0) + " and " + value(1);
  // A named sequence itself: its values as the steps adding them would show them.
  Rule step;
  step.family = static_cast<int>(Node::kAdd);
  step.children.push_back(op);
  step.children[0].part.name = "added";
  auto at = [&](std::size_t k) {
    std::string t = StepText(step, k, component);
    return t[0] == '+' ? t.substr(1) : t;
  };
  std::string out = FamilyNote(op, component) + " ";
  for (std::size_t i = 0; i < n; ++i) out += (i ? ", " : "") + at(i);
  if (!Param(component, "next").empty()) out += "; next " + at(n);
  return out;
}

// "+1, +3, +5, +7: the odd numbers; next +9" and its kin for a component built by steps, whose
// steps already hold their uses in words (FillPartWords).
std::string StepsWords(const Rule& component, std::size_t n) {
  const std::vector<Rule>& steps = component.children;
  const std::size_t p = steps.size();
  const bool letters = Letters(component);
  auto stepAt = [&](std::size_t i) { return StepText(steps[i % p], i / p, component); };
  const std::string& nextText = Param(component, "next");
  const std::string next = ValueWords(component, nextText);
  const std::string& wrap = Param(component, "wrap");
  const std::string toNext = wrap.empty() ? "to " + next : "wraps " + wrap + " to " + next;
  std::string out;
  if (p == 1 && Constant(steps[0])) {
    out = stepAt(0) + " each time";
    if (nextText.empty()) return out;
    // "+3 each time, so next +3" says nothing new: give the term instead.
    if (!wrap.empty()) return out + "; next " + toNext;
    return out + ", so next " + next;
  }
  std::string note;
  if (p == 1) {
    out = steps[0].words;
    note = PatternNote(steps[0], component);
  } else {
    // Steps taking turns: each step on its own, so that a pattern in one is not read as a
    // pattern of all ("(+1, +2, +3) and (+1, +3: the odd numbers)", not "+1, +1, +2, +3").
    out = "taking turns: ";
    for (std::size_t s = 0; s < p; ++s) {
      std::string one;
      if (Constant(steps[s])) {
        one = stepAt(s);
      } else {
        const std::string named = PatternNote(steps[s], component);
        one = "(" + steps[s].words + (named.empty() ? "" : ": " + named) + ")";
      }
      out += (s == 0 ? "" : s + 1 == p ? " and " : ", ") + one;
    }
  }
  if (nextText.empty()) return out;
  const std::string nextStep = stepAt(n - 1);
  if (!note.empty()) {
    out += ": " + note + "; next " + nextStep;
  } else if (letters) {
    out += "; next " + nextStep;
  } else {
    out += ", so next " + nextStep;
  }
  if (letters) out += " " + toNext;
  return out;
}

std::string RelatedWords(const Rule& component, const std::string& prevName) {
  const bool letters = Letters(component);
  const bool prevLetters = Param(component, "previous") == "letters";
  const Rational by = Number(Param(component, "by"));
  std::string base = prevName;
  if (!letters && prevLetters) base = "the alphabet position of the " + prevName;
  if (letters && !prevLetters) base = "the letter at the " + prevName;
  if (Param(component, "op") == "×") return base + " ×" + Words(by, NumberForm::Integer);
  if (by == 0) return letters == prevLetters ? "same as the " + prevName : base;
  return base + (by < 0 ? " " : " +") + Words(by, NumberForm::Integer);
}

std::string ComponentWords(const Rule& component, const std::string& prevName) {
  const std::size_t n = std::stoul(Param(component, "given"));
  switch (Kind(component)) {
    case Node::kNamed:
      return NamedWords(component, n);
    case Node::kRelated:
      return RelatedWords(component, prevName);
    default:
      return StepsWords(component, n);
  }
}

// Words of every operand and step below a component: their uses on the given terms.
void FillPartWords(Rule& component) {
  if (Kind(component) != Node::kSteps) {
    for (Rule& op : component.children) op.words = FamilyNote(op, component);
    return;
  }
  const std::size_t n = std::stoul(Param(component, "given"));
  const std::size_t p = component.children.size();
  for (std::size_t s = 0; s < p; ++s) {
    Rule& step = component.children[s];
    std::string uses;
    for (std::size_t i = s; i + 1 < n; i += p) {
      uses += (i == s ? "" : ", ") + StepText(step, i / p, component);
    }
    step.words = uses;
    for (Rule& op : step.children) op.words = FamilyNote(op, component);
  }
}

std::string SeriesWords(Rule& series, const std::string& prevName) {
  std::string out;
  const bool lone = series.children.size() == 1;
  for (std::size_t i = 0; i < series.children.size(); ++i) {
    Rule& c = series.children[i];
    FillPartWords(c);
    std::string w = ComponentWords(c, prevName);
    c.words = w;
    if (lone && Letters(c) && Kind(c) == Node::kSteps) w = "letters move " + w;
    if (!lone) w = c.part.name + ": " + w;
    out += (i ? "; " : "") + w;
  }
  series.words = out;
  return out;
}

// ---- Symbols --------------------------------------------------------------------------------

// The tree holds the values in the component's form already: they are written as they are.
std::string OperandSymbol(const Rule& op, const Rule& component) {
  if (Kind(op) == Node::kConstant) return op.part.terms[0];
  std::string out = "[";
  for (std::size_t k = 0; k < 3; ++k) {
    if (Kind(op) == Node::kSquares || Kind(op) == Node::kCubes) {
      bool negative = false;
      const std::string value = OperandValue(op, k, Letters(component), negative);
      out += (negative ? "-" : "") + value;
    } else {
      out += k < op.part.terms.size() ? op.part.terms[k] : "?";
    }
    out += k < 2 ? "," : "..]";
  }
  return out;
}

std::string StepSymbol(const Rule& step, const Rule& component) {
  auto signedSym = [&](const Rule* op) {
    const std::string sym = OperandSymbol(*op, component);
    if (Kind(*op) == Node::kConstant && sym[0] == '-') return sym;
    return "+" + sym;
  };
  const Rule* added = Child(step, "added");
  switch (Kind(step)) {
    case Node::kAdd:
      return signedSym(added);
    case Node::kTimes:
      return "*" + OperandSymbol(*Child(step, "multiplier"), component);
    case Node::kDivide:
      return "/" + OperandSymbol(*Child(step, "divisor"), component);
    case Node::kTimesAdd:
      return "*" + OperandSymbol(*Child(step, "multiplier"), component) + signedSym(added);
    case Node::kSquareAdd:
      return Kind(*added) == Node::kConstant && Number(added->part.terms[0]) == 0
                 ? "^2"
                 : "^2" + signedSym(added);
    default:
      return "";
  }
}

std::string ComponentSymbol(const Rule& c) {
  switch (Kind(c)) {
    case Node::kRelated: {
      const std::string& by = Param(c, "by");
      const bool mul = Param(c, "op") == "×";
      return "=prev" + std::string(mul ? "*" : (by[0] == '-' ? "" : "+")) + by;
    }
    case Node::kNamed: {
      const Rule& op = c.children[0];
      if (!Letters(c)) return "=" + OperandSymbol(op, c);
      // Letters repeat or alternate: name them as letters.
      const std::string first = LetterAt(Number(op.part.terms[0]), Upper(c));
      if (Kind(op) == Node::kConstant) return "=" + first;
      return "=[" + first + "," + LetterAt(Number(op.part.terms[1]), Upper(c)) + "..]";
    }
    default: {
      std::string out = Param(c, "start");
      if (c.children.size() == 1) return out + " " + StepSymbol(c.children[0], c);
      out += " (";
      for (std::size_t i = 0; i < c.children.size(); ++i) {
        out += (i ? ", " : "") + StepSymbol(c.children[i], c);
      }
      return out + ")";
    }
  }
}

}  // namespace

const char* NodeName(Node node) {
  static const char* const kNames[] = {"one-series", "series-in-turn", "groups",     "series",
                                       "named",      "steps",          "related",    "add",
                                       "times",      "divide",         "times-add",  "square-add",
                                       "constant",   "counting",       "arithmetic", "squares",
                                       "odd",        "primes",         "geometric",  "cubes",
                                       "alternating"};
  return kNames[static_cast<int>(node)];
}

const std::string& Param(const engine::Rule& node, const char* key) {
  static const std::string kNone;
  for (const auto& p : node.params) {
    if (p.first == key) return p.second;
  }
  return kNone;
}

std::string RuleText(const engine::Rule& tree) {
  std::string out;
  for (std::size_t j = 0; j < tree.children.size(); ++j) {
    const Rule& series = tree.children[j];
    std::string one;
    for (std::size_t i = 0; i < series.children.size(); ++i) {
      one += (i ? " ; " : "") + ComponentSymbol(series.children[i]);
    }
    out += (j ? " | " : "") + one;
  }
  return tree.children.size() > 1 ? "{" + out + "}" : out;
}

std::string RenderWords(engine::Rule& tree) {
  const std::size_t k = tree.children.size();
  if (Kind(tree) == Node::kOneSeries) {
    tree.words = SeriesWords(tree.children[0], "");
    return tree.words;
  }
  const bool groups = Kind(tree) == Node::kGroups;
  std::string out = std::string(groups ? "groups of " : "") + (k == 2 ? "two" : "three") +
                    (groups ? ": " : " series taken in turn: ");
  for (std::size_t j = 0; j < k; ++j) {
    Rule& series = tree.children[j];
    const std::string prev = j > 0 ? tree.children[j - 1].part.name : "";
    // A group member names the one before by its ordinal alone ("1st +4").
    const std::string prevName = groups ? prev : prev.substr(0, prev.find(' '));
    out += (j ? " | " : "") + series.part.name + ": " + SeriesWords(series, prevName);
  }
  tree.words = out;
  return out;
}

}  // namespace steps
