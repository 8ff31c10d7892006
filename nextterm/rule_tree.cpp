#include "rule_tree.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>

namespace nextterm {

namespace {

// ---------------------------------------------------------------------------------------------
// Parsing. The grammar, by tag (R is a rule over terms, N a rule over numbers):
//   N := (add) | (add:same) | (mul) | (div) | (fib) | (der)N
//   R := N | (alph)N | (cut)N | (adding)R | (slice:W)R | (srep:P/N)
//      | (sym)[R][R] | (rep:S)[R R ... ] (S rules, each followed by a blank)
//      | (trim)[R / R] | (split:KIND)[ R ][ R ]

class Parser {
 public:
  explicit Parser(const std::string& text) : text(text) {}

  bool ParseAll(RuleNode& root) {
    return ParseRule(root, /*numeric=*/false, 0) && pos == text.size();
  }

 private:
  static constexpr int kMaxDepth = 200;  // ravlo's search is far shallower; stops stack abuse

  bool Expect(const char* literal) {
    const std::string lit(literal);
    if (text.compare(pos, lit.size(), lit) != 0) return false;
    pos += lit.size();
    return true;
  }

  bool ReadTag(std::string& name, std::string& param) {
    if (!Expect("(")) return false;
    const size_t close = text.find(')', pos);
    if (close == std::string::npos) return false;
    const std::string inside = text.substr(pos, close - pos);
    pos = close + 1;
    const size_t colon = inside.find(':');
    name = inside.substr(0, colon);
    param = colon == std::string::npos ? "" : inside.substr(colon + 1);
    return true;
  }

  static bool IsNumber(const std::string& s) {
    return !s.empty() && s.size() <= 9 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  }

  bool ParseRule(RuleNode& node, bool numeric, int depth) {
    if (depth > kMaxDepth) return false;
    if (!ReadTag(node.tag, node.param)) return false;
    const std::string& t = node.tag;
    const std::string& p = node.param;
    // Number rules, allowed wherever a rule is.
    if (t == "add") return p.empty() || p == "same";
    if (t == "mul" || t == "div" || t == "fib") return p.empty();
    if (t == "der") return p.empty() && Child(node, true, depth);
    if (numeric) return false;
    if (t == "alph" || t == "cut") return p.empty() && Child(node, true, depth);
    if (t == "adding") return p.empty() && Child(node, false, depth);
    if (t == "slice") return IsNumber(p) && Child(node, false, depth);
    if (t == "srep") {
      const size_t slash = p.find('/');
      return slash != std::string::npos && IsNumber(p.substr(0, slash)) &&
             IsNumber(p.substr(slash + 1));
    }
    if (t == "sym") {
      return p.empty() && Expect("[") && Child(node, false, depth) && Expect("][") &&
             Child(node, false, depth) && Expect("]");
    }
    if (t == "trim") {
      return p.empty() && Expect("[") && Child(node, false, depth) && Expect(" / ") &&
             Child(node, false, depth) && Expect("]");
    }
    if (t == "split") {
      static const char* const kKinds[] = {"a.start", "a.end", "n.start", "n.end",
                                           "mid",     "cum",   "rcum"};
      if (std::find(std::begin(kKinds), std::end(kKinds), p) == std::end(kKinds)) return false;
      return Expect("[ ") && Child(node, false, depth) && Expect(" ][ ") &&
             Child(node, false, depth) && Expect(" ]");
    }
    if (t == "rep") {
      if (!IsNumber(p)) return false;
      const long classes = std::stol(p);
      if (classes < 2 || classes > 1000) return false;
      if (!Expect("[")) return false;
      for (long c = 0; c < classes; ++c) {
        if (!Child(node, false, depth) || !Expect(" ")) return false;
      }
      return Expect("]");
    }
    return false;  // a tag this front end does not know
  }

  bool Child(RuleNode& node, bool numeric, int depth) {
    node.children.emplace_back();
    return ParseRule(node.children.back(), numeric, depth + 1);
  }

