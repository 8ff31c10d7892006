// The steps engine: how terms are read (views), how series take turns (interleaving and
// groups), which rule is kept, and how it is said.
//
// How the prior was chosen. A rule is a sequence of choices, each paid for with a prefix code
// in bits, and of integers, each paid for with 2*log2(|v|+1)+1 bits (an Elias-style code: small
// numbers are cheap, and the price grows slowly enough that a big first term does not swamp the
// structure). The common exam shapes get the short codes: one series rather than several, one
// step rather than two taking turns, + before ×, a constant operand before a sequence of them.
// The same currency prices the terms written out plainly (each number by its ValueBits, each
// letter one of 26). It is the shared coding of common/bits.h, so steps' costs compare with the
// other engines'.
//
// Numbers written as decimals or fractions are read as exact rationals and go through the same
// grammar (steps by constants, taking turns, series in turn); the answer is written in the form
// the terms use.
//
// Where it declines to guess. A rule is kept only when (1) it reproduces every given term,
// (2) every series it describes has at least one given term beyond the values the rule fixed
// from it (so something was predicted, not only fitted), and (3) it is strictly shorter than
// the terms written out. Otherwise the answer is NoRule: with four random numbers, or a
// three-term list that two different rules fit at the same price, nothing is claimed.
#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

#include "common/bits.h"
#include "common/rational.h"
#include "common/term_text.h"
#include "steps/steps_api.h"
#include "steps_rules.h"
#include "steps_tree.h"

