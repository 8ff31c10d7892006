// The steps engine: how terms are read (views), how series take turns (interleaving and
// groups), which rule is kept, and how it is said.
//
// How the prior was chosen. A rule is a sequence of choices, each paid for with a prefix code
// in bits, and of integers, each paid for with 2*log2(|v|+1)+1 bits (an Elias-style code: small
// numbers are cheap, and the price grows slowly enough that a big first term does not swamp the
// structure). The common exam shapes get the short codes: one series rather than several, one
// step rather than two taking turns, + before ×, a constant operand before a sequence of them.
// The same currency prices the terms written out plainly (each number by its IntBits, each
// letter log2(26) bits).
//
// Where it declines to guess. A rule is kept only when (1) it reproduces every given term,
// (2) every series it describes has at least one given term beyond the values the rule fixed
// from it (so something was predicted, not only fitted), and (3) it is strictly shorter than
// the terms written out. Otherwise the answer is NoRule: with four random numbers, or a
// three-term list that two different rules fit at the same price, nothing is claimed.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>
#include <sstream>

#include "steps_api.h"
#include "steps_rules.h"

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
  std::vector<Int> x;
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

bool IsNumber(const std::string& t) {
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  }
  return true;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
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

bool MakeView(const std::vector<std::string>& terms, View& view) {
  view = View();
  if (std::all_of(terms.begin(), terms.end(), IsNumber)) {
    view.number = true;
    Component c;
    for (const std::string& t : terms) c.x.push_back(ParseDecimal(t));
    c.width = PaddedWidth(terms);
    view.parts.push_back(c);
    return true;
  }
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
  // Cut every term run by run.
  std::vector<std::size_t> at(terms.size(), 0);
  for (int r : view.runs) {
    if (r == 0) {
      Component c;
      c.nonNegative = true;
      c.label = numbers == 1 ? "number" : Ordinal(numberNo) + " number";
      ++numberNo;
      std::vector<std::string> texts;
      for (std::size_t ti = 0; ti < terms.size(); ++ti) {
        std::size_t end = at[ti];
        while (end < terms[ti].size() && IsDigit(terms[ti][end])) ++end;
        texts.push_back(terms[ti].substr(at[ti], end - at[ti]));
        c.x.push_back(ParseDecimal(texts.back()));
        at[ti] = end;
      }
      c.width = PaddedWidth(texts);
      view.parts.push_back(c);
      continue;
    }
    for (int l = 0; l < r; ++l) {
      Component c;
      c.mod = kLetters;
      c.label = letters == 1 ? "letter" : Ordinal(letterNo) + " letter";
      ++letterNo;
      c.upper = std::isupper(static_cast<unsigned char>(terms[0][at[0]])) != 0;
      for (std::size_t ti = 0; ti < terms.size(); ++ti) {
        const char ch = terms[ti][at[ti]];
        // The case is part of the rule: a letter position that changes case is not one series.
        if ((std::isupper(static_cast<unsigned char>(ch)) != 0) != c.upper) return false;
        c.x.push_back(std::tolower(static_cast<unsigned char>(ch)) - 'a' + 1);
        ++at[ti];
      }
      view.parts.push_back(c);
    }
  }
  return true;
}

std::string LetterOf(const Int& v, bool upper) {
  const char base = upper ? 'A' : 'a';
  return std::string(1, static_cast<char>(base + ToLetter(v).convert_to<int>() - 1));
}

std::string NumberText(const Component& c, const Int& v) {
  std::string text = v.str();
  if (v >= 0 && text.size() < c.width) text.insert(0, c.width - text.size(), '0');
  return text;
}

// The term made of one value per component.
std::string Render(const View& view, const std::vector<const Int*>& values) {
  std::string out;
  for (std::size_t i = 0; i < view.parts.size(); ++i) {
    const Component& c = view.parts[i];
    out += c.mod != 0 ? LetterOf(*values[i], c.upper) : NumberText(c, *values[i]);
  }
  return out;
}

