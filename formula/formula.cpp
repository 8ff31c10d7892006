#include "formula.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <istream>
#include <optional>
#include <utility>

#include "famous.h"
#include "text.h"

namespace formula {

namespace {

// Bits to name a base family (polynomial, recurrence, classic, transformed) and a transform.
constexpr double kFamilyBits = 2;
constexpr double kTransformBits = 2;

// A rule of families 1 and 2 fitted to one sequence, with its continuation.
struct BaseRule {
  enum class Kind { kPolynomial, kRelation, kClassic } kind = Kind::kPolynomial;
  Polynomial poly;
  Relation rel;
  ClassicMatch classic;
  std::vector<Int> grown;  // the wanted terms
  bool tooLong = false;    // the continuation passed the digit bound

  // The given terms that do not check the rule: its parameters, and a relation's blind spots.
  int Params() const {
    switch (kind) {
      case Kind::kPolynomial:
        return poly.params;
      case Kind::kRelation:
        return rel.params + rel.blind;
      case Kind::kClassic:
        return classic.params;
    }
    return 0;
  }
  double Bits() const {
    switch (kind) {
      case Kind::kPolynomial:
        return kFamilyBits + poly.bits;
      case Kind::kRelation:
        return kFamilyBits + rel.bits;
      case Kind::kClassic:
        return kFamilyBits + classic.bits;
    }
    return 0;
  }
  std::string Text(const std::string& name, const std::string& var) const {
    switch (kind) {
      case Kind::kPolynomial:
        return PolynomialText(poly, name, var);
      case Kind::kRelation:
        return RelationText(rel, name, var);
      case Kind::kClassic:
        return ClassicText(classic, name, var);
    }
    return "";
  }
  // In words, what the terms of a (named name) do: "follow a recurrence of order 2 with
  // constant coefficients, from a(1) = 1, a(2) = 1".
  std::string Words(const std::vector<Int>& a, const std::string& name) const {
    switch (kind) {
      case Kind::kPolynomial:
        return "are a polynomial of degree " + std::to_string(poly.params - 1) +
               " in their position, 1 for the first given term";
      case Kind::kRelation: {
        std::string words = "follow " + RelationWords(rel) + ", from ";
        for (int i = 0; i < rel.shape.order; ++i) {
          if (i > 0) words += ", ";
          words += name + "(" + std::to_string(i + 1) + ") = " + SignedText(a[i]);
        }
        return words;
      }
      case Kind::kClassic:
        return "are " + ClassicWords(classic);
    }
    return "";
  }
};

// Fits families 1 (and 2 when classics is set) to a, the cheapest first, and continues it by
// count terms. A rule that breaks in the continuation (a fraction, a zero divisor) is passed
// over for the next. minSpare raises the spare terms every rule needs.
std::optional<BaseRule> FitBase(const std::vector<Int>& a, int64_t count, int minSpare,
                                bool classics, std::size_t maxDigits) {
  // A rule is checked on a few terms past the given ones even when fewer are wanted, so that
  // the rule found does not depend on how many terms are wanted as long as it holds.
  const int64_t checked = std::max<int64_t>(count, 3);
  auto grow = [&](BaseRule& rule) {
    rule.grown = a;
    Grow result = Grow::kDone;
    switch (rule.kind) {
      case BaseRule::Kind::kPolynomial:
        result = ExtendPolynomial(rule.poly, rule.grown, checked, maxDigits);
        break;
      case BaseRule::Kind::kRelation:
        result = ExtendRelation(rule.rel, rule.grown, checked, maxDigits);
        break;
      case BaseRule::Kind::kClassic:
        result = ExtendClassic(rule.classic, rule.grown, checked, maxDigits);
        break;
    }
    rule.grown.erase(rule.grown.begin(), rule.grown.begin() + a.size());
    if (static_cast<int64_t>(rule.grown.size()) > count) rule.grown.resize(count);
    rule.tooLong = result == Grow::kTooLong;
    return result != Grow::kBroken;
  };

  const int n = static_cast<int>(a.size());
  const double termBits = LiteralBits(a);
  auto accepted = [&](const BaseRule& rule) {
    return Accepted(rule.Params(), rule.Bits(), n - rule.Params(), termBits, minSpare);
  };
  BaseRule rule;
  std::optional<Polynomial> poly = FitPolynomial(a, minSpare);
  if (poly) {
    rule.kind = BaseRule::Kind::kPolynomial;
    rule.poly = *poly;
    if (!accepted(rule)) poly.reset();
  }
  const Sequence seq(a);
  for (const Shape& shape : Shapes()) {
    // A polynomial wins a tie: it is the simpler family.
    if (poly && shape.Params() >= poly->params) break;
    const std::optional<Relation> rel = FitRelation(seq, shape, minSpare);
    if (!rel) continue;
    rule.kind = BaseRule::Kind::kRelation;
    rule.rel = *rel;
    if (accepted(rule) && grow(rule)) return rule;
  }
  if (poly) {
    rule.kind = BaseRule::Kind::kPolynomial;
    rule.poly = *poly;
    if (grow(rule)) return rule;
  }
  if (classics) {
    const std::optional<ClassicMatch> match = MatchClassic(a);
    if (match && n - match->params >= minSpare) {
      rule.kind = BaseRule::Kind::kClassic;
      rule.classic = *match;
      if (grow(rule)) return rule;
    }
  }
  return std::nullopt;
}

// A rule for the whole puzzle.
struct Found {
  int params = 0;
  double bits = 0;
  std::string rule;
  std::string words;
  std::vector<Int> answer;
  bool tooLong = false;
};

Found FromBase(const BaseRule& base, const std::vector<Int>& a) {
  Found found;
  found.params = base.Params();
  found.bits = base.Bits();
  found.rule = base.Text("a", "n");
  found.words = "The terms " + base.Words(a, "a") + ".";
  found.answer = base.grown;
  found.tooLong = base.tooLong;
  return found;
}

// The odd-placed and the even-placed terms, each by its own rule of family 1.
std::optional<Found> FitInterleaved(const std::vector<Int>& a, int64_t count) {
  std::vector<Int> part[2];
  for (std::size_t i = 0; i < a.size(); ++i) part[i % 2].push_back(a[i]);
  // Wanted terms of each part: positions N+1 ... N+count alternate between them.
  const int64_t n = static_cast<int64_t>(a.size());
  int64_t wanted[2] = {0, 0};
  for (int64_t pos = n; pos < n + count; ++pos) ++wanted[pos % 2];
  std::optional<BaseRule> rule[2];
  for (int k = 0; k < 2; ++k) {
    rule[k] = FitBase(part[k], wanted[k], 0, false, kMaxAnswerDigits);
    if (!rule[k]) return std::nullopt;
  }
  Found found;
  found.params = rule[0]->Params() + rule[1]->Params();
  if (n - found.params < 2) return std::nullopt;
  found.bits = kFamilyBits + kTransformBits + rule[0]->Bits() + rule[1]->Bits();
  found.rule = "a(2k" + std::string(kMinus) + "1) = b(k), a(2k) = c(k); " +
               rule[0]->Text("b", "k") + "; " + rule[1]->Text("c", "k");
  found.words = "The odd-placed terms b(k) = a(2k" + std::string(kMinus) + "1) " +
                rule[0]->Words(part[0], "b") + "; the even-placed terms c(k) = a(2k) " +
                rule[1]->Words(part[1], "c") + ".";
  std::size_t next[2] = {0, 0};
  for (int64_t pos = n; pos < n + count; ++pos) {
    const int k = static_cast<int>(pos % 2);
    found.answer.push_back(rule[k]->grown[next[k]++]);
  }
  found.tooLong = rule[0]->tooLong || rule[1]->tooLong;
  return found;
}

// The differences a(n+1) − a(n), by families 1 and 2.
std::optional<Found> FitDifferences(const std::vector<Int>& a, int64_t count) {
  std::vector<Int> d;
  for (std::size_t i = 1; i < a.size(); ++i) d.push_back(a[i] - a[i - 1]);
  const std::optional<BaseRule> rule = FitBase(d, count, 2, true, kMaxAnswerDigits);
  if (!rule) return std::nullopt;
  Found found;
  found.params = rule->Params() + 1;
  found.bits = kFamilyBits + kTransformBits + rule->Bits() + ParameterBits(Rat(a[0]));
  found.rule = "a(n+1) = a(n) + d(n); " + rule->Text("d", "n");
  found.words =
      "The differences d(n) = a(n+1) " + std::string(kMinus) + " a(n) " + rule->Words(d, "d") + ".";
  Int last = a.back();
  for (const Int& step : rule->grown) {
    last += step;
    found.answer.push_back(last);
  }
  found.tooLong = rule->tooLong;
  return found;
}

// The ratios a(n+1)/a(n), when every one is an integer, by families 1 and 2.
std::optional<Found> FitRatios(const std::vector<Int>& a, int64_t count) {
  std::vector<Int> q;
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i - 1] == 0 || a[i] % a[i - 1] != 0) return std::nullopt;
    q.push_back(a[i] / a[i - 1]);
  }
  const std::optional<BaseRule> rule = FitBase(q, count, 2, true, kMaxAnswerDigits);
  if (!rule) return std::nullopt;
  Found found;
  found.params = rule->Params() + 1;
  found.bits = kFamilyBits + kTransformBits + rule->Bits() + ParameterBits(Rat(a[0]));
  found.rule = "a(n+1) = q(n)" + std::string(kDot) + "a(n); " + rule->Text("q", "n");
  found.words = "The ratios q(n) = a(n+1)/a(n) " + rule->Words(q, "q") + ".";
  Int last = a.back();
  std::size_t digits = 0;
  for (const Int& factor : rule->grown) {
    last *= factor;
    found.answer.push_back(last);
    digits += DigitCount(last) + 1;
    if (digits > kMaxAnswerDigits) {
      found.tooLong = true;
      break;
    }
  }
  found.tooLong = found.tooLong || rule->tooLong;
  return found;
}