namespace steps {
namespace {

constexpr std::size_t kMinTerms = 3;
constexpr std::size_t kMaxTerms = 40;
constexpr std::size_t kMaxTermLength = 40;
constexpr int32_t kMaxCount = 100;

// One integer sequence read out of the terms: a number, a digit run, or one letter position.
struct Component {
  int mod = 0;               // kLetters for a letter
  bool nonNegative = false;  // a digit run inside a term has no sign
  bool upper = false;        // letters: the case kept in the answer
  std::string label;         // "2nd letter", "number"; empty for a lone component
  std::size_t width = 0;     // numbers written with leading zeros (007, 008): their width
  // Numbers of which some are written as decimals or fractions are read exactly into q, and
  // written back in form; all other components are integers in x.
  bool exact = false;
  engine::NumberForm form = engine::NumberForm::Integer;
  // The characters of each term it is read from, when they are the same in every term.
  int firstChar = -1;
  int charCount = -1;
  std::vector<Int> x;
  std::vector<Rational> q;
};

// The value of an optionally signed decimal text. Leading zeros are decimal too ("010" is ten).
Int ParseDecimal(const std::string& text) {
  Int v = 0;
  for (char ch : text) {
    if (ch != '-') v = v * 10 + (ch - '0');
  }
  return !text.empty() && text[0] == '-' ? Int(-v) : v;
}

// Numbers all of one width, some with leading zeros, keep that width in the answer.
std::size_t PaddedWidth(const std::vector<std::string>& texts) {
  bool zero = false;
  for (const std::string& t : texts) {
    if (t.size() != texts[0].size() || t[0] == '-') return 0;
    zero = zero || (t.size() > 1 && t[0] == '0');
  }
  return zero ? texts[0].size() : 0;
}

// How the terms of one series are read: whole numbers, or runs of letters and digits in a
// fixed shape (a letter run of fixed length gives one component per letter).
struct View {
  bool number = false;
  std::vector<int> runs;  // per run: 0 for a digit run, else the length of the letter run
  std::vector<Component> parts;
};

bool IsNumber(const std::string& t) { return common::IsDecimalInteger(t); }

// A decimal ("12.5", "-0.25") or a fraction ("3/4") read exactly.
bool IsExact(const std::string& t) {
  Rational v;
  return !IsNumber(t) && engine::ParseRational(t, v);
}

bool IsAnyNumber(const std::string& t) { return IsNumber(t) || IsExact(t); }

using common::IsLetter;
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The runs of an all-letter-and-digit term: 0 for a digit run, else the letter run's length.
std::vector<int> Shape(const std::string& t) {
  std::vector<int> runs;
  for (std::size_t i = 0; i < t.size();) {
    std::size_t j = i;
    const bool letters = IsLetter(t[i]);
    while (j < t.size() && IsLetter(t[j]) == letters) ++j;
    runs.push_back(letters ? static_cast<int>(j - i) : 0);
    i = j;
  }
  return runs;
}

// "1st", "2nd", "3rd", "4th", ... "11th", ... "21st" for i = 0, 1, 2, ...
std::string Ordinal(int i) {
  const int n = i + 1;
  const char* suffix = "th";
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

// A puzzle of numbers read as one series: exact (decimals, fractions) when form, how the whole
// puzzle writes its numbers, is not Integer and some term is not a whole number; else whole
// numbers. False, with view untouched, when some term is not such a number.
bool NumberView(const std::vector<std::string>& terms, engine::NumberForm form, View& view) {
  // Only a puzzle with a decimal or a fraction in it (form not Integer) has exact series.
  if (form != engine::NumberForm::Integer && !std::all_of(terms.begin(), terms.end(), IsNumber) &&
      std::all_of(terms.begin(), terms.end(), IsAnyNumber)) {
    view.number = true;
    Component c;
    c.exact = true;
    c.form = form;
    for (const std::string& t : terms) {
      Rational v;
      engine::ParseRational(t, v);
      c.q.push_back(v);
    }
    view.parts.push_back(std::move(c));
    return true;
  }
  if (std::all_of(terms.begin(), terms.end(), IsNumber)) {
    view.number = true;
    Component c;
    for (const std::string& t : terms) c.x.push_back(ParseDecimal(t));
    c.width = PaddedWidth(terms);
    view.parts.push_back(std::move(c));
    return true;
  }
  return false;
}

// Cuts the terms of a letter-and-digit puzzle (all of one shape) run by run, the same run of
// every term at a time, into components.
class RunCutter {
 public:
  explicit RunCutter(const std::vector<std::string>& terms) : terms_(terms), at_(terms.size(), 0) {}

  // The next digit run of every term, as one number series.
  Component NumberRun() {
    const std::vector<std::size_t> from = at_;
    Component c;
    c.nonNegative = true;
    std::vector<std::string> texts;
    for (std::size_t ti = 0; ti < terms_.size(); ++ti) {
      std::size_t end = at_[ti];
      while (end < terms_[ti].size() && IsDigit(terms_[ti][end])) ++end;
      texts.push_back(terms_[ti].substr(at_[ti], end - at_[ti]));
      c.x.push_back(ParseDecimal(texts.back()));
      at_[ti] = end;
    }
    c.width = PaddedWidth(texts);
    Place(from, c);
    return c;
  }

  // The next letter of every term, as one letter series (A = 1) into c. False when its case
  // changes: the case is part of the rule, so such a letter position is not one series.
  bool Letter(Component& c) {
    const std::vector<std::size_t> from = at_;
    c.mod = kLetters;
    c.upper = common::IsUpperLetter(terms_[0][at_[0]]);
    for (std::size_t ti = 0; ti < terms_.size(); ++ti) {
      const char ch = terms_[ti][at_[ti]];
      if (common::IsUpperLetter(ch) != c.upper) return false;
      c.x.push_back(common::LetterIndex(ch) + 1);
      ++at_[ti];
    }
    Place(from, c);
    return true;
  }

 private:
  // Where a component was cut from, when that is the same in every term.
  void Place(const std::vector<std::size_t>& from, Component& c) const {
    for (std::size_t ti = 0; ti < terms_.size(); ++ti) {
      if (from[ti] != from[0] || at_[ti] != at_[0]) return;
    }
    c.firstChar = static_cast<int>(from[0]);
    c.charCount = static_cast<int>(at_[0] - from[0]);
  }

  const std::vector<std::string>& terms_;
  std::vector<std::size_t> at_;  // where each term's next run starts
};

// form: how the whole puzzle writes its numbers, for the answers of an exact series.
bool MakeView(const std::vector<std::string>& terms, engine::NumberForm form, View& view) {
  view = View();
  if (NumberView(terms, form, view)) return true;
  view.runs = Shape(terms[0]);
  for (const std::string& t : terms) {
    for (char ch : t) {
      if (!IsLetter(ch) && !IsDigit(ch)) return false;
    }
    if (Shape(t) != view.runs) return false;
  }
  int letters = 0;
  int numbers = 0;
  for (int r : view.runs) (r == 0 ? numbers : letters) += r == 0 ? 1 : r;
  int letterNo = 0;
  int numberNo = 0;
  RunCutter cut(terms);
  for (int r : view.runs) {
    if (r == 0) {
      Component c = cut.NumberRun();
      c.label = numbers == 1 ? "number" : Ordinal(numberNo) + " number";
      ++numberNo;
      view.parts.push_back(std::move(c));
      continue;
    }
    for (int l = 0; l < r; ++l) {
      Component c;
      c.label = letters == 1 ? "letter" : Ordinal(letterNo) + " letter";
      ++letterNo;
      if (!cut.Letter(c)) return false;
      view.parts.push_back(std::move(c));
    }
  }
  return true;
}

std::string LetterOf(const Int& v, bool upper) {
  return std::string(1, common::LetterAt(ToLetter(v).convert_to<int>() - 1, upper));
}

std::string NumberText(const Component& c, const Int& v) {
  std::string text = v.str();
  if (v >= 0 && text.size() < c.width) text.insert(0, c.width - text.size(), '0');
  return text;
}

std::string ExactText(const Component& c, const Rational& v) {
  return engine::FormatRational(v, c.form);
}

double LiteralBits(const View& view) {
  double bits = 0;
  for (const Component& c : view.parts) {
    for (const Int& v : c.x) bits += c.mod != 0 ? engine::LetterBits() : ValueBits(v);
    for (const Rational& v : c.q) bits += ValueBits(v);
  }
  return bits;
}

// A component of a series in a group that is the same component of the group's previous
// member with a constant added (or, for numbers, multiplied).
struct Relation {
  bool mul = false;
  Int c = 0;
};

struct PartRule {
  bool related = false;
  Relation relation;
  ComponentRule rule;  // when not related; values are in rule.values either way
  // Instead of rule for an exact component; empty for the rest, so that copies stay cheap.
  std::optional<BasicComponentRule<Rational>> exact;
  double cost = 0;
  int params = 0;
};

struct Series {
  View view;
  std::vector<PartRule> parts;
  std::size_t total = 0;  // given plus wanted terms of this series
};

struct Solution {
  std::vector<Series> series;  // one, or two or three taking turns
  std::vector<int> needed;     // per series: the given terms that fixed its rules
  double cost = 0;
  double literal = 0;
};

bool FitRelation(const Component& own, int prevMod, const std::vector<Int>& prev, std::size_t total,
                 bool mul, PartRule& out) {
  const std::vector<Int>& y = own.x;
  Relation r;
  r.mul = mul;
  if (mul) {
    if (own.mod != 0 || prevMod != 0 || prev[0] == 0 || y[0] % prev[0] != 0) return false;
    r.c = y[0] / prev[0];
    if (r.c == 1 || r.c == 0) return false;
  } else {
    r.c = y[0] - prev[0];
    if (own.mod != 0) {
      r.c %= own.mod;
      if (r.c < 0) r.c += own.mod;
      if (r.c > own.mod / 2) r.c -= own.mod;
    }
  }
  out = PartRule();
  out.related = true;
  out.relation = r;
  out.rule.values.resize(total);
  for (std::size_t g = 0; g < total; ++g) {
    Int v = mul ? Int(prev[g] * r.c) : Int(prev[g] + r.c);
    if (own.mod != 0) v = ToLetter(v);
    if (own.nonNegative && v < 0) return false;
    if (g < y.size() && v != y[g]) return false;
    out.rule.values[g] = v;
  }
  // 1 bit: related rather than a series of its own; the kind (letters: only +) and the constant.
  out.cost = 1 + (own.mod != 0 ? 0 : (mul ? 2 : 1)) + ValueBits(r.c);
  out.params = 1;
  return static_cast<int>(y.size()) - out.params >= 1;
}

// Members of a group relate part by part; a letter and a number relate through the letter's
// alphabet position (A, 2, C, 4: the number is the letter's position +1).
// Exact numbers keep rules of their own.
bool Compatible(const View& a, const View& b) {
  if (a.parts.size() != b.parts.size()) return false;
  for (std::size_t i = 0; i < a.parts.size(); ++i) {
    if (a.parts[i].exact || b.parts[i].exact) return false;
  }
  return true;
}

// The terms split into k series taking turns, each with its own rule, or related member by
// member to the series before it (groups of a fixed period).
// Only solutions cheaper than bound count: the search stops as soon as the cost so far reaches
// it.
// stopped: set when the deadline passed before a component's rule was fitted; the result is
// then false.
bool SolveInterleaved(const std::vector<std::string>& terms, engine::NumberForm form,
                      std::size_t count, std::size_t k, double bound,
                      const engine::Deadline& deadline, bool& stopped, Solution& out) {
  const std::size_t n = terms.size();
  out = Solution();
  // One series: 1 bit; two or three taking turns: 2 bits each.
  out.cost = k == 1 ? 1 : 2;
  for (std::size_t j = 0; j < k; ++j) {
    Series s;
    std::vector<std::string> mine;
    for (std::size_t t = j; t < n; t += k) mine.push_back(terms[t]);
    for (std::size_t t = j; t < n + count; t += k) ++s.total;
    if (mine.size() < 2 || !MakeView(mine, form, s.view)) return false;
    const Series* prev = j > 0 ? &out.series[j - 1] : nullptr;
    const bool canRelate = prev != nullptr && Compatible(prev->view, s.view);
    int needed = 0;
    for (std::size_t c = 0; c < s.view.parts.size(); ++c) {
      // A component's fit is the unit of work: tens of microseconds at least.
      if (deadline.Passed()) {
        stopped = true;
        return false;
      }
      const Component& comp = s.view.parts[c];
      PartRule best;
      bool found = false;
      ComponentRule own;
      const double flag = k > 1 && j > 0 ? 1 : 0;
      const double budget = bound - out.cost;
      if (comp.exact) {
        BasicComponentRule<Rational> exact;
        if (FitComponent(comp.q, 0, false, s.total, exact, budget - flag, &deadline)) {
          best.cost = exact.cost + flag;
          best.params = exact.params;
          best.exact = std::move(exact);
          found = true;
        }
      } else if (FitComponent(comp.x, comp.mod, comp.nonNegative, s.total, own, budget - flag,
                              &deadline)) {
        best.rule = own;
        best.cost = own.cost + flag;
        best.params = own.params;
        found = true;
      }
      if (canRelate) {
        for (bool mul : {false, true}) {
          PartRule related;
          if (FitRelation(comp, prev->view.parts[c].mod, prev->parts[c].rule.values, s.total, mul,
                          related) &&
              (!found || related.cost < best.cost)) {
            best = related;
            found = true;
          }
        }
      }
      // A fit the deadline cut short found nothing that counts.
      if (deadline.Passed()) {
        stopped = true;
        return false;
      }
      if (!found) return false;
      out.cost += best.cost;
      if (out.cost >= bound) return false;
      needed = std::max(needed, best.params);
      s.parts.push_back(best);
    }
    out.needed.push_back(needed);
    out.literal += LiteralBits(s.view);
    out.series.push_back(s);
  }
  return true;
}

// ---- The rule as data -----------------------------------------------------------------------
//
// The tree is built from the models that computed the answer; the rule text and the words are
// then read from the tree (steps_tree.cpp), so they cannot say other than what was computed.

using engine::Rule;

Rule NewNode(Node kind) {
  Rule node;
  node.family = static_cast<int>(kind);
  node.name = NodeName(kind);
  return node;
}

Node OperandNode(Family family) {
  switch (family) {
    case Family::kConst:
      return Node::kConstant;
    case Family::kNatural:
      return Node::kCounting;
    case Family::kArith:
      return Node::kArithmetic;
    case Family::kSquares:
      return Node::kSquares;
    case Family::kOdd:
      return Node::kOdd;
    case Family::kPrimes:
      return Node::kPrimes;
    case Family::kGeom:
      return Node::kGeometric;
    case Family::kCubes:
      return Node::kCubes;
    case Family::kAlternate:
      return Node::kAlternating;
  }
  return Node::kConstant;
}

Node StepNode(Op op) {
  switch (op) {
    case Op::kAdd:
      return Node::kAdd;
    case Op::kMul:
      return Node::kTimes;
    case Op::kDiv:
      return Node::kDivide;
    case Op::kMulAdd:
      return Node::kTimesAdd;
    case Op::kSquareAdd:
      return Node::kSquareAdd;
  }
  return Node::kAdd;
}

// A value as the tree holds it: integers (and letter positions) plainly, exact numbers in the
// form the puzzle writes them.
std::string TreeText(const Component& /*c*/, const Int& v) {
  // Most values fit a machine word, whose text is much quicker to make.
  if (v == 0 || boost::multiprecision::msb(v < 0 ? Int(-v) : v) < 62) {
    return std::to_string(v.convert_to<long long>());
  }
  return v.str();
}
std::string TreeText(const Component& c, const Rational& v) {
  return engine::FormatRational(v, c.form);
}

// A component's value as the words give it: a letter, or a number without padding.
template <class T>
std::string ValueText(const Component& c, const T& v) {
  if constexpr (std::is_same_v<T, Int>) {
    if (c.mod != 0) return LetterOf(v, c.upper);
  }
  return TreeText(c, v);
}

// Given uses of a step that takes turns with p - 1 others, from term s of n given terms.
int GivenUses(std::size_t s, std::size_t p, std::size_t n) {
  return n >= s + 2 ? static_cast<int>((n - 2 - s) / p + 1) : 0;
}

template <class T>
Rule OperandTree(const BasicOperand<T>& op, const Component& c, const char* role, int given,
                 int uses) {
  Rule node = NewNode(OperandNode(op.family));
  node.part.name = role;
  T v;
  // A constant holds its one value; other sequences every value the words and symbols show.
  const int count = op.family == Family::kConst ? 1 : std::max(uses, 3);
  node.part.terms.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count && OperandAt(op, k, v); ++k) {
    node.part.terms.push_back(TreeText(c, v));
  }
  // o(0) is the first value the sequence starts from; the texts are made once.
  const std::string& first = node.part.terms[0];
  const char* sign = op.b < 0 ? "-" : "+";
  switch (op.family) {
    case Family::kConst:
      node.params = {{"value", first}};
      break;
    case Family::kNatural:
      node.params = {{"from", first}};
      break;
    case Family::kArith:
      node.params = {{"from", first}, {"step", TreeText(c, op.b)}};
      break;
    case Family::kSquares:
    case Family::kCubes:
      // from: the first base (3 for 3², 4², ...)
      node.params = {{"from", TreeText(c, op.a)}, {"sign", sign}};
      break;
    case Family::kPrimes:
      node.params = {{"index", TreeText(c, op.a)}, {"sign", sign}};  // index 1 is the prime 2
      break;
    case Family::kOdd:
      node.params = {{"from", first}};
      break;
    case Family::kGeom:
      node.params = {{"from", first}, {"ratio", TreeText(c, op.b)}};
      break;
    case Family::kAlternate:
      node.params = {{"first", first}, {"second", node.part.terms[1]}};
      break;
  }
  node.cost = OperandCost(op);
  node.spare = given - OperandParams(op);
  return node;
}

template <class T>
Rule StepTree(const BasicStep<T>& step, const Component& c, std::size_t s, std::size_t p,
              std::size_t n) {
  Rule node = NewNode(StepNode(step.op));
  node.part.firstTerm = static_cast<int>(s);
  node.part.termStep = static_cast<int>(p);
  const int given = GivenUses(s, p, n);
  const int uses = GivenUses(s, p, n + 1);  // the next term's step too
  node.cost = OpBits(step.op, c.mod);
  node.children.reserve(2);
  int params = 0;
  auto add = [&](const BasicOperand<T>& op, const char* role) {
    node.children.push_back(OperandTree(op, c, role, given, uses));
    node.cost += node.children.back().cost;
    params += OperandParams(op);
  };
  if (step.op == Op::kMul || step.op == Op::kMulAdd) add(step.mult, "multiplier");
  if (step.op == Op::kDiv) add(step.mult, "divisor");
  if (step.op == Op::kAdd || step.op == Op::kMulAdd || step.op == Op::kSquareAdd) {
    add(step.add, "added");
  }
  node.spare = given - params;
  return node;
}

// What every component node says of itself: its part of the terms, how its values are written,
// how many given terms it has and its first wanted value.
template <class T>
Rule ComponentNode(Node kind, const Component& c, const std::vector<T>& given,
                   const std::vector<T>& values, bool lone) {
  Rule node = NewNode(kind);
  node.params.reserve(6);
  node.part.name = c.label;
  if (c.firstChar >= 0) {
    node.part.firstChar = c.firstChar;
    node.part.charCount = c.charCount;
  }
  // A part of each term: the sequence it continues, as read from the terms.
  if (!lone) {
    for (const T& v : given) node.part.terms.push_back(ValueText(c, v));
  }
  if (c.mod != 0) {
    node.params.push_back({"letters", c.upper ? "upper" : "lower"});
  } else {
    const char* form = c.form == engine::NumberForm::Decimal    ? "decimal"
                       : c.form == engine::NumberForm::Fraction ? "fraction"
                                                                : "integer";
    node.params.push_back({"form", form});
  }
  node.params.push_back({"given", std::to_string(given.size())});
  if (values.size() > given.size()) {
    node.params.push_back({"next", ValueText(c, values[given.size()])});
  }
  return node;
}

template <class T>
Rule OwnRuleTree(const Component& c, const std::vector<T>& x, const BasicComponentRule<T>& r,
                 double cost, bool lone) {
  const std::size_t n = x.size();
  Rule node = ComponentNode(r.direct ? Node::kNamed : Node::kSteps, c, x, r.values, lone);
  node.cost = cost;
  node.spare = static_cast<int>(n) - r.params;
  if (r.direct) {
    node.children.push_back(
        OperandTree(r.seq, c, "terms", static_cast<int>(n), static_cast<int>(n) + 1));
    return node;
  }
  node.params.push_back({"start", ValueText(c, r.start)});
  const std::size_t p = r.steps.size();
  node.children.reserve(p);
  for (std::size_t s = 0; s < p; ++s) node.children.push_back(StepTree(r.steps[s], c, s, p, n));
  // Letters: the raw position before wrapping tells whether the next step goes past Z (or back
  // past A).
  if constexpr (std::is_same_v<T, Int>) {
    if (c.mod != 0 && r.values.size() > n) {
      Int raw;
      ApplyStep(r.steps[(n - 1) % p], static_cast<int64_t>((n - 1) / p), x[n - 1], raw);
      if (raw > kLetters) node.params.push_back({"wrap", "past Z"});
      if (raw < 1) node.params.push_back({"wrap", "back past A"});
    }
  }
  return node;
}

Rule RelatedTree(const Component& c, const Component& prev, const PartRule& pr, bool lone) {
  Rule node = ComponentNode(Node::kRelated, c, c.x, pr.rule.values, lone);
  node.params.push_back({"op", pr.relation.mul ? "×" : "+"});
  node.params.push_back({"by", pr.relation.c.str()});
  node.params.push_back({"previous", prev.mod != 0 ? "letters" : "number"});
  node.cost = pr.cost;
  node.spare = static_cast<int>(c.x.size()) - pr.params;
  return node;
}

bool Groups(const Solution& sol) {
  return std::any_of(sol.series.begin(), sol.series.end(), [](const Series& s) {
    return std::any_of(s.parts.begin(), s.parts.end(), [](const PartRule& p) { return p.related; });
  });
}

Rule BuildTree(const Solution& sol, std::size_t givenTerms) {
  const std::size_t k = sol.series.size();
  const bool groups = Groups(sol);
  Rule root = NewNode(k == 1 ? Node::kOneSeries : groups ? Node::kGroups : Node::kSeriesInTurn);
  root.params.push_back({"series", std::to_string(k)});
  root.cost = sol.cost;
  root.children.reserve(k);
  for (std::size_t j = 0; j < k; ++j) {
    const Series& s = sol.series[j];
    Rule series = NewNode(Node::kSeries);
    series.part.firstTerm = static_cast<int>(j);
    series.part.termStep = static_cast<int>(k);
    if (k > 1) series.part.name = Ordinal(static_cast<int>(j)) + (groups ? "" : " series");
    const bool lone = s.view.parts.size() == 1;
    series.children.reserve(s.parts.size());
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
      const Component& c = s.view.parts[i];
      const PartRule& pr = s.parts[i];
      if (pr.related) {
        series.children.push_back(RelatedTree(c, sol.series[j - 1].view.parts[i], pr, lone));
      } else if (c.exact) {
        series.children.push_back(OwnRuleTree(c, c.q, *pr.exact, pr.cost, lone));
      } else {
        series.children.push_back(OwnRuleTree(c, c.x, pr.rule, pr.cost, lone));
      }
      series.cost += pr.cost;
    }
    const int terms = static_cast<int>((givenTerms - j + k - 1) / k);
    series.params.push_back({"terms", std::to_string(terms)});
    series.spare = terms - sol.needed[j];
    root.spare += series.spare;
    root.children.push_back(std::move(series));
  }
  return root;
}

// True when the rule only repeats or cycles given terms and the terms show the cycle no more
// than twice: every part a constant or an alternation, or a group member that is the one
// before it plus a constant (so itself constant), with no more given terms beyond those that
// fixed the values than those values ("A B A B", "1 2 3 1 2 3"). "7 7 7 7" has to spare.
bool OnlyCopies(const Rule& root) {
  std::vector<bool> previous;  // per component of the series before: it only copies
  int terms = 0;
  for (const Rule& series : root.children) {
    std::vector<bool> copying;
    for (std::size_t i = 0; i < series.children.size(); ++i) {
      const Rule& c = series.children[i];
      const Node kind = static_cast<Node>(c.family);
      bool copies = false;
      if (kind == Node::kNamed) {
        const Node op = static_cast<Node>(c.children[0].family);
        copies = op == Node::kConstant || op == Node::kAlternating;
      } else if (kind == Node::kRelated) {
        copies = Param(c, "op") == "+" && i < previous.size() && previous[i];
      }
      if (!copies) return false;
      copying.push_back(copies);
    }
    previous = copying;
    terms += std::stoi(Param(series, "terms"));
  }
  return root.spare <= terms - root.spare;
}

std::string Bits(double v) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(1);
  s << v;
  return s.str();
}