  const std::string& text;
  size_t pos = 0;
};

// ---------------------------------------------------------------------------------------------
// Helpers for words.

using Numbers = std::vector<long long>;

// Bits to name one rule family among the choices at a place: ravlo's roster has ten solvers
// and its number rules five families (a constant difference of zero counts as "add").
const double kRosterBits = std::log2(10.0);
const double kNumberRuleBits = std::log2(5.0);
const double kSplitKindBits = std::log2(7.0);

std::string Join(const std::vector<std::string>& items, size_t most = 6) {
  std::string out;
  for (size_t i = 0; i < items.size() && i < most; ++i) {
    if (i > 0) out += ", ";
    out += items[i];
  }
  if (items.size() > most) out += ", ...";
  return out;
}

std::string Shown(const std::vector<std::string>& items) {
  return items.empty() ? std::string() : " (" + Join(items) + ")";
}

std::vector<std::string> ToText(const Numbers& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (long long v : values) out.push_back(std::to_string(v));
  return out;
}

std::string Ordinal(size_t i) {
  static const char* const kWords[] = {"1st", "2nd", "3rd"};
  return i < 3 ? kWords[i] : std::to_string(i + 1) + "th";
}

std::string Plural(long long n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Whole term as an integer the way ravlo's number rules read it: optional sign, digits, in
// the 32-bit range.
bool ToInteger(const std::string& term, long long& value) {
  size_t i = 0;
  while (i < term.size() && std::isspace(static_cast<unsigned char>(term[i]))) ++i;
  bool negative = false;
  if (i < term.size() && (term[i] == '+' || term[i] == '-')) negative = term[i++] == '-';
  if (i == term.size()) return false;
  long long v = 0;
  for (; i < term.size(); ++i) {
    if (term[i] < '0' || term[i] > '9') return false;
    v = v * 10 + (term[i] - '0');
    if (v > (1LL << 32)) return false;
  }
  value = negative ? -v : v;
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

double TermBits(const std::string& term) {
  long long v = 0;
  if (ToInteger(term, v)) return IntegerBits(v);
  return 1 + 5.0 * static_cast<double>(term.size());  // about 5 bits a character, and an end
}

std::string Reversed(std::string s) {
  std::reverse(s.begin(), s.end());
  return s;
}

std::vector<std::string> Mirrored(std::vector<std::string> terms) {
  for (std::string& t : terms) t = Reversed(t);
  return terms;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---------------------------------------------------------------------------------------------
// Annotation.

void AnnotateTerms(RuleNode& node, const std::vector<std::string>& seq,
                   const std::vector<std::string>& answer);

void AnnotateNumbers(RuleNode& node, const Numbers& v) {
  node.terms = ToText(v);
  const long long n = static_cast<long long>(v.size());
  const bool two = v.size() >= 2;
  node.cost = kNumberRuleBits;
  if (node.tag == "add") {
    const long long d = two ? v[1] - v[0] : 0;
    node.cost += IntegerBits(d);
    if (node.param == "same") {
      node.words = v.empty() ? "always the same number" : "always " + std::to_string(v[0]);
      node.spare = static_cast<int>(n - 1);
    } else {
      node.words = !two    ? "a constant step"
                   : d > 0 ? "add " + std::to_string(d) + " each time"
                           : "subtract " + std::to_string(-d) + " each time";
      node.spare = static_cast<int>(n - 2);
    }
  } else if (node.tag == "mul") {
    const long long q = two && v[0] != 0 ? v[1] / v[0] : 0;
    node.cost += IntegerBits(q);
    node.words = q != 0 ? "multiply by " + std::to_string(q) + " each time"
                        : "multiply by a constant each time";
    node.spare = static_cast<int>(n - 2);
  } else if (node.tag == "div") {
    const long long q = two && v[1] != 0 ? v[0] / v[1] : 0;
    node.cost += IntegerBits(q);
    node.words = q != 0 ? "divide by " + std::to_string(q) + " each time, dropping any remainder"
                        : "divide by a constant each time";
    node.spare = static_cast<int>(n - 2);
  } else if (node.tag == "fib") {
    node.words = "each number is the sum of the two before it";
    node.spare = static_cast<int>(n - 2);
  } else if (node.tag == "der" && node.children.size() == 1) {
    Numbers diffs;
    for (size_t i = 1; i < v.size(); ++i) diffs.push_back(v[i] - v[i - 1]);
    RuleNode& child = node.children[0];
    child.role = "differences";
    AnnotateNumbers(child, diffs);
    node.cost += child.cost;
    node.spare = child.spare;
    node.words = "the differences" + Shown(child.terms) + ": " + child.words;
  }
}

void AnnotateAlph(RuleNode& node, const std::vector<std::string>& seq) {
  Numbers values;
  bool letters = true;
  for (const std::string& t : seq) {
    const char c = t.empty() ? '\0' : t[0];
    // Read in capitals, so that a rule found on terms put in capitals reads the same.
    values.push_back(std::toupper(static_cast<unsigned char>(c)) - 65LL);
    letters = letters && std::isalpha(static_cast<unsigned char>(c));
  }
  RuleNode& child = node.children[0];
  child.role = "alphabet positions (A = 0)";
  AnnotateNumbers(child, values);
  node.cost = kRosterBits + child.cost;
  node.spare = child.spare;
  const std::string unit = letters ? "letter" : "character";
  const long long d = values.size() >= 2 ? values[1] - values[0] : 0;
  if (child.tag == "add" && child.param == "same") {
    node.words = seq.empty() ? "always the same " + unit : "always " + seq[0];
  } else if (child.tag == "add" && d == 1) {
    node.words = "the next " + unit + " each time";
  } else if (child.tag == "add" && d == -1) {
    node.words = "the " + unit + " before each time";
  } else if (child.tag == "add" && d > 0) {
    node.words = "step " + std::to_string(d) + " " + unit + "s forward each time";
  } else if (child.tag == "add" && d < 0) {
    node.words = "step " + std::to_string(-d) + " " + unit + "s back each time";
  } else {
    node.words =
        unit + "s by their place in the alphabet" + Shown(child.terms) + ": " + child.words;
  }
}

// Which way an adding rule read its terms: forward (each term starts with the one before) or
// mirrored (each ends with it). When both fit, the answer tells.
bool AddingIsForward(const std::vector<std::string>& seq, const std::vector<std::string>& answer) {
  bool forward = true, backward = true;
  for (size_t i = 1; i < seq.size(); ++i) {
    forward = forward && seq[i].compare(0, seq[i - 1].size(), seq[i - 1]) == 0;
    backward =
        backward && seq[i].size() >= seq[i - 1].size() &&
        seq[i].compare(seq[i].size() - seq[i - 1].size(), std::string::npos, seq[i - 1]) == 0;
  }
  if (forward && backward && !answer.empty() && !seq.empty()) {
    return answer[0].compare(0, seq.back().size(), seq.back()) == 0;
  }
  return forward || !backward;
}

void AnnotateAdding(RuleNode& node, const std::vector<std::string>& seq,
                    const std::vector<std::string>& answer) {
  const long long step =
      seq.size() >= 2 ? static_cast<long long>(seq[1].size()) - seq[0].size() : 1;
  const bool forward = AddingIsForward(seq, answer);
  std::vector<std::string> pieces;
  if (!seq.empty()) {
    const std::string last = forward ? seq.back() : Reversed(seq.back());
    for (char c : last) pieces.emplace_back(1, c);
  }
  RuleNode& child = node.children[0];
  child.role =
      forward ? "characters of the last term" : "characters of the last term, from the end";
  AnnotateTerms(child, pieces, {});
  node.cost = kRosterBits + IntegerBits(step) + 1 + child.cost;  // one bit for the end
  node.spare = child.spare;
  node.words = "each term adds " + Plural(step, "character") + " at its " +
               (forward ? "end" : "start") + "; the " + child.role + Shown(child.terms) + ": " +
               child.words;
}

void AnnotateCut(RuleNode& node, const std::vector<std::string>& seq,
                 const std::vector<std::string>& answer) {
  // Forward: pieces placed at their first occurrence in the first term; otherwise mirrored.
  bool forward = !seq.empty();
  for (size_t i = 1; forward && i < seq.size(); ++i) {
    forward = seq[0].find(seq[i]) != std::string::npos;
  }
  (void)answer;
  Numbers positions, lengths;
  const std::vector<std::string> read = forward || seq.empty() ? seq : Mirrored(seq);
  for (const std::string& t : read) {
    const size_t at = read.empty() ? 0 : read[0].find(t);
    positions.push_back(at == std::string::npos ? 0 : static_cast<long long>(at));
    lengths.push_back(static_cast<long long>(t.size()));
  }
  RuleNode& child = node.children[0];
  child.role = "lengths";
  AnnotateNumbers(child, lengths);
  // The rule for the start positions is not written down, but it was chosen and fixed too.
  node.cost = kRosterBits + 1 + kNumberRuleBits + child.cost;
  node.spare = child.spare;
  node.words = std::string("each term is a piece of the first term") +
               (forward ? "" : ", counted from its end") + ", starting at" +
               Shown(ToText(positions)) + "; the lengths" + Shown(child.terms) + ": " + child.words;
}

void AnnotateSym(RuleNode& node, const std::vector<std::string>& seq,
                 const std::vector<std::string>& answer) {
  const size_t core = seq.empty() ? 0 : seq[0].size();
  std::vector<std::string> left, right;
  auto halve = [core](const std::vector<std::string>& terms, std::vector<std::string>& left,
                      std::vector<std::string>& right) {
    for (const std::string& t : terms) {
      const size_t grow = t.size() >= core ? (t.size() - core) / 2 : 0;
      const size_t half = std::min(t.size(), core + grow);
      left.push_back(t.substr(0, half));
      right.push_back(t.substr(t.size() - half));
    }
  };
  halve(seq, left, right);
  std::vector<std::string> leftAnswer, rightAnswer;
  halve(answer, leftAnswer, rightAnswer);
  RuleNode& r = node.children[0];
  RuleNode& l = node.children[1];
  r.role = "right side";
  l.role = "left side";
  AnnotateTerms(r, right, rightAnswer);
  AnnotateTerms(l, left, leftAnswer);
  node.cost = kRosterBits + r.cost + l.cost;
  node.spare = std::min(r.spare, l.spare);
  node.words = "each term grows at both ends around the first; right side" + Shown(r.terms) + ": " +
               r.words + "; left side" + Shown(l.terms) + ": " + l.words;
}

void AnnotateSrep(RuleNode& node, const std::vector<std::string>& seq) {
  const size_t slash = node.param.find('/');
  const long long period = std::stoll(node.param.substr(0, slash));
  std::vector<std::string> cycle(seq.begin(),
                                 seq.begin() + std::min<long long>(period, seq.size()));
  node.terms = seq;
  node.cost = kRosterBits + IntegerBits(period);
  for (const std::string& t : cycle) node.cost += TermBits(t);
  node.spare = static_cast<int>(static_cast<long long>(seq.size()) - period);
  node.words = "repeats the cycle " + Join(cycle, 12);
}

void AnnotateRep(RuleNode& node, const std::vector<std::string>& seq) {
  const size_t s = node.children.size();
  node.terms = seq;
  node.cost = kRosterBits + IntegerBits(static_cast<long long>(s));
  node.spare = std::numeric_limits<int>::max();
  node.words = Plural(static_cast<long long>(s), "sequence") + " take turns";
  for (size_t c = 0; c < s; ++c) {
    std::vector<std::string> cls;
    for (size_t k = c; k < seq.size(); k += s) cls.push_back(seq[k]);
    RuleNode& child = node.children[c];
    child.role = Ordinal(c) + " sequence";
    AnnotateTerms(child, cls, {});
    node.cost += child.cost;
    node.spare = std::min(node.spare, child.spare);
    node.words += "; " + child.role + Shown(child.terms) + ": " + child.words;
  }
  if (s == 0) node.spare = 0;
}

void AnnotateTrim(RuleNode& node, const std::vector<std::string>& seq) {
  std::vector<std::string> letters, counts;
  for (const std::string& t : seq) {
    std::string trimmed, code;
    for (size_t i = 0; i < t.size();) {
      size_t j = i;
      while (j < t.size() && t[j] == t[i]) ++j;
      trimmed += t[i];
      code += static_cast<char>(65 + std::min<size_t>(j - i, 62));
      i = j;
    }
    letters.push_back(trimmed);
    counts.push_back(code);
  }
  node.terms = seq;
  RuleNode& chars = node.children[0];
  RuleNode& runs = node.children[1];
  chars.role = "characters of the runs";
  runs.role = "run lengths";
  AnnotateTerms(chars, letters, {});
  AnnotateTerms(runs, counts, {});
  std::string runWords = runs.words;
  std::vector<std::string> runShown = runs.terms;
  // Single run-length letters read as the lengths themselves (B = 1, C = 2, ...).
  if (runs.tag == "alph" && runs.children.size() == 1) {
    runWords = runs.children[0].words;
    runShown = runs.children[0].terms;
  } else {
    runs.role = "run-length codes (B = 1, C = 2, ...)";
  }
  node.cost = kRosterBits + chars.cost + runs.cost;
  node.spare = std::min(chars.spare, runs.spare);
  node.words = "runs of equal characters; " + chars.role + Shown(chars.terms) + ": " + chars.words +
               "; " + runs.role + Shown(runShown) + ": " + runWords;
}

void SplitLabels(const std::string& kind, std::string& head, std::string& tail) {
  if (kind == "a.start")
    head = "first character", tail = "the rest";
  else if (kind == "a.end")
    head = "all but the last character", tail = "last character";
  else if (kind == "n.start")
    head = "leading digits", tail = "the rest";
  else if (kind == "n.end")
    head = "the start", tail = "last non-digit and trailing digits";
  else if (kind == "mid")
    head = "first half", tail = "second half";
  else if (kind == "cum")
    head = "first 1, 2, 3, ... characters", tail = "the rest";
  else
    head = "first n-1, n-2, ... characters", tail = "the rest";
}

long long SplitLocation(const std::string& kind, const std::string& t, size_t i, size_t first) {
  const long long len = static_cast<long long>(t.size());
  if (kind == "a.start") return std::min(1LL, len);
  if (kind == "a.end") return std::max(len - 1, 0LL);
  if (kind == "n.start") {
    long long k = 0;
    while (k < len && IsDigit(t[k])) ++k;
    return k;
  }
  if (kind == "n.end") {
    long long k = len - 1;
    while (k >= 0 && IsDigit(t[k])) --k;
    return std::max(k, 0LL);
  }
  if (kind == "mid") return len / 2;
  if (kind == "cum") return std::min(len, static_cast<long long>(i) + 1);
  return std::max(0LL,
                  std::min(len, static_cast<long long>(first) - static_cast<long long>(i) - 1));
}

void AnnotateSplit(RuleNode& node, const std::vector<std::string>& seq) {
  std::vector<std::string> heads, tails;
  const size_t first = seq.empty() ? 0 : seq[0].size();
  for (size_t i = 0; i < seq.size(); ++i) {
    const long long at = std::min<long long>(SplitLocation(node.param, seq[i], i, first),
                                             static_cast<long long>(seq[i].size()));
    heads.push_back(seq[i].substr(0, static_cast<size_t>(at)));
    tails.push_back(seq[i].substr(static_cast<size_t>(at)));
  }
  node.terms = seq;
  RuleNode& h = node.children[0];
  RuleNode& t = node.children[1];
  SplitLabels(node.param, h.role, t.role);
  AnnotateTerms(h, heads, {});
  AnnotateTerms(t, tails, {});
  node.cost = kRosterBits + kSplitKindBits + h.cost + t.cost;
  node.spare = std::min(h.spare, t.spare);
  node.words =
      h.role + Shown(h.terms) + ": " + h.words + "; " + t.role + Shown(t.terms) + ": " + t.words;
}

void AnnotateSlice(RuleNode& node, const std::vector<std::string>& seq) {
  const size_t width = static_cast<size_t>(std::stoul(node.param));
  std::vector<std::string> slices;
  std::vector<std::string> counts;
  for (const std::string& t : seq) {
    counts.push_back(std::to_string(width ? t.size() / width : 0));
    for (size_t i = 0; width && i + width <= t.size(); i += width)
      slices.push_back(t.substr(i, width));
  }
  node.terms = seq;
  RuleNode& child = node.children[0];
  child.role = "pieces in a row";
  AnnotateTerms(child, slices, {});
  // The rule for the number of pieces per term is not written down, but it was fixed too.
  node.cost = kRosterBits + IntegerBits(static_cast<long long>(width)) + kRosterBits + child.cost;
  node.spare = child.spare;
  node.words = "each term is made of " + std::to_string(width) + "-character pieces, " +
               Join(counts) + " per term; the " + child.role + Shown(child.terms) + ": " +
               child.words;
}

void AnnotateTerms(RuleNode& node, const std::vector<std::string>& seq,
                   const std::vector<std::string>& answer) {
  const std::string& t = node.tag;
  if (t == "add" || t == "mul" || t == "div" || t == "fib" || t == "der") {
    Numbers values;
    for (const std::string& term : seq) {
      long long v = 0;
      if (!ToInteger(term, v)) break;
      values.push_back(v);
    }
    AnnotateNumbers(node, values);
    node.cost += kRosterBits;  // the number rules are one of the roster's choices
    return;
  }
  if (t == "alph")
    AnnotateAlph(node, seq);
  else if (t == "adding")
    AnnotateAdding(node, seq, answer);
  else if (t == "cut")
    AnnotateCut(node, seq, answer);
  else if (t == "sym")
    AnnotateSym(node, seq, answer);
  else if (t == "srep")
    AnnotateSrep(node, seq);
  else if (t == "rep")
    AnnotateRep(node, seq);
  else if (t == "trim")
    AnnotateTrim(node, seq);
  else if (t == "split")
    AnnotateSplit(node, seq);
  else if (t == "slice")
    AnnotateSlice(node, seq);
  if (node.terms.empty()) node.terms = seq;
}

}  // namespace

bool ParseRavloRule(const std::string& text, RuleNode& root) {
  root = RuleNode();
  Parser parser(text);
  return parser.ParseAll(root);
}

void AnnotateRule(RuleNode& root, const std::vector<std::string>& terms,
                  const std::vector<std::string>& answer) {
  AnnotateTerms(root, terms, answer);
  root.spare = std::max(root.spare, 0);
}

double IntegerBits(long long value) {
  const double magnitude = value < 0 ? -static_cast<double>(value) : static_cast<double>(value);
  return 2 * std::log2(magnitude + 1) + 1;
}

nlohmann::ordered_json RuleTreeToJson(const RuleNode& node) {
  constexpr size_t kMostTerms = 40;
  nlohmann::ordered_json terms = nlohmann::ordered_json::array();
  for (size_t i = 0; i < node.terms.size() && i < kMostTerms; ++i) terms.push_back(node.terms[i]);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const RuleNode& child : node.children) children.push_back(RuleTreeToJson(child));
  return {{"tag", node.tag},     {"param", node.param}, {"role", node.role},
          {"terms", terms},      {"words", node.words}, {"cost", std::round(node.cost * 100) / 100},
          {"spare", node.spare}, {"children", children}};
}

}  // namespace nextterm