// The partial sums a(1) + ... + a(n), by families 1 and 2.
std::optional<Found> FitPartialSums(const std::vector<Int>& a, int64_t count) {
  std::vector<Int> s;
  Int sum = 0;
  for (const Int& v : a) s.push_back(sum += v);
  const std::optional<BaseRule> rule = FitBase(s, count, 2, true, kMaxAnswerDigits);
  if (!rule) return std::nullopt;
  Found found;
  found.params = rule->Params();
  found.bits = kFamilyBits + kTransformBits + rule->Bits();
  found.rule =
      "a(n) = s(n) " + std::string(kMinus) + " s(n" + kMinus + "1); " + rule->Text("s", "n");
  found.words = "The partial sums s(n) = a(1) + ... + a(n) " + rule->Words(s, "s") + ".";
  Int last = s.back();
  for (const Int& total : rule->grown) {
    found.answer.push_back(total - last);
    last = total;
  }
  found.tooLong = rule->tooLong;
  return found;
}

std::optional<Found> Search(const std::vector<Int>& a, int64_t count) {
  if (std::optional<BaseRule> base = FitBase(a, count, 0, true, kMaxAnswerDigits)) {
    return FromBase(*base, a);
  }
  std::optional<Found> best;
  for (auto fit : {FitInterleaved, FitDifferences, FitRatios, FitPartialSums}) {
    std::optional<Found> found = fit(a, count);
    if (found && (!best || found->bits < best->bits)) best = std::move(found);
  }
  return best;
}