engine::Result Refuse(engine::Result r, const std::string& why) {
  r.status = engine::Status::Refused;
  r.explanation = why;
  return r;
}

// Why the task is beyond steps' limits, or "" when it is within them; form is then how the
// terms write their exact numbers: fractions if any term is one, else decimals if any is one.
std::string Beyond(const std::vector<std::string>& terms, int32_t count, engine::NumberForm& form) {
  if (count < 0 || count > kMaxCount) {
    return "the count of wanted terms must be 0 to " + std::to_string(kMaxCount);
  }
  if (terms.size() < kMinTerms)
    return "needs at least " + std::to_string(kMinTerms) + " given terms";
  if (terms.size() > kMaxTerms)
    return "takes at most " + std::to_string(kMaxTerms) + " given terms";
  std::vector<engine::NumberForm> forms;
  for (const std::string& t : terms) {
    if (t.empty() || t.size() > kMaxTermLength) {
      return "terms must hold 1 to " + std::to_string(kMaxTermLength) + " characters";
    }
    if (std::all_of(t.begin(), t.end(), [](char ch) { return IsLetter(ch) || IsDigit(ch); }) ||
        IsNumber(t)) {
      continue;
    }
    Rational v;
    engine::NumberForm numberForm = engine::NumberForm::Integer;
    if (!engine::ParseRational(t, v, &numberForm)) {
      return "terms must be numbers (integers, decimals, fractions), or letters and digits only";
    }
    forms.push_back(numberForm);
  }
  form = engine::AnswerForm(forms);
  return "";
}