double LiteralBits(const View& view) {
  double bits = 0;
  for (const Component& c : view.parts) {
    for (const Int& v : c.x) bits += c.mod != 0 ? LetterBits() : IntBits(v);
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
  double cost = 0;
  double literal = 0;
  int needed = 0;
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
  out.cost = 1 + (own.mod != 0 ? 0 : (mul ? 2 : 1)) + IntBits(r.c);
  out.params = 1;
  return static_cast<int>(y.size()) - out.params >= 1;
}

// Members of a group relate part by part; a letter and a number relate through the letter's
// alphabet position (A, 2, C, 4: the number is the letter's position +1).
bool Compatible(const View& a, const View& b) { return a.parts.size() == b.parts.size(); }

// The terms split into k series taking turns, each with its own rule, or related member by
// member to the series before it (groups of a fixed period).
// Only solutions cheaper than bound count: the search stops as soon as the cost so far reaches
// it.
bool SolveInterleaved(const std::vector<std::string>& terms, std::size_t count, std::size_t k,
                      double bound, Solution& out) {
  const std::size_t n = terms.size();
  out = Solution();
  // One series: 1 bit; two or three taking turns: 2 bits each.
  out.cost = k == 1 ? 1 : 2;
  for (std::size_t j = 0; j < k; ++j) {
    Series s;
    std::vector<std::string> mine;
    for (std::size_t t = j; t < n; t += k) mine.push_back(terms[t]);
    for (std::size_t t = j; t < n + count; t += k) ++s.total;
    if (mine.size() < 2 || !MakeView(mine, s.view)) return false;
    const Series* prev = j > 0 ? &out.series[j - 1] : nullptr;
    const bool canRelate = prev != nullptr && Compatible(prev->view, s.view);
    int needed = 0;
    for (std::size_t c = 0; c < s.view.parts.size(); ++c) {
      const Component& comp = s.view.parts[c];
      PartRule best;
      bool found = false;
      ComponentRule own;
      const double flag = k > 1 && j > 0 ? 1 : 0;
      const double budget = bound - out.cost;
      if (FitComponent(comp.x, comp.mod, comp.nonNegative, s.total, own, budget - flag)) {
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
      if (!found) return false;
      out.cost += best.cost;
      if (out.cost >= bound) return false;
      needed = std::max(needed, best.params);
      s.parts.push_back(best);
    }
    out.needed += needed;
    out.literal += LiteralBits(s.view);
    out.series.push_back(s);
  }
  return true;
}

// ---- Words ----------------------------------------------------------------------------------

std::string ValueText(const Component& c, const Int& v) {
  return c.mod != 0 ? LetterOf(v, c.upper) : IntText(v);
}

bool IsConst(const Operand& op) { return op.family == Family::kConst; }

bool StepIsConst(const Step& s) {
  switch (s.op) {
    case Op::kAdd:
      return IsConst(s.add);
    case Op::kMul:
    case Op::kDiv:
      return IsConst(s.mult);
    case Op::kMulAdd:
      return IsConst(s.mult) && IsConst(s.add);
    case Op::kSquareAdd:
      return IsConst(s.add);
  }
  return false;
}

// What a sequence of operands is called, when it has a name.
std::string FamilyNote(const Operand& op, int mod) {
  switch (op.family) {
    case Family::kSquares:
      return op.b < 0 ? "minus the squares" : "the squares";
    case Family::kCubes:
      return op.b < 0 ? "minus the cubes" : "the cubes";
    case Family::kPrimes:
      return op.b < 0 ? "minus the primes" : "the primes";
    case Family::kArith:
      if (mod == 0 && op.b == 2 && op.a > 0 && op.a % 2 == 0) return "the even numbers";
      return "";
    case Family::kOdd:
      return "the odd numbers";
    case Family::kGeom:
      if (op.b == 2) return "doubling";
      if (op.b == 3) return "tripling";
      return "each ×" + IntText(op.b);
    default:
      return "";
  }
}

// "+2, +3, +5, +7: the primes; next +11 wraps past Z to D" and its kin for one component.
std::string ComponentWords(const Component& c, const ComponentRule& r) {
  const std::size_t n = c.x.size();
  const Int& next = r.values[n < r.values.size() ? n : n - 1];
  const bool hasNext = n < r.values.size();
  if (r.direct) {
    const Operand& op = r.seq;
    if (op.family == Family::kConst) return "always " + ValueText(c, r.values[0]);
    if (op.family == Family::kAlternate) {
      return "alternates " + ValueText(c, r.values[0]) + " and " + ValueText(c, r.values[1]);
    }
    std::string out = FamilyNote(op, c.mod) + " ";
    for (std::size_t i = 0; i < n; ++i) {
      Step s;
      s.add = op;
      std::string t = StepText(s, static_cast<int64_t>(i), c.mod);
      if (t[0] == '+') t.erase(0, 1);
      out += (i ? ", " : "") + t;
    }
    if (hasNext) {
      Step s;
      s.add = op;
      std::string t = StepText(s, static_cast<int64_t>(n), c.mod);
      if (t[0] == '+') t.erase(0, 1);
      out += "; next " + t;
    }
    return out;
  }
  const std::size_t p = r.steps.size();
  auto stepAt = [&](std::size_t i) {
    return StepText(r.steps[i % p], static_cast<int64_t>(i / p), c.mod);
  };
  std::string out;
  std::string note;
  if (p == 1 && StepIsConst(r.steps[0])) {
    out = stepAt(0) + " each time";
  } else {
    for (std::size_t i = 0; i + 1 < n; ++i) out += (i ? ", " : "") + stepAt(i);
    if (p == 1) {
      const Step& s = r.steps[0];
      note = s.op == Op::kAdd ? FamilyNote(s.add, c.mod) : FamilyNote(s.mult, c.mod);
    }
  }
  if (!hasNext) return out;
  const bool constant = p == 1 && StepIsConst(r.steps[0]);
  // Letters: the raw position before wrapping tells whether the step went past Z (or back
  // past A).
  std::string wrap;
  if (c.mod != 0) {
    Int raw;
    ApplyStep(r.steps[(n - 1) % p], static_cast<int64_t>((n - 1) / p), c.x[n - 1], raw);
    if (raw > kLetters) wrap = "wraps past Z to ";
    if (raw < 1) wrap = "wraps back past A to ";
  }
  if (constant) {
    // "+3 each time, so next +3" says nothing new: give the term instead.
    if (!wrap.empty()) return out + "; next " + wrap + ValueText(c, next);
    return out + ", so next " + ValueText(c, next);
  }
  const std::string nextStep = stepAt(n - 1);
  if (!note.empty()) {
    out += ": " + note + "; next " + nextStep;
  } else if (c.mod != 0) {
    out += "; next " + nextStep;
  } else {
    out += ", so next " + nextStep;
  }
  if (c.mod != 0) out += " " + (wrap.empty() ? std::string("to ") : wrap) + ValueText(c, next);
  return out;
}

std::string RelationWords(const Component& c, const Component& prev, const Relation& rel,
                          const std::string& prevName) {
  std::string base = prevName;
  if (c.mod == 0 && prev.mod != 0) base = "the alphabet position of the " + prevName;
  if (c.mod != 0 && prev.mod == 0) base = "the letter at the " + prevName;
  if (rel.mul) return base + " ×" + IntText(rel.c);
  if (rel.c == 0) return c.mod == prev.mod ? "same as the " + prevName : base;
  return base + (rel.c < 0 ? " −" + Int(-rel.c).str() : " +" + rel.c.str());
}

std::string SeriesWords(const Series& s, const Series* prev, const std::string& prevName) {
  std::string out;
  const bool lone = s.view.parts.size() == 1;
  for (std::size_t i = 0; i < s.parts.size(); ++i) {
    const Component& c = s.view.parts[i];
    const PartRule& pr = s.parts[i];
    std::string w = pr.related ? RelationWords(c, prev->view.parts[i], pr.relation, prevName)
                               : ComponentWords(c, pr.rule);
    if (lone && c.mod != 0 && !pr.related && !pr.rule.direct) w = "letters move " + w;
    if (!lone) w = c.label + ": " + w;
    out += (i ? "; " : "") + w;
  }
  return out;
}

std::string Explain(const Solution& sol) {
  const std::size_t k = sol.series.size();
  if (k == 1) return SeriesWords(sol.series[0], nullptr, "");
  const bool groups = std::any_of(sol.series.begin(), sol.series.end(), [](const Series& s) {
    return std::any_of(s.parts.begin(), s.parts.end(), [](const PartRule& p) { return p.related; });
  });
  const std::string count = k == 2 ? "two" : "three";
  std::string out = groups ? "groups of " + count + ": " : count + " series taken in turn: ";
  for (std::size_t j = 0; j < k; ++j) {
    const std::string name =
        groups ? Ordinal(static_cast<int>(j)) : Ordinal(static_cast<int>(j)) + " series";
    const std::string prev = j > 0 ? Ordinal(static_cast<int>(j - 1)) : "";
    out += (j ? " | " : "") + name + ": " +
           SeriesWords(sol.series[j], j > 0 ? &sol.series[j - 1] : nullptr, prev);
  }
  return out;
}

// ---- Symbols --------------------------------------------------------------------------------

std::string StepSymbol(const Step& s) {
  auto signedSym = [](const Operand& op, const char* plus) {
    std::string sym = OperandSymbol(op);
    if (IsConst(op) && sym[0] == '-') return std::string(plus[0] == '+' ? "" : plus) + sym;
    return plus + sym;
  };
  switch (s.op) {
    case Op::kAdd:
      return signedSym(s.add, "+");
    case Op::kMul:
      return "*" + OperandSymbol(s.mult);
    case Op::kDiv:
      return "/" + OperandSymbol(s.mult);
    case Op::kMulAdd:
      return "*" + OperandSymbol(s.mult) + signedSym(s.add, "+");
    case Op::kSquareAdd:
      return IsConst(s.add) && s.add.a == 0 ? "^2" : "^2" + signedSym(s.add, "+");
  }
  return "";
}

std::string ComponentSymbol(const Component& c, const ComponentRule& r) {
  if (r.direct && c.mod != 0) {
    // Letters repeat or alternate: name them as letters.
    if (r.seq.family == Family::kConst) return "=" + LetterOf(r.values[0], c.upper);
    return "=[" + LetterOf(r.values[0], c.upper) + "," + LetterOf(r.values[1], c.upper) + "..]";
  }
  if (r.direct) return "=" + OperandSymbol(r.seq);
  std::string out = c.mod != 0 ? LetterOf(r.start, c.upper) : r.start.str();
  if (r.steps.size() == 1) return out + " " + StepSymbol(r.steps[0]);
  out += " (";
  for (std::size_t i = 0; i < r.steps.size(); ++i) out += (i ? ", " : "") + StepSymbol(r.steps[i]);
  return out + ")";
}

std::string Symbol(const Solution& sol) {
  std::string out;
  for (std::size_t j = 0; j < sol.series.size(); ++j) {
    const Series& s = sol.series[j];
    std::string one;
    for (std::size_t i = 0; i < s.parts.size(); ++i) {
      const PartRule& pr = s.parts[i];
      std::string sym;
      if (pr.related) {
        sym = "=prev" + std::string(pr.relation.mul ? "*" : (pr.relation.c < 0 ? "" : "+")) +
              pr.relation.c.str();
      } else {
        sym = ComponentSymbol(s.view.parts[i], pr.rule);
      }
      one += (i ? " ; " : "") + sym;
    }
    out += (j ? " | " : "") + one;
  }
  return sol.series.size() > 1 ? "{" + out + "}" : out;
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

engine::Result Solve(const std::vector<std::string>& terms, int32_t count) {
  engine::Result r;
  r.engine = "steps";
  if (count < 0 || count > kMaxCount) {
    return Refuse(r, "the count of wanted terms must be 0 to " + std::to_string(kMaxCount));
  }
  if (terms.size() < kMinTerms) {
    return Refuse(r, "needs at least " + std::to_string(kMinTerms) + " given terms");
  }
  if (terms.size() > kMaxTerms) {
    return Refuse(r, "takes at most " + std::to_string(kMaxTerms) + " given terms");
  }
  for (const std::string& t : terms) {
    if (t.empty() || t.size() > kMaxTermLength) {
      return Refuse(r, "terms must hold 1 to " + std::to_string(kMaxTermLength) + " characters");
    }
    if (!IsNumber(t) &&
        !std::all_of(t.begin(), t.end(), [](char ch) { return IsLetter(ch) || IsDigit(ch); })) {
      return Refuse(r, "terms must be integers, or letters and digits only");
    }
  }
  bool any = false;
  Solution best;
  for (std::size_t k = 1; k <= 3; ++k) {
    Solution sol;
    const double bound = any ? best.cost : std::numeric_limits<double>::infinity();
    if (!SolveInterleaved(terms, static_cast<std::size_t>(count), k, bound, sol)) continue;
    if (sol.cost < bound) {
      best = sol;
      any = true;
    }
  }
  if (!any) {
    r.explanation = "no rule of steps reproduces the terms with a term to spare";
    return r;
  }
  if (best.cost >= best.literal) {
    r.explanation = "the simplest rule found (" + Symbol(best) + ", " + Bits(best.cost) +
                    " bits) is not shorter than the terms themselves (" + Bits(best.literal) +
                    " bits)";
    return r;
  }
  const std::size_t k = best.series.size();
  for (std::size_t t = terms.size(); t < terms.size() + static_cast<std::size_t>(count); ++t) {
    const Series& s = best.series[t % k];
    std::vector<const Int*> values;
    for (const PartRule& p : s.parts) values.push_back(&p.rule.values[t / k]);
    r.answer.push_back(Render(s.view, values));
  }
  r.status = engine::Status::Rule;
  r.rule = Symbol(best);
  r.explanation = Explain(best);
  r.cost = best.cost;
  r.spare = static_cast<int>(terms.size()) - best.needed;
  return r;
}

}  // namespace
}  // namespace steps

engine::Result StepsSolve(const std::vector<std::string>& terms, int32_t count) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result r = steps::Solve(terms, count);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}