engine::Result Solve(const std::vector<std::string>& terms, int32_t count) {
  engine::Result result;
  result.engine = "formula";
  result.status = engine::Status::NoRule;
  result.rule.clear();
  if (terms.size() > kMaxTerms) {
    result.status = engine::Status::Refused;
    result.explanation = "more than " + std::to_string(kMaxTerms) + " given terms";
    return result;
  }
  if (count > kMaxCount) {
    result.status = engine::Status::Refused;
    result.explanation = "more than " + std::to_string(kMaxCount) + " wanted terms";
    return result;
  }
  std::vector<Int> a;
  for (const std::string& term : terms) {
    const std::size_t sign = !term.empty() && term[0] == '-' ? 1 : 0;
    if (term.size() - sign > kMaxTermDigits) {
      result.status = engine::Status::Refused;
      result.explanation = "a term of more than " + std::to_string(kMaxTermDigits) + " digits";
      return result;
    }
    Int v;
    if (!ParseInteger(term, v)) {
      result.explanation = "no formula: the term \"" + term + "\" is not an integer";
      return result;
    }
    a.push_back(v);
  }
  if (a.size() < 3) {
    result.explanation = "no formula: fewer than 3 given terms";
    return result;
  }
  const std::optional<Found> found = Search(a, count < 0 ? 0 : count);
  if (!found) {
    result.explanation = "no formula";
    return result;
  }
  if (found->tooLong) {
    result.status = engine::Status::Refused;
    result.rule = found->rule;
    result.explanation = "the answer would pass " + std::to_string(kMaxAnswerDigits) +
                         " characters (" + found->rule + ")";
    return result;
  }
  result.status = engine::Status::Rule;
  result.rule = found->rule;
  result.explanation = found->words;
  result.cost = found->bits;
  result.spare = static_cast<int>(a.size()) - found->params;
  for (const Int& v : found->answer) result.answer.push_back(v.str());
  return result;
}

}  // namespace

bool ParseInteger(const std::string& text, Int& value) {
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  const std::size_t digits = text.size() - i;
  if (digits == 0 || digits > kMaxTermDigits) return false;
  if (text[i] == '0' && (digits > 1 || i == 1)) return false;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
  }
  value = Int(text.substr(i));
  if (i == 1) value = -value;
  return true;
}

Task ReadTask(std::istream& in) {
  Task task;
  if (!(in >> task.n >> task.m)) {
    task.n = 0;
    task.m = 0;
    return task;
  }
  // Only the terms present are kept: a huge N with a short file costs nothing.
  std::string term;
  for (int32_t i = 0; i < task.n && in >> term; ++i) task.terms.push_back(term);
  return task;
}

int FormulaMain(int /*argc*/, char** /*argv*/) {
  std::error_code error;
  if (std::filesystem::is_directory("formula.luk", error)) return 1;
  std::ifstream file("formula.luk", std::ios::binary);
  if (!file) return 1;
  const Task task = ReadTask(file);
  if (file.bad()) return 1;
  file.close();
  const engine::Result result = FormulaSolve(task.terms, task.m);
  std::ofstream out("formula.kir");  // text mode: "\n" becomes the platform's line end
  if (!out) return 2;
  for (const std::string& term : result.answer) out << term << "\n";
  out.close();
  return out.fail() ? 2 : 0;
}

}  // namespace formula

engine::Result FormulaSolve(const std::vector<std::string>& terms, int32_t count) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result result = formula::Solve(terms, count);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}