constexpr std::size_t kMostTurns = 3;  // one series, or two or three taking turns

// The outcome of the search over the ways of taking turns.
enum class Search { kFound, kNone, kStopped };

// The cheapest solution with one, two or three series taking turns, into best. On kStopped the
// deadline passed while trying the way of taking turns in tried (1 to kMostTurns).
Search FindBest(const std::vector<std::string>& terms, engine::NumberForm form, int32_t count,
                const engine::Deadline& deadline, Solution& best, std::size_t& tried) {
  bool any = false;
  for (std::size_t k = 1; k <= kMostTurns; ++k) {
    Solution sol;
    const double bound = any ? best.cost : std::numeric_limits<double>::infinity();
    bool stopped = false;
    if (!SolveInterleaved(terms, form, static_cast<std::size_t>(count), k, bound, deadline, stopped,
                          sol)) {
      if (stopped) {
        tried = k;
        return Search::kStopped;
      }
      continue;
    }
    if (sol.cost < bound) {
      best = sol;
      any = true;
    }
  }
  return any ? Search::kFound : Search::kNone;
}

// The count terms after the given ones, each series continued in its turn.
std::vector<std::string> Continue(const Solution& best, std::size_t given, int32_t count) {
  std::vector<std::string> answer;
  const std::size_t k = best.series.size();
  for (std::size_t t = given; t < given + static_cast<std::size_t>(count); ++t) {
    const Series& s = best.series[t % k];
    std::string term;
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
      const Component& c = s.view.parts[i];
      const PartRule& p = s.parts[i];
      if (c.exact) {
        term += ExactText(c, p.exact->values[t / k]);
      } else {
        const Int& v = p.rule.values[t / k];
        term += c.mod != 0 ? LetterOf(v, c.upper) : NumberText(c, v);
      }
    }
    answer.push_back(term);
  }
  return answer;
}

engine::Result Solve(const std::vector<std::string>& terms, int32_t count,
                     const engine::Deadline& deadline) {
  engine::Result r;
  r.engine = "steps";
  engine::NumberForm form = engine::NumberForm::Integer;
  const std::string beyond = Beyond(terms, count, form);
  if (!beyond.empty()) return Refuse(r, beyond);
  Solution best;
  std::size_t tried = 0;
  const Search search = FindBest(terms, form, count, deadline, best, tried);
  if (search == Search::kStopped) {
    r.status = engine::Status::GaveUp;
    r.explanation = "stopped at the time limit after trying " + std::to_string(tried - 1) + " of " +
                    std::to_string(kMostTurns) + " ways of taking turns (one series, two, three)";
    return r;
  }
  if (search == Search::kNone) {
    r.explanation = "no rule of steps reproduces the terms with a term to spare";
    return r;
  }
  if (best.cost >= best.literal) {
    r.explanation = "the simplest rule found (" + RuleText(BuildTree(best, terms.size())) + ", " +
                    Bits(best.cost) + " bits) is not shorter than the terms themselves (" +
                    Bits(best.literal) + " bits)";
    return r;
  }
  r.answer = Continue(best, terms.size(), count);
  r.status = engine::Status::Rule;
  r.tree = BuildTree(best, terms.size());
  r.rule = RuleText(r.tree);
  r.explanation = RenderWords(r.tree);
  r.cost = best.cost;
  r.spare = r.tree.spare;
  if (engine::HasForeignCharacters(terms, r.answer)) r.flags |= engine::kForeignCharacters;
  if (OnlyCopies(r.tree)) r.flags |= engine::kOnlyCopies;
  return r;
}

}  // namespace
}  // namespace steps

engine::Result StepsSolve(const std::vector<std::string>& terms, int32_t count) {
  return StepsSolve(terms, count, engine::Deadline());
}

engine::Result StepsSolve(const std::vector<std::string>& terms, int32_t count,
                          const engine::Deadline& deadline) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result r = steps::Solve(terms, count, deadline);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}
