#include "formula.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

#include "algebraic.h"
#include "character_sums.h"
#include "common/bits.h"
#include "common/rational.h"
#include "convergents.h"
#include "coprime.h"
#include "core.h"
#include "cyclotomic.h"
#include "digit_maps.h"
#include "factor_removed.h"
#include "famous.h"
#include "floor_poly.h"
#include "floor_root.h"
#include "found.h"
#include "modular_forms.h"
#include "multiplicative.h"
#include "named.h"
#include "named_parts.h"
#include "necklaces.h"
#include "progressions.h"
#include "representations.h"
#include "residue_pairs.h"
#include "residue_parts.h"
#include "residues.h"
#include "root_powers.h"
#include "series.h"
#include "text.h"
#include "trees.h"
#include "triangle_form.h"
#include "triangle_recurrence.h"
#include "triangle_step.h"
#include "watch.h"

namespace formula {

namespace {

// The transforms that need every earlier term for each new one (Euler, binomial) stop here.
constexpr int64_t kMaxQuadraticCount = 2000;

std::vector<std::string> Texts(const std::vector<Int>& v) {
  std::vector<std::string> out;
  for (const Int& x : v) out.push_back(x.str());
  return out;
}

// A rule of the base families fitted to one sequence, with its continuation.
struct BaseRule {
  enum class Kind { kPolynomial, kRelation, kClassic, kCore } kind = Kind::kPolynomial;
  Polynomial poly;
  Relation rel;
  ClassicMatch classic;
  CoreMatch core;
  std::vector<Int> grown;  // the wanted terms
  bool tooLong = false;    // the continuation passed the digit bound
  // The rule holds from term skip + 1 on; the terms before it are stated one by one.
  int skip = 0;
  std::vector<Int> head;

  // The given terms that do not check the rule: its parameters, and a relation's blind spots.
  int Params() const { return skip + TailParams(); }
  double Bits() const {
    double bits = TailBits();
    if (skip > 0) {
      bits += ChoiceBits(skip);
      for (const Int& v : head) bits += ParameterBits(Rat(v));
    }
    return bits;
  }
  int TailParams() const {
    switch (kind) {
      case Kind::kPolynomial:
        return poly.params;
      case Kind::kRelation:
        return rel.params + rel.blind;
      case Kind::kClassic:
        return classic.params;
      case Kind::kCore:
        return core.params;
    }
    return 0;
  }
  double TailBits() const {
    switch (kind) {
      case Kind::kPolynomial:
        return kFamilyBits + poly.bits;
      case Kind::kRelation:
        return kFamilyBits + rel.bits;
      case Kind::kClassic:
        return kFamilyBits + classic.bits;
      case Kind::kCore:
        return kFamilyBits + core.bits;
    }
    return 0;
  }
  Family Which() const {
    switch (kind) {
      case Kind::kPolynomial:
        return Family::kPolynomial;
      case Kind::kRelation:
        return Family::kRecurrence;
      case Kind::kClassic:
        return Family::kClassic;
      case Kind::kCore:
        return Family::kCore;
    }
    return Family::kPolynomial;
  }
  // The first terms stated one by one, then the rule's sequence t: "a(1) = 5, then
  // a(n+1) = t(n); ".
  std::string Head(const std::string& name, const std::string& var) const {
    std::string text;
    for (int i = 0; i < skip; ++i) {
      text += name + "(" + std::to_string(i + 1) + ") = " + SignedText(head[i]) + ", ";
    }
    return text + "then " + name + "(" + var + "+" + std::to_string(skip) + ") = t(" + var + "); ";
  }
  std::string Text(const std::string& name, const std::string& var) const {
    if (skip > 0) return Head(name, var) + TailText("t", var);
    return TailText(name, var);
  }
  std::string TailText(const std::string& name, const std::string& var) const {
    switch (kind) {
      case Kind::kPolynomial:
        return PolynomialText(poly, name, var);
      case Kind::kRelation:
        return RelationText(rel, name, var);
      case Kind::kClassic:
        return ClassicText(classic, name, var);
      case Kind::kCore:
        return CoreText(core, name, var);
    }
    return "";
  }
  // The formula with its starting terms: "a(n) = 2·a(n−1) + 1, a(1) = 1".
  std::string Formula(const std::vector<Int>& a, const std::string& name,
                      const std::string& var) const {
    if (skip > 0) {
      const std::vector<Int> tail(a.begin() + skip, a.end());
      BaseRule inner = *this;
      inner.skip = 0;
      return Head(name, var) + inner.Formula(tail, "t", var);
    }
    std::string text = Text(name, var);
    if (kind == Kind::kRelation) {
      for (int i = 0; i < rel.shape.order; ++i) {
        text += ", " + name + "(" + std::to_string(i + 1) + ") = " + SignedText(a[i]);
      }
    }
    return text;
  }
  // What the rule is, in words: a well-known sequence's name when the terms and the
  // continuation run along one, else the family.
  std::string What(const std::vector<Int>& a) const {
    std::vector<Int> run = a;
    run.insert(run.end(), grown.begin(), grown.begin() + std::min<std::size_t>(grown.size(), 3));
    const std::string known = WellKnownName(run);
    if (!known.empty()) return known;
    if (skip > 0) {
      BaseRule inner = *this;
      inner.skip = 0;
      return inner.What(std::vector<Int>(a.begin() + skip, a.end())) + ", from term " +
             std::to_string(skip + 1) + " on";
    }
    switch (kind) {
      case Kind::kPolynomial:
        return "a polynomial of degree " + std::to_string(poly.params - 1) +
               " in the position, 1 for the first given term";
      case Kind::kRelation:
        return RelationWords(rel);
      case Kind::kClassic:
        return ClassicWords(classic);
      case Kind::kCore: {
        std::string index = "n";
        if (core.shift > 0) index += " + " + std::to_string(core.shift);
        if (core.shift < 0) index += std::string(" ") + kMinus + " " + std::to_string(-core.shift);
        return CoreWords(core) + ", at k = " + index;
      }
    }
    return "";
  }
  // The node of the rule tree for the sequence a, called name.
  engine::Rule Node(const std::vector<Int>& a, const std::string& name) const {
    engine::Rule node;
    node.family = static_cast<int>(Which());
    node.name = FamilyName(Which());
    node.params.emplace_back("formula", Formula(a, name, "n"));
    switch (kind) {
      case Kind::kPolynomial:
        node.params.emplace_back("degree", std::to_string(poly.params - 1));
        break;
      case Kind::kRelation:
        node.params.emplace_back("order", std::to_string(rel.shape.order));
        node.params.emplace_back(
            "coefficient-degree",
            std::to_string(std::max(rel.shape.leadDegree, rel.shape.coefDegree)));
        break;
      case Kind::kClassic:
        node.params.emplace_back("sequence", ClassicWords(classic));
        node.params.emplace_back("start", std::to_string(classic.start));
        break;
      case Kind::kCore:
        node.params.emplace_back("sequence", CoreName(core.entry));
        node.params.emplace_back("shift", std::to_string(core.shift));
        node.params.emplace_back("scale", core.scale.str());
        node.params.emplace_back("add", core.add.str());
        break;
    }
    if (skip > 0) node.params.emplace_back("from-term", std::to_string(skip + 1));
    node.words = Formula(a, name, "n") + ": " + What(a);
    node.cost = Bits();
    node.spare = static_cast<int>(a.size()) - Params();
    return node;
  }
};

// Continues a by the base rule into rule.grown: count terms, checked on at least three past the
// given ones. False when the rule breaks there (a fraction, a zero divisor) or the watch
// stopped it; rule.tooLong when the terms would pass maxDigits.
bool GrowBase(BaseRule& rule, const std::vector<Int>& a, int64_t count, Watch& watch,
              std::size_t maxDigits) {
  const int64_t checked = std::max<int64_t>(count, 3);
  rule.grown = a;
  Grow result = Grow::kDone;
  // Polynomials and recurrences grow in steps of a few hundred terms, so that a long
  // continuation of big numbers stops at the time limit; the classic and core sequences
  // would compute their start again at each step, and their terms are small.
  constexpr int64_t kStep = 256;
  std::size_t digits = 0;
  for (int64_t done = 0; done < checked && result == Grow::kDone; done += kStep) {
    if (done > 0 && watch.Passed()) return false;
    const std::size_t from = rule.grown.size();
    const int64_t step = std::min(kStep, checked - done);
    const std::size_t room = maxDigits - digits;
    switch (rule.kind) {
      case BaseRule::Kind::kPolynomial:
        result = ExtendPolynomial(rule.poly, rule.grown, step, room);
        break;
      case BaseRule::Kind::kRelation:
        result = ExtendRelation(rule.rel, rule.grown, step, room);
        break;
      case BaseRule::Kind::kClassic:
        result = ExtendClassic(rule.classic, rule.grown, checked, maxDigits);
        done = checked;
        break;
      case BaseRule::Kind::kCore:
        result = ExtendCore(rule.core, rule.grown, checked, maxDigits);
        done = checked;
        break;
    }
    for (std::size_t i = from; i < rule.grown.size(); ++i) {
      digits += DigitCount(rule.grown[i]) + 1;
    }
  }
  rule.grown.erase(rule.grown.begin(), rule.grown.begin() + a.size());
  if (static_cast<int64_t>(rule.grown.size()) > count) rule.grown.resize(count);
  rule.tooLong = result == Grow::kTooLong;
  return result != Grow::kBroken;
}

// Fits the base families to a, the cheapest first, and continues it by count terms: the
// polynomials and recurrences, then (when classics is set) the classics and the core
// sequences. A rule that breaks in the continuation (a fraction, a zero divisor) is passed over
// for the next. minSpare raises the spare terms every rule needs.
std::optional<BaseRule> FitBase(const std::vector<Int>& a, int64_t count, Watch& watch,
                                int minSpare, bool classics, std::size_t maxDigits) {
  // A rule is checked on a few terms past the given ones even when fewer are wanted, so that
  // the rule found does not depend on how many terms are wanted as long as it holds.
  auto grow = [&](BaseRule& rule) { return GrowBase(rule, a, count, watch, maxDigits); };

  const int n = static_cast<int>(a.size());
  const double termBits = LiteralBits(a);
  // Measured on known sequences: recurrences of order 6 fit noise with two terms to spare, so
  // they need three.
  auto accepted = [&](const BaseRule& rule) {
    const bool large = rule.kind == BaseRule::Kind::kRelation && rule.rel.shape.order >= 6;
    const int least = large ? std::max(minSpare, 3) : minSpare;
    return Accepted(rule.Params(), rule.Bits(), n - rule.Params(), termBits, least);
  };
  BaseRule rule;
  // A core sequence is checked first and wins over any costlier polynomial or recurrence: a
  // recurrence of many terms can reproduce a few steps of ⌊√n⌋ and then part from it.
  std::optional<BaseRule> core;
  if (classics) {
    if (const std::optional<CoreMatch> match = MatchCore(a, minSpare)) {
      core = BaseRule();
      core->kind = BaseRule::Kind::kCore;
      core->core = *match;
      if (!accepted(*core) || !grow(*core)) core.reset();
    }
  }
  auto cheaper = [&](const BaseRule& r) { return !core || r.Bits() < core->Bits(); };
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
    if (watch.Tick()) return std::nullopt;
    // Coefficients of degree 3 and more for the given terms themselves only: tried on every
    // transform's terms as well, they doubled the time per sequence for no right answer.
    if (shape.coefDegree >= 3 && minSpare > 0) continue;
    const std::optional<Relation> rel = FitRelation(seq, shape, minSpare);
    if (!rel) continue;
    rule.kind = BaseRule::Kind::kRelation;
    rule.rel = *rel;
    if (accepted(rule) && cheaper(rule) && grow(rule)) return rule;
  }
  if (poly) {
    rule.kind = BaseRule::Kind::kPolynomial;
    rule.poly = *poly;
    if (cheaper(rule) && grow(rule)) return rule;
  }
  if (core) return core;
  if (std::optional<Relation> rel = FitQuasiPeriodic(a, minSpare)) {
    rule.kind = BaseRule::Kind::kRelation;
    rule.rel = *rel;
    if (accepted(rule) && grow(rule)) return rule;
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

// FitBase on a, or else on a without its first terms (up to maxSkip of them, each stated one
// by one), with at least minSpare terms to spare. A run of zeros after the skipped terms (a
// finite sequence) may be as short as four.
std::optional<BaseRule> FitBaseFrom(const std::vector<Int>& a, int64_t count, Watch& watch,
                                    int minSpare, int maxSkip, int minSkip = 0) {
  const int n = static_cast<int>(a.size());
  for (int skip = minSkip; skip <= maxSkip && (skip == 0 || n - skip >= 5); ++skip) {
    const std::vector<Int> tail(a.begin() + skip, a.end());
    std::optional<BaseRule> rule =
        FitBase(tail, count, watch, std::max(minSpare, skip > 0 ? 2 : 0), true, kMaxAnswerDigits);
    if (!rule) continue;
    // A core sequence far along (μ(n + 30)²) after stated terms is one choice too many.
    if (skip > 0 && rule->kind == BaseRule::Kind::kCore && rule->core.shift > 3) continue;
    rule->skip = skip;
    rule->head.assign(a.begin(), a.begin() + skip);
    return rule;
  }
  return std::nullopt;
}

// The child rule of a transform: its base family from the start; for the Euler and binomial
// transforms (loose) also a polynomial or recurrence after up to two terms, or zeros after
// finitely many (a product of finitely many factors). Measured on known sequences, the other
// transforms fit noise that way, and so do core sequences far along.
std::optional<BaseRule> FitChild(const std::vector<Int>& b, int64_t count, Watch& watch,
                                 bool loose = false) {
  auto near = [](const std::optional<BaseRule>& rule) {
    return rule && (rule->kind != BaseRule::Kind::kCore || rule->core.shift <= 3);
  };
  std::optional<BaseRule> rule = FitBaseFrom(b, count, watch, 2, 0);
  if (near(rule) || !loose) return near(rule) ? rule : std::nullopt;
  // Finitely many factors first: a run of zeros says so more simply than any recurrence.
  const int n = static_cast<int>(b.size());
  int last = n - 1;
  while (last >= 0 && b[last] == 0) --last;
  if (last >= 2 && n - 1 - last >= 4) return FitBaseFrom(b, count, watch, 2, last + 1, last + 1);
  for (int skip = 1; skip <= 2; ++skip) {
    rule = FitBaseFrom(b, count, watch, 3, skip, skip);
    if (rule && rule->kind != BaseRule::Kind::kCore) return rule;
  }
  return std::nullopt;
}

Found FromBase(const BaseRule& base, const std::vector<Int>& a) {
  Found found;
  found.params = base.Params();
  found.bits = base.Bits();
  found.rule = base.Text("a", "n");
  found.tree = base.Node(a, "a");
  found.words = found.tree.words + ".";
  found.tree.words = found.words;
  for (const Int& v : base.grown) found.answer.emplace_back(v);
  found.tooLong = base.tooLong;
  return found;
}

// The root of a transform's tree, over one child rule on the derived sequence d.
Found FromTransform(Family family, const BaseRule& child, const std::vector<Int>& d,
                    const std::string& childName, const std::string& partName, int params,
                    double bits, const std::string& rule, const std::string& words) {
  Found found;
  found.params = params;
  found.bits = bits;
  found.rule = rule;
  found.words = words;
  found.tree.family = static_cast<int>(family);
  found.tree.name = FamilyName(family);
  found.tree.params.emplace_back("formula", rule);
  found.tree.words = words;
  found.tree.cost = bits;
  engine::Rule node = child.Node(d, childName);
  node.part.name = partName;
  node.part.terms = Texts(d);
  found.tree.children.push_back(std::move(node));
  found.tooLong = child.tooLong;
  return found;
}

// "partial sums of the prime numbers" when d is well known, else "" .
std::string Known(const BaseRule& rule, const std::vector<Int>& d) {
  std::vector<Int> run = d;
  run.insert(run.end(), rule.grown.begin(),
             rule.grown.begin() + std::min<std::size_t>(rule.grown.size(), 3));
  return WellKnownName(run);
}

// The odd-placed and the even-placed terms, each by its own polynomial or recurrence.
std::optional<Found> FitInterleaved(const std::vector<Int>& a, int64_t count, Watch& watch) {
  std::vector<Int> part[2];
  for (std::size_t i = 0; i < a.size(); ++i) part[i % 2].push_back(a[i]);
  // Wanted terms of each part: positions N+1 ... N+count alternate between them.
  const int64_t n = static_cast<int64_t>(a.size());
  int64_t wanted[2] = {0, 0};
  for (int64_t pos = n; pos < n + count; ++pos) ++wanted[pos % 2];
  std::optional<BaseRule> rule[2];
  for (int k = 0; k < 2; ++k) {
    rule[k] = FitBase(part[k], wanted[k], watch, 0, false, kMaxAnswerDigits);
    if (!rule[k]) return std::nullopt;
  }
  const int params = rule[0]->Params() + rule[1]->Params();
  if (n - params < 2) return std::nullopt;
  const std::string text = "a(2k" + std::string(kMinus) + "1) = b(k), a(2k) = c(k); " +
                           rule[0]->Text("b", "k") + "; " + rule[1]->Text("c", "k");
  const std::string words =
      "the odd-placed terms b(k) = a(2k" + std::string(kMinus) +
      "1) and the even-placed terms c(k) = a(2k) apart: " + rule[0]->Node(part[0], "b").words +
      "; " + rule[1]->Node(part[1], "c").words + ".";
  Found found = FromTransform(Family::kInterleaved, *rule[0], part[0], "b", "odd-placed", params,
                              kFamilyBits + kTransformBits + rule[0]->Bits() + rule[1]->Bits(),
                              text, "The terms take turns: " + words);
  engine::Rule second = rule[1]->Node(part[1], "c");
  second.part.name = "even-placed";
  second.part.firstTerm = 1;
  second.part.termStep = 2;
  second.part.terms = Texts(part[1]);
  found.tree.children[0].part.termStep = 2;
  found.tree.children.push_back(std::move(second));
  std::size_t next[2] = {0, 0};
  for (int64_t pos = n; pos < n + count; ++pos) {
    const int k = static_cast<int>(pos % 2);
    found.answer.emplace_back(rule[k]->grown[next[k]++]);
  }
  found.tooLong = rule[0]->tooLong || rule[1]->tooLong;
  return found;
}

// The differences a(n+1) − a(n), by the base families.
std::optional<Found> FitDifferences(const std::vector<Int>& a, int64_t count, Watch& watch) {
  std::vector<Int> d;
  for (std::size_t i = 1; i < a.size(); ++i) d.push_back(a[i] - a[i - 1]);
  const std::optional<BaseRule> rule = FitChild(d, count, watch);
  if (!rule) return std::nullopt;
  const std::string known = Known(*rule, d);
  const std::string text = "a(n+1) = a(n) + d(n); " + rule->Text("d", "n");
  const std::string words = (known.empty() ? "" : "Partial sums of " + known + ": ") +
                            "a(n+1) = a(n) + d(n), a(1) = " + SignedText(a[0]) + ", where " +
                            rule->Node(d, "d").words + ".";
  Found found = FromTransform(
      Family::kDifferences, *rule, d, "d", "differences", rule->Params() + 1,
      kFamilyBits + kTransformBits + rule->Bits() + ParameterBits(Rat(a[0])), text, words);
  Int last = a.back();
  for (const Int& step : rule->grown) {
    last += step;
    found.answer.emplace_back(last);
  }
  return found;
}

// The ratios a(n+1)/a(n), when every one is an integer, by the base families.
std::optional<Found> FitRatios(const std::vector<Int>& a, int64_t count, Watch& watch) {
  std::vector<Int> q;
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i - 1] == 0 || a[i] % a[i - 1] != 0) return std::nullopt;
    q.push_back(a[i] / a[i - 1]);
  }
  const std::optional<BaseRule> rule = FitChild(q, count, watch);
  if (!rule) return std::nullopt;
  const std::string known = Known(*rule, q);
  const std::string text = "a(n+1) = q(n)" + std::string(kDot) + "a(n); " + rule->Text("q", "n");
  const std::string words = (known.empty() ? "" : "Partial products of " + known + ": ") +
                            "a(n+1) = q(n)" + kDot + "a(n), a(1) = " + SignedText(a[0]) +
                            ", where " + rule->Node(q, "q").words + ".";
  Found found = FromTransform(
      Family::kRatios, *rule, q, "q", "ratios", rule->Params() + 1,
      kFamilyBits + kTransformBits + rule->Bits() + ParameterBits(Rat(a[0])), text, words);
  Int last = a.back();
  std::size_t digits = 0;
  for (const Int& factor : rule->grown) {
    last *= factor;
    found.answer.emplace_back(last);
    digits += DigitCount(last) + 1;
    if (digits > kMaxAnswerDigits) {
      found.tooLong = true;
      break;
    }
  }
  found.tooLong = found.tooLong || rule->tooLong;
  return found;
}

// a(n) = q(n)·a(n−1) + a(n−2), the convergents of a continued fraction with partial
// quotients q, when every q(n) is an integer, q by the base families (periodic for √d).
std::optional<Found> FitConvergents(const std::vector<Int>& a, int64_t count, Watch& watch) {
  // Measured on known sequences: ten quotients let a core sequence fit them by chance.
  if (a.size() < 12) return std::nullopt;
  std::vector<Int> q;
  for (std::size_t i = 2; i < a.size(); ++i) {
    if (a[i - 1] == 0 || (a[i] - a[i - 2]) % a[i - 1] != 0) return std::nullopt;
    q.push_back((a[i] - a[i - 2]) / a[i - 1]);
  }
  const std::optional<BaseRule> rule = FitChild(q, count, watch);
  if (!rule) return std::nullopt;
  const std::string times = kDot;
  const std::string text =
      "a(n) = q(n)" + times + "a(n" + kMinus + "1) + a(n" + kMinus + "2); " + rule->Text("q", "n");
  const std::string words = "The convergents of a continued fraction: a(n) = q(n)" + times + "a(n" +
                            kMinus + "1) + a(n" + kMinus + "2), a(1) = " + SignedText(a[0]) +
                            ", a(2) = " + SignedText(a[1]) + ", where the partial quotients " +
                            rule->Node(q, "q").words + ".";
  Found found =
      FromTransform(Family::kConvergents, *rule, q, "q", "partial quotients", rule->Params() + 2,
                    kFamilyBits + kTransformBits + rule->Bits() + ParameterBits(Rat(a[0])) +
                        ParameterBits(Rat(a[1])),
                    text, words);
  Int before = a[a.size() - 2], last = a.back();
  std::size_t digits = 0;
  for (const Int& factor : rule->grown) {
    Int next = factor * last + before;
    before = last;
    last = next;
    found.answer.emplace_back(last);
    digits += DigitCount(last) + 1;
    if (digits > kMaxAnswerDigits) {
      found.tooLong = true;
      break;
    }
  }
  found.tooLong = found.tooLong || rule->tooLong;
  return found;
}

// The partial sums a(1) + ... + a(n), by the base families.
std::optional<Found> FitPartialSums(const std::vector<Int>& a, int64_t count, Watch& watch) {
  std::vector<Int> s;
  Int sum = 0;
  for (const Int& v : a) s.push_back(sum += v);
  const std::optional<BaseRule> rule = FitChild(s, count, watch);
  if (!rule) return std::nullopt;
  const std::string known = Known(*rule, s);
  const std::string text =
      "a(n) = s(n) " + std::string(kMinus) + " s(n" + kMinus + "1); " + rule->Text("s", "n");
  const std::string words = (known.empty() ? "" : "Differences of " + known + ": ") +
                            "a(n) = s(n) " + kMinus + " s(n" + kMinus +
                            "1), where the partial sums " + rule->Node(s, "s").words + ".";
  Found found = FromTransform(Family::kPartialSums, *rule, s, "s", "partial sums", rule->Params(),
                              kFamilyBits + kTransformBits + rule->Bits(), text, words);
  Int last = s.back();
  for (const Int& total : rule->grown) {
    found.answer.emplace_back(total - last);
    last = total;
  }
  return found;
}

// a(n) = Σ b(d) over the divisors d of n: b by Möbius inversion, then the base families.
std::optional<Found> FitDivisorSums(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int64_t n = static_cast<int64_t>(a.size());
  if (count > kMaxQuadraticCount) return std::nullopt;
  std::vector<Int> b(n, Int(0));
  for (int64_t m = 1; m <= n; ++m) {
    for (int64_t d = 1; d <= m; ++d) {
      if (m % d == 0) b[m - 1] += Moebius(m / d) * a[d - 1];
    }
  }
  // A sequence that is its own Möbius inverse from the start says nothing new.
  if (b == a) return std::nullopt;
  const std::optional<BaseRule> rule = FitChild(b, count, watch);
  if (!rule) return std::nullopt;
  // Divisor sums of a polynomial of degree 0 or 1 or 2 have names.
  const std::string text = "a(n) = " + std::string("Σ_{d|n} b(d); ") + rule->Text("b", "n");
  const std::string words =
      "a(n) = Σ b(d) over the divisors d of n, where " + rule->Node(b, "b").words + ".";
  Found found = FromTransform(Family::kDivisorSums, *rule, b, "b", "Möbius inverse", rule->Params(),
                              kFamilyBits + kTransformBits + rule->Bits(), text, words);
  std::vector<Int> all = b;
  all.insert(all.end(), rule->grown.begin(), rule->grown.end());
  for (int64_t m = n + 1; m <= n + static_cast<int64_t>(rule->grown.size()); ++m) {
    Int v = 0;
    for (int64_t d = 1; d * d <= m; ++d) {
      if (m % d != 0) continue;
      v += all[d - 1];
      if (d * d != m) v += all[m / d - 1];
    }
    found.answer.emplace_back(v);
  }
  return found;
}

// a(n) = Σ μ(n/d)·b(d) over the divisors d of n, where the divisor sums b(n) = Σ a(d) follow
// the base families: a is the Möbius transform of b.
std::optional<Found> FitMoebius(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int64_t n = static_cast<int64_t>(a.size());
  if (count > kMaxQuadraticCount) return std::nullopt;
  std::vector<Int> b(n, Int(0));
  for (int64_t m = 1; m <= n; ++m) {
    for (int64_t d = 1; d <= m; ++d) {
      if (m % d == 0) b[m - 1] += a[d - 1];
    }
  }
  const std::optional<BaseRule> rule = FitChild(b, count, watch);
  if (!rule) return std::nullopt;
  const std::string text =
      "a(n) = Σ_{d|n} μ(n/d)" + std::string(kDot) + "b(d); " + rule->Text("b", "n");
  const std::string words = "a(n) = Σ μ(n/d)" + std::string(kDot) +
                            "b(d) over the divisors d of n, where the divisor sums " +
                            rule->Node(b, "b").words + ".";
  Found found = FromTransform(Family::kMoebius, *rule, b, "b", "divisor sums", rule->Params(),
                              kFamilyBits + kTransformBits + rule->Bits(), text, words);
  std::vector<Int> all = b;
  all.insert(all.end(), rule->grown.begin(), rule->grown.end());
  for (int64_t m = n + 1; m <= n + static_cast<int64_t>(rule->grown.size()); ++m) {
    Int v = 0;
    for (int64_t d = 1; d <= m; ++d) {
      if (m % d == 0) v += Moebius(m / d) * all[d - 1];
    }
    found.answer.emplace_back(v);
  }
  return found;
}

// b(1), b(2), ... from a(1), a(2), ...: 1 + Σ b(n)x^n = Π (1 − x^k)^(−a(k)).
std::vector<Int> EulerOf(const std::vector<Int>& a) {
  const int64_t n = static_cast<int64_t>(a.size());
  std::vector<Int> c(n + 1, Int(0));  // c(m) = Σ_{d|m} d·a(d)
  for (int64_t m = 1; m <= n; ++m) {
    for (int64_t d = 1; d <= m; ++d) {
      if (m % d == 0) c[m] += d * a[d - 1];
    }
  }
  std::vector<Int> b{1};  // with b(0) = 1: m·b(m) = Σ_{k=1..m} c(k)·b(m−k)
  for (int64_t m = 1; m <= n; ++m) {
    Int v = 0;
    for (int64_t k = 1; k <= m; ++k) v += c[k] * b[m - k];
    b.push_back(v / m);
  }
  b.erase(b.begin());
  return b;
}

// a is the inverse Euler transform of b: 1 + Σ b(n)x^n = Π (1 − x^k)^(−a(k)), where b follows
// the base families.
std::optional<Found> FitInverseEuler(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int64_t n = static_cast<int64_t>(a.size());
  if (count > kMaxQuadraticCount || n < 8) return std::nullopt;
  // Terms that grow fast make b's terms huge: leave those to the families fitted to a.
  for (const Int& v : a) {
    if (abs(v) > 1000000) return std::nullopt;
  }
  const std::vector<Int> b = EulerOf(a);
  const std::optional<BaseRule> rule = FitChild(b, count, watch);
  // Measured on known sequences: three spare terms of b let sparse long recurrences through.
  if (!rule || n - rule->Params() < 4) return std::nullopt;
  const std::string text = "1 + Σ b(n)x^n = Π_k (1 " + std::string(kMinus) + " x^k)^(" + kMinus +
                           "a(k)); " + rule->Text("b", "n");
  const std::string words = "The inverse Euler transform of b: 1 + Σ b(n)x^n = Π (1 " +
                            std::string(kMinus) + " x^k)^(" + kMinus + "a(k)), where " +
                            rule->Node(b, "b").words + ".";
  Found found =
      FromTransform(Family::kInverseEuler, *rule, b, "b", "Euler transform", rule->Params(),
                    kFamilyBits + kTransformBits + rule->Bits(), text, words);
  // Each further b(m) fixes a(m), which adds a(m) to b(m) and nothing below it:
  // m·b(m) = Σ_{k=1..m} c(k)·b(m−k) with c(k) = Σ_{d|k} d·a(d).
  std::vector<Int> all = a, bb{1};
  bb.insert(bb.end(), b.begin(), b.end());
  std::vector<Int> c{0};
  for (int64_t m = 1; m <= n; ++m) {
    Int v = 0;
    for (int64_t d = 1; d <= m; ++d) {
      if (m % d == 0) v += d * all[d - 1];
    }
    c.push_back(v);
  }
  for (const Int& target : rule->grown) {
    const int64_t m = static_cast<int64_t>(all.size()) + 1;
    Int lower = 0;  // c(m) without the term m·a(m)
    for (int64_t d = 1; d < m; ++d) {
      if (m % d == 0) lower += d * all[d - 1];
    }
    Int sum = lower;  // m·b(m) with a(m) = 0
    for (int64_t k = 1; k < m; ++k) sum += c[k] * bb[m - k];
    const Int next = target - sum / m;
    all.push_back(next);
    c.push_back(lower + m * next);
    bb.push_back(target);
    found.answer.emplace_back(next);
  }
  return found;
}

// The generating function of a is the square root of b's: b(m) = Σ a(i)·a(m−i) over i = 0
// to m, counting from 0, where b follows the base families.
std::optional<Found> FitSquareRoot(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int64_t n = static_cast<int64_t>(a.size());
  if (count > kMaxQuadraticCount || n < 8 || a[0] == 0) return std::nullopt;
  std::vector<Int> b(n, Int(0));
  for (int64_t m = 0; m < n; ++m) {
    for (int64_t i = 0; i <= m; ++i) b[m] += a[i] * a[m - i];
  }
  const std::optional<BaseRule> rule = FitChild(b, count, watch);
  if (!rule) return std::nullopt;
  const std::string text = "(Σ a(n)x^n)² = Σ b(n)x^n; " + rule->Text("b", "n");
  const std::string words = "The generating function squared: (Σ a(n)x^n)² = Σ b(n)x^n, " +
                            std::string("where ") + rule->Node(b, "b").words + ".";
  Found found =
      FromTransform(Family::kSquareRoot, *rule, b, "b", "self-convolution", rule->Params(),
                    kFamilyBits + kTransformBits + rule->Bits(), text, words);
  // b(m) = 2·a(0)·a(m) + the products of terms before a(m).
  std::vector<Int> all = a;
  std::size_t digits = 0;
  for (const Int& target : rule->grown) {
    const int64_t m = static_cast<int64_t>(all.size());
    Int inner = 0;
    for (int64_t i = 1; i < m; ++i) inner += all[i] * all[m - i];
    const Int rest = target - inner;
    if (rest % (2 * all[0]) != 0) return std::nullopt;
    all.push_back(rest / (2 * all[0]));
    found.answer.emplace_back(all.back());
    digits += DigitCount(all.back()) + 1;
    if (digits > kMaxAnswerDigits) {
      found.tooLong = true;
      break;
    }
  }
  return found;
}

// The well-known sequences whose generating functions a convolution may have as a factor: none
// of them has a rational generating function, so no recurrence states the product already.
enum class Factor { kSigma, kTau, kPhi, kPartitions, kPartitionsFrom1 };
constexpr Factor kFactors[] = {Factor::kSigma, Factor::kTau, Factor::kPhi, Factor::kPartitions,
                               Factor::kPartitionsFrom1};

// The factor's first count values: σ(k), d(k) and φ(k) for k from 1, p(k) from 0 or from 1.
std::vector<Int> FactorValues(Factor f, int64_t count) {
  if (f == Factor::kPartitions) return PartitionNumbersTo(count);
  if (f == Factor::kPartitionsFrom1) {
    const std::vector<Int> p = PartitionNumbersTo(count + 1);
    return std::vector<Int>(p.begin() + 1, p.end());
  }
  int64_t (*value)(int64_t) =
      f == Factor::kSigma ? DivisorSum : (f == Factor::kTau ? DivisorCount : Totient);
  std::vector<Int> out;
  for (int64_t k = 1; k <= count; ++k) out.emplace_back(value(k));
  return out;
}

const char* FactorText(Factor f) {
  switch (f) {
    case Factor::kSigma:
      return "σ(k+1)";
    case Factor::kTau:
      return "d(k+1)";
    case Factor::kPhi:
      return "φ(k+1)";
    case Factor::kPartitions:
      return "p(k)";
    case Factor::kPartitionsFrom1:
      return "p(k+1)";
  }
  return "";
}

const char* FactorWords(Factor f) {
  switch (f) {
    case Factor::kSigma:
      return "the divisor sums σ(k)";
    case Factor::kTau:
      return "the divisor counts d(k)";
    case Factor::kPhi:
      return "Euler's totients φ(k)";
    case Factor::kPartitions:
      return "the partition numbers p(0), p(1), ...";
    case Factor::kPartitionsFrom1:
      return "the partition numbers p(1), p(2), ...";
  }
  return "";
}

// a is the convolution of a well-known sequence f with b, after up to two zeros:
// Σ a(n)x^n = x^z·F(x)·B(x), F(x) = Σ f(k)x^k, where b follows the base families. b comes from
// dividing the power series by F, whose first value is 1.
std::optional<Found> FitConvolutionWith(const std::vector<Int>& a, int64_t count, Watch& watch,
                                        Factor f, int zeros) {
  const auto n = static_cast<int64_t>(a.size()) - zeros;
  const std::vector<Int> fv = FactorValues(f, n + count);
  std::vector<Int> b;
  for (int64_t m = 0; m < n; ++m) {
    Int v = a[zeros + m];
    for (int64_t i = 1; i <= m; ++i) v -= fv[i] * b[m - i];
    b.push_back(v);
  }
  // b equal to a says nothing new; b all zeros after its first is f itself, a core sequence.
  if (std::equal(b.begin(), b.end(), a.begin() + zeros)) return std::nullopt;
  if (std::all_of(b.begin() + 1, b.end(), [](const Int& v) { return v == 0; })) {
    return std::nullopt;
  }
  const std::optional<BaseRule> rule = FitChild(b, count, watch);
  // Measured on known sequences, a long recurrence for b fits chance quotients.
  if (!rule || (rule->kind == BaseRule::Kind::kRelation && rule->rel.shape.order > 3)) {
    return std::nullopt;
  }
  const std::string head =
      zeros == 0 ? "" : (zeros == 1 ? "x·" : "x^" + std::to_string(zeros) + "·");
  const std::string text =
      "Σ a(n)x^n = " + head + "(Σ " + FactorText(f) + "·x^k)·(Σ b(n)x^n); " + rule->Text("b", "n");
  const std::string words =
      "The convolution of " + std::string(FactorWords(f)) + " with b" +
      (zeros == 0 ? "" : ", after " + std::to_string(zeros) + (zeros == 1 ? " zero" : " zeros")) +
      ": Σ a(n)x^n = " + head + "F(x)·B(x), where " + rule->Node(b, "b").words + ".";
  const double bits = kFamilyBits + kTransformBits + ChoiceBits(static_cast<int>(f)) +
                      ChoiceBits(zeros) + rule->Bits();
  Found found = FromTransform(Family::kConvolution, *rule, b, "b", "convolution factor",
                              rule->Params() + zeros, bits, text, words);
  std::vector<Int> all = b;
  all.insert(all.end(), rule->grown.begin(), rule->grown.end());
  // The product's terms are a little longer than b's, which kept to the digit bound alone.
  std::size_t digits = 0;
  for (int64_t m = n; m < static_cast<int64_t>(all.size()); ++m) {
    if (watch.Tick()) return std::nullopt;
    Int v = 0;
    for (int64_t i = 0; i <= m; ++i) v += fv[i] * all[m - i];
    digits += DigitCount(v) + 1;
    if (digits > kMaxAnswerDigits) {
      found.tooLong = true;
      break;
    }
    found.answer.emplace_back(v);
  }
  return found;
}

// The cheapest convolution with one of the factors above.
std::optional<Found> FitConvolution(const std::vector<Int>& a, int64_t count, Watch& watch) {
  if (count > kMaxQuadraticCount || a.size() < 10) return std::nullopt;
  std::optional<Found> best;
  int zeros = 0;
  while (zeros < 2 && a[zeros] == 0) ++zeros;
  if (a[zeros] == 0) return std::nullopt;
  for (Factor f : kFactors) {
    std::optional<Found> found = FitConvolutionWith(a, count, watch, f, zeros);
    if (watch.Stopped()) return std::nullopt;
    if (found && (!best || found->bits < best->bits)) best = std::move(found);
  }
  return best;
}

// a(0) = 1 and a is the Euler transform of b: Σ a(n)x^n = Π (1 − x^k)^(−b(k)).
// True when the Euler transform's b is finitely many values, then zeros, and those values take
// no fewer bits than the terms a(1), a(2), ... they stand for: the product of finitely many
// factors then restates terms that are themselves finitely many, then zeros (1 − x^9 for
// 1, 0, ..., 0, −1, 0, ...), and says nothing the terms written out do not. Such a rule only
// copies the terms, and is flagged so: its zeros are no evidence for other rules' answers.
bool FiniteProductRestates(const BaseRule& rule, const std::vector<Int>& b,
                           const std::vector<Int>& a) {
  if (rule.skip == 0) return false;
  // b(k) stands for a(k); past the listed values both must be zeros.
  for (std::size_t i = static_cast<std::size_t>(rule.skip); i < b.size(); ++i) {
    if (b[i] != 0 || a[i + 1] != 0) return false;
  }
  double listed = 0, written = 0;
  for (int i = 0; i < rule.skip; ++i) {
    listed += ParameterBits(Rat(b[i]));
    written += ParameterBits(Rat(a[i + 1]));
  }
  return listed >= written;
}

// The Euler transform's rule with the terms named `name` and the texts led by head, the terms
// before the transform's own stated ("a(1) = 2, then "); FitEuler's with none and "a".
std::optional<Found> FitEulerNamed(const std::vector<Int>& a, int64_t count, Watch& watch,
                                   const std::string& head, const std::string& name) {
  const int64_t n = static_cast<int64_t>(a.size());
  if (a[0] != 1 || count > kMaxQuadraticCount || n < 8) return std::nullopt;
  const std::optional<std::vector<Int>> exponents = EulerExponents(a);
  if (!exponents) return std::nullopt;
  const std::vector<Int>& b = *exponents;
  const std::optional<BaseRule> rule = FitChild(b, count, watch, true);
  if (!rule) return std::nullopt;
  const std::string sum = "Σ " + name + "(n)x^n = ";
  const std::string text =
      head + sum + "Π_k (1 " + kMinus + " x^k)^(" + kMinus + "b(k)); " + rule->Text("b", "k");
  const std::string words = "The Euler transform of b: " + head + sum + "Π (1 " + kMinus +
                            " x^k)^(" + kMinus + "b(k)), " + name + "(0) = 1, where " +
                            rule->Node(b, "b").words + ".";
  Found found = FromTransform(Family::kEuler, *rule, b, "b", "Euler inverse", rule->Params(),
                              kFamilyBits + kTransformBits + rule->Bits(), text, words);
  if (FiniteProductRestates(*rule, b, a)) found.flags |= engine::kOnlyCopies;
  std::vector<Int> all_b = b;  // b(1), b(2), ...
  all_b.insert(all_b.end(), rule->grown.begin(), rule->grown.end());
  std::vector<Int> all_a = a;
  std::vector<Int> c = LogDerivative(a);  // c(m) = Σ_{d|m} d·b(d)
  std::size_t digits = 0;
  for (int64_t m = n; m < n + static_cast<int64_t>(rule->grown.size()); ++m) {
    // Each term takes every earlier one: 2000 terms of many digits take a while.
    if (watch.Tick()) return std::nullopt;
    Int cm = 0;
    for (int64_t d = 1; d <= m; ++d) {
      if (m % d == 0) cm += d * all_b[d - 1];
    }
    c.push_back(cm);
    Int v = 0;
    for (int64_t k = 1; k <= m; ++k) v += c[k] * all_a[m - k];
    all_a.push_back(v / m);
    found.answer.emplace_back(all_a.back());
    digits += DigitCount(all_a.back()) + 1;
    if (digits > kMaxAnswerDigits) {
      found.tooLong = true;
      break;
    }
  }
  return found;
}

std::optional<Found> FitEuler(const std::vector<Int>& a, int64_t count, Watch& watch) {
  return FitEulerNamed(a, count, watch, "", "a");
}

// The Euler transform with a(0) = 1 not among the given terms, which start at a(1).
std::optional<Found> FitEulerFromOne(const std::vector<Int>& a, int64_t count, Watch& watch) {
  if (a[0] == 1) return std::nullopt;  // FitEuler's business
  std::vector<Int> whole{1};
  whole.insert(whole.end(), a.begin(), a.end());
  std::optional<Found> found = FitEuler(whole, count, watch);
  if (!found) return std::nullopt;
  found->words += " The given terms start at a(1).";
  found->tree.words = found->words;
  found->tree.params.emplace_back("from-term", "2");
  return found;
}

// Whether a child rule holds only from a later term on, its first values stated.
bool StatesFirstValues(const engine::Rule& child) {
  return std::any_of(child.params.begin(), child.params.end(),
                     [](const auto& param) { return param.first == "from-term"; });
}

// The Euler transform from a later given term on, which is its a(0) = 1: the one or two terms
// before it stated one by one.
std::optional<Found> FitEulerLater(const std::vector<Int>& a, int64_t count, Watch& watch) {
  std::optional<Found> best;
  for (int skip = 1; skip <= 2 && static_cast<int>(a.size()) >= skip + 10; ++skip) {
    if (a[skip] != 1) continue;
    std::string head;
    double bits = ChoiceBits(skip);
    for (int i = 0; i < skip; ++i) {
      head += "a(" + std::to_string(i + 1) + ") = " + SignedText(a[i]) + ", ";
      bits += ParameterBits(Rat(a[i]));
    }
    std::optional<Found> found = FitEulerNamed(std::vector<Int>(a.begin() + skip, a.end()), count,
                                               watch, head + "then ", "t");
    // Measured on known sequences: b(k) after stated terms needs three spare terms, as for the
    // weigh transform, and a core sequence there fits by chance; so does a b(k) whose own first
    // values are stated (it got the next term and then the rest wrong).
    if (!found || static_cast<int>(a.size()) - skip - 1 - found->params < 3 ||
        found->tree.children[0].family == static_cast<int>(Family::kCore) ||
        StatesFirstValues(found->tree.children[0])) {
      continue;
    }
    found->words += " Here t(n) = a(n+" + std::to_string(skip + 1) + "), n from 0.";
    found->tree.words = found->words;
    found->tree.params.emplace_back("from-term", std::to_string(skip + 1));
    found->params += skip;
    found->bits += bits;
    found->tree.cost = found->bits;
    if (!best || found->bits < best->bits) best = std::move(found);
  }
  return best;
}

// The necklaces over c: a(n) = (1/n)·Σ_{d|n} φ(n/d)·c(d), c(d) = k^d for k colours; from = 1
// when the first given term is a(0) = 1, the empty necklace. c by the base families.
std::optional<Found> FitNecklace(const std::vector<Int>& a, int from, int64_t count, Watch& watch) {
  const std::vector<Int> t(a.begin() + from, a.end());
  const int64_t n = static_cast<int64_t>(t.size());
  const std::vector<Int> c = NecklaceInverse(t);
  const std::optional<BaseRule> rule = FitChild(c, count, watch);
  // Measured on known sequences: as for the inverse Euler transform, four spare terms.
  if (!rule || n - rule->Params() < 4) return std::nullopt;
  std::vector<Int> all = c;
  all.insert(all.end(), rule->grown.begin(), rule->grown.end());
  std::vector<Rat> answer;
  std::size_t digits = 0;
  for (int64_t m = n + 1; m <= n + static_cast<int64_t>(rule->grown.size()); ++m) {
    const std::optional<Int> v = NecklaceAt(all, m);
    if (!v) return std::nullopt;
    answer.emplace_back(*v);
    digits += DigitCount(*v) + 1;
    if (digits > kMaxAnswerDigits) break;
  }
  const std::string first = from == 1 ? "a(0) = 1, " : "";
  const std::string sum = "a(n) = (1/n)" + std::string(kDot) + "Σ_{d|n} φ(n/d)" + kDot + "c(d)";
  const std::string text = first + sum + "; " + rule->Text("c", "n");
  const std::string words = "Necklaces over c: " + first + sum + ", where " +
                            rule->Node(c, "c").words +
                            (from == 1 ? ". The given terms start at a(0)." : ".");
  Found found =
      FromTransform(Family::kNecklace, *rule, c, "c", "necklace inverse", rule->Params() + from,
                    kFamilyBits + kTransformBits + from + rule->Bits(), text, words);
  found.answer = std::move(answer);
  found.tooLong = found.tooLong || digits > kMaxAnswerDigits;
  return found;
}

std::optional<Found> FitNecklaces(const std::vector<Int>& a, int64_t count, Watch& watch) {
  if (count > kMaxQuadraticCount || a.size() < 9) return std::nullopt;
  // Counts of necklaces are positive. Measured on known sequences, the transform wins nothing
  // else, and each fit costs time on every sequence.
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i] <= 0) return std::nullopt;
  }
  std::optional<Found> best = a[0] > 0 ? FitNecklace(a, 0, count, watch) : std::nullopt;
  if (a[0] != 1) return best;
  std::optional<Found> empty = FitNecklace(a, 1, count, watch);
  if (empty && (!best || empty->bits < best->bits)) best = std::move(empty);
  return best;
}

// 1 + Σ a(n)x^n = Π_k (1 + x^k)^b(k), the partitions into distinct parts with b(k) kinds of
// part k: b by the base families, loose as for the Euler transform. a(0) = 1 is the first
// given term, or else not given.
std::optional<Found> FitWeigh(const std::vector<Int>& a, int64_t count, Watch& watch) {
  if (count > kMaxQuadraticCount || a.size() < 8) return std::nullopt;
  const bool given = a[0] == 1;
  std::vector<Int> t;
  if (!given) t.push_back(1);
  t.insert(t.end(), a.begin(), a.end());
  const std::optional<std::vector<Int>> b = WeighInverse(t);
  if (!b) return std::nullopt;
  const std::optional<BaseRule> rule = FitChild(*b, count, watch, true);
  // Measured on known sequences: the kinds b(k) are mostly 0 and 1, and eleven of them let a
  // core sequence fit them by chance; two spare kinds let long recurrences through.
  if (!rule || (rule->kind == BaseRule::Kind::kCore && b->size() < 12) ||
      static_cast<int>(b->size()) - rule->Params() < 3) {
    return std::nullopt;
  }
  const std::string text = "Σ a(n)x^n = Π_k (1 + x^k)^b(k); " + rule->Text("b", "k");
  const std::string words = "Partitions into distinct parts, b(k) kinds of part k: Σ a(n)x^n = " +
                            std::string("Π (1 + x^k)^b(k), a(0) = 1, where ") +
                            rule->Node(*b, "b").words +
                            (given ? "." : ". The given terms start at a(1).");
  Found found = FromTransform(Family::kWeigh, *rule, *b, "b", "weigh inverse", rule->Params(),
                              kFamilyBits + kTransformBits + 1 + rule->Bits(), text, words);
  if (FiniteProductRestates(*rule, *b, t)) found.flags |= engine::kOnlyCopies;
  std::vector<Int> all = *b;
  all.insert(all.end(), rule->grown.begin(), rule->grown.end());
  const std::vector<Int> grown = WeighOf(all);
  std::size_t digits = 0;
  for (std::size_t m = t.size(); m < grown.size(); ++m) {
    found.answer.emplace_back(grown[m]);
    digits += DigitCount(grown[m]) + 1;
    if (digits > kMaxAnswerDigits) {
      found.tooLong = true;
      break;
    }
  }
  return found;
}

// a(n) = Σ_k C(n, k)·b(k) from n = 0: b by the inverse binomial transform.
std::optional<Found> FitBinomial(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int64_t n = static_cast<int64_t>(a.size());
  if (count > kMaxQuadraticCount || n < 6) return std::nullopt;
  std::vector<Int> b;
  for (int64_t m = 0; m < n; ++m) {
    Int v = 0, choose = 1;
    for (int64_t k = 0; k <= m; ++k) {
      v += ((m - k) % 2 ? -choose : choose) * a[k];
      choose = choose * (m - k) / (k + 1);
    }
    b.push_back(v);
  }
  const std::optional<BaseRule> rule = FitChild(b, count, watch, true);
  if (!rule) return std::nullopt;
  const std::string text = "a(n) = Σ_k C(n" + std::string(kMinus) + "1, k" + kMinus + "1)" + kDot +
                           "b(k); " + rule->Text("b", "k");
  const std::string words = "The binomial transform of b: a(n) = Σ C(n" + std::string(kMinus) +
                            "1, k" + kMinus + "1)" + kDot + "b(k) over k = 1 to n, where " +
                            rule->Node(b, "b").words + ".";
  Found found = FromTransform(Family::kBinomial, *rule, b, "b", "inverse binomial", rule->Params(),
                              kFamilyBits + kTransformBits + rule->Bits(), text, words);
  std::vector<Int> all = b;
  all.insert(all.end(), rule->grown.begin(), rule->grown.end());
  std::size_t digits = 0;
  for (int64_t m = n; m < n + static_cast<int64_t>(rule->grown.size()); ++m) {
    Int v = 0, choose = 1;
    for (int64_t k = 0; k <= m; ++k) {
      v += choose * all[k];
      choose = choose * (m - k) / (k + 1);
    }
    found.answer.emplace_back(v);
    digits += DigitCount(v) + 1;
    if (digits > kMaxAnswerDigits) {
      found.tooLong = true;
      break;
    }
  }
  return found;
}

// The row and column of term i (from 0) of a triangle read by rows: row r holds r + 1 terms.
std::pair<int64_t, int64_t> Cell(int64_t i) {
  int64_t r = static_cast<int64_t>((std::sqrt(8.0 * static_cast<double>(i) + 1) - 1) / 2);
  while (r * (r + 1) / 2 > i) --r;
  while ((r + 1) * (r + 2) / 2 <= i) ++r;
  return {r, i - r * (r + 1) / 2};
}

// The terms as a triangle T(n, k), 0 <= k <= n, read by rows, T a polynomial of degree 1 or 2
// in n and k, with four terms to spare. settled is set when such a polynomial fits the given
// terms but leaves the integers after them: no other triangle is tried then.
std::optional<Found> FitPolynomialTriangle(const std::vector<Int>& a, int64_t count,
                                           bool& settled) {
  const int64_t n = static_cast<int64_t>(a.size());
  const std::string tn = "T(n, k)";
  for (int degree = 1; degree <= 2; ++degree) {
    const int unknowns = degree == 1 ? 3 : 6;
    if (n - unknowns < 4) break;
    auto monomials = [&](int64_t r, int64_t k) {
      std::vector<Rat> v{Rat(1), Rat(r), Rat(k)};
      if (degree == 2) {
        v.emplace_back(r * r);
        v.emplace_back(r * k);
        v.emplace_back(k * k);
      }
      return v;
    };
    std::vector<std::vector<Rat>> m;
    for (int64_t i = 0; i < n; ++i) {
      const auto [r, k] = Cell(i);
      std::vector<Rat> row = monomials(r, k);
      row.emplace_back(a[i]);
      m.push_back(std::move(row));
    }
    const std::optional<std::vector<Rat>> x = SolveExactly(m, unknowns);
    if (!x) continue;
    // A triangle that does not depend on where a term sits in its row is a plainer rule's.
    if ((*x)[2] == 0 && (degree == 1 || ((*x)[4] == 0 && (*x)[5] == 0))) continue;
    Found found;
    found.params = unknowns;
    found.bits = kFamilyBits + kTransformBits + ChoiceBits(degree);
    for (const Rat& c : *x) found.bits += ParameterBits(c);
    Int scale = 1;
    for (const Rat& c : *x) scale = boost::multiprecision::lcm(scale, denominator(c));
    const char* names[] = {"",
                           "n",
                           "k",
                           "n^2",
                           "n"
                           "\xC2\xB7"
                           "k",
                           "k^2"};
    std::vector<Term> terms;
    for (int j = unknowns - 1; j >= 0; --j) {
      const Int c = numerator(Rat((*x)[j] * scale));
      if (c == 0) continue;
      Term t;
      t.negative = c < 0;
      const Int size = abs(c);
      t.text = j == 0 ? size.str() : (size == 1 ? "" : size.str()) + names[j];
      terms.push_back(t);
    }
    std::string text = JoinTerms(terms, true);
    if (scale != 1) text = (terms.size() == 1 ? text : "(" + text + ")") + "/" + scale.str();
    found.rule = tn + " = " + text + ", 0 " + "\xE2\x89\xA4" + " k " + "\xE2\x89\xA4" + " n";
    for (int64_t i = n; i < n + count; ++i) {
      const auto [r, k] = Cell(i);
      Rat v = 0;
      const std::vector<Rat> mono = monomials(r, k);
      for (int j = 0; j < unknowns; ++j) v += (*x)[j] * mono[j];
      if (denominator(v) != 1) {
        settled = true;
        return std::nullopt;
      }
      found.answer.push_back(v);
    }
    found.words =
        "A triangle read by rows, row n from 0 holding T(n, 0) to T(n, n): " + found.rule +
        ", a polynomial of degree " + std::to_string(degree) + ".";
    found.tree.family = static_cast<int>(Family::kTriangle);
    found.tree.name = FamilyName(Family::kTriangle);
    found.tree.params.emplace_back("formula", found.rule);
    found.tree.params.emplace_back("degree", std::to_string(degree));
    found.tree.words = found.words;
    return found;
  }
  return std::nullopt;
}

// The terms as a triangle read by rows, as Pascal's: the complete rows' edges T(n, 0) and
// T(n, n) by the base families and the inside by a step from the rows above
// (triangle_step.h), such as T(n, k) = α·T(n−1, k−1) + β·T(n−1, k). Four terms to spare.
std::optional<Found> FitPascalTriangle(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int64_t n = static_cast<int64_t>(a.size());
  int64_t rows = 0;
  while ((rows + 1) * (rows + 2) / 2 <= n) ++rows;
  if (rows < 5) return std::nullopt;
  auto at = [&](int64_t r, int64_t k) -> const Int& { return a[r * (r + 1) / 2 + k]; };
  std::vector<Int> left, right;
  for (int64_t r = 0; r < rows; ++r) left.push_back(at(r, 0));
  for (int64_t r = 1; r < rows; ++r) right.push_back(at(r, r));
  int64_t wantedRows = rows;
  while (wantedRows * (wantedRows + 1) / 2 < n + count) ++wantedRows;
  const std::optional<BaseRule> leftRule =
      FitBase(left, wantedRows - rows, watch, 1, false, kMaxAnswerDigits);
  const std::optional<BaseRule> rightRule =
      FitBase(right, wantedRows - rows, watch, 1, false, kMaxAnswerDigits);
  if (!leftRule || !rightRule) return std::nullopt;
  const std::optional<TriangleStep> step = FitTriangleStep(a, 3);
  if (!step) return std::nullopt;
  // Grow the triangle row by row.
  std::vector<Int> all = a;
  all.resize(static_cast<std::size_t>(rows * (rows + 1) / 2));
  for (int64_t r = rows; r < wantedRows; ++r) {
    for (int64_t k = 0; k <= r; ++k) {
      if (k == 0) {
        all.push_back(leftRule->grown[r - rows]);
      } else if (k == r) {
        all.push_back(rightRule->grown[r - rows]);
      } else {
        all.push_back(TriangleStepAt(*step, all, r, k));
      }
    }
  }
  for (int64_t i = 0; i < n; ++i) {
    if (all[i] != a[i]) return std::nullopt;  // the partial last row
  }
  Found found;
  found.params = leftRule->Params() + rightRule->Params() + step->Unknowns();
  if (n - found.params < 4) return std::nullopt;
  found.bits = kFamilyBits + kTransformBits + leftRule->Bits() + rightRule->Bits() + step->Bits();
  const std::string inside = TriangleStepText(*step);
  found.rule = inside + "; " + leftRule->Text("L", "n") + "; " + rightRule->Text("R", "n");
  found.words = "A triangle read by rows, row n from 0 holding T(n, 0) to T(n, n): " + inside +
                " inside, the left edge L(n) = T(n" + kMinus + "1, 0) where " +
                leftRule->Node(left, "L").words + ", the right edge R(n) = T(n, n) where " +
                rightRule->Node(right, "R").words + ".";
  for (int64_t i = n; i < n + count; ++i) found.answer.emplace_back(all[i]);
  found.tree.family = static_cast<int>(Family::kTriangle);
  found.tree.name = FamilyName(Family::kTriangle);
  found.tree.params.emplace_back("formula", found.rule);
  found.tree.words = found.words;
  for (int side = 0; side < 2; ++side) {
    engine::Rule child =
        (side == 0 ? leftRule : rightRule)->Node(side == 0 ? left : right, side == 0 ? "L" : "R");
    child.part.name = side == 0 ? "left edge" : "right edge";
    child.part.terms = Texts(side == 0 ? left : right);
    found.tree.children.push_back(std::move(child));
  }
  return found;
}

// The terms as a triangle T(n, k), 0 <= k <= n, read by rows: a polynomial in n and k, or
// Pascal-like. Ten terms at least.
std::optional<Found> FitTriangle(const std::vector<Int>& a, int64_t count, Watch& watch) {
  if (a.size() < 10) return std::nullopt;
  bool settled = false;
  std::optional<Found> found = FitPolynomialTriangle(a, count, settled);
  if (found || settled) return found;
  return FitPascalTriangle(a, count, watch);
}

// A 2-regular sequence from a(o), o = 0 or 1: a(2n) = x·a(n) + y·n + z and
// a(2n+1) = u·a(n) + v·a(n+1) + w, each fitted to the given terms with three to spare.
std::optional<Found> FitTwoRegular(const std::vector<Int>& a, int64_t count, Watch& /*watch*/) {
  const int64_t n = static_cast<int64_t>(a.size());
  if (n < 12) return std::nullopt;
  for (int64_t o = 0; o <= 1; ++o) {
    auto value = [&](int64_t i) { return Rat(a[i - o]); };
    std::vector<Rat> x[2];
    bool fits = true;
    for (int e = 0; e < 2 && fits; ++e) {
      std::vector<std::vector<Rat>> m;
      for (int64_t k = o; 2 * k + e < o + n; ++k) {
        if (k + 1 >= 2 * k + e) continue;  // only earlier terms
        if (e == 0) {
          m.push_back({value(k), Rat(k), Rat(1), value(2 * k)});
        } else {
          m.push_back({value(k), value(k + 1), Rat(1), value(2 * k + 1)});
        }
      }
      if (static_cast<int>(m.size()) < 3 + 3) {
        fits = false;
        break;
      }
      const std::optional<std::vector<Rat>> sol = SolveExactly(m, 3);
      if (!sol) fits = false;
      if (sol) x[e] = *sol;
    }
    if (!fits) continue;
    Found found;
    found.params = 6 + 2;
    found.bits = kFamilyBits + kTransformBits;
    for (int e = 0; e < 2; ++e) {
      for (const Rat& c : x[e]) found.bits += ParameterBits(c);
    }
    std::vector<Rat> all;
    for (const Int& v : a) all.emplace_back(v);
    for (int64_t i = o + n; i < o + n + count; ++i) {
      const int64_t k = i / 2;
      Rat v;
      if (i % 2 == 0) {
        v = x[0][0] * all[k - o] + x[0][1] * Rat(k) + x[0][2];
      } else {
        v = x[1][0] * all[k - o] + x[1][1] * all[k + 1 - o] + x[1][2];
      }
      if (denominator(v) != 1) return std::nullopt;
      all.push_back(v);
    }
    auto linear = [&](const std::vector<std::pair<Rat, std::string>>& parts) {
      std::vector<Term> terms;
      for (const auto& [c, what] : parts) {
        if (c == 0) continue;
        Term t;
        t.negative = c < 0;
        const Rat size = abs(c);
        const std::string number = FormatRational(size, engine::NumberForm::Fraction);
        t.text = what.empty() ? number : (size == 1 ? "" : number + kDot) + what;
        terms.push_back(t);
      }
      return JoinTerms(terms, true);
    };
    found.rule = "a(2n) = " + linear({{x[0][0], "a(n)"}, {x[0][1], "n"}, {x[0][2], ""}}) +
                 ", a(2n+1) = " + linear({{x[1][0], "a(n)"}, {x[1][1], "a(n+1)"}, {x[1][2], ""}}) +
                 ", a(" + std::to_string(o) + ") = " + SignedText(a[0]);
    found.words = found.rule + ": each term from the terms at half its index (a 2-regular " +
                  "sequence), the first given term being a(" + std::to_string(o) + ").";
    found.answer.assign(all.begin() + n, all.end());
    found.tree.family = static_cast<int>(Family::kTwoRegular);
    found.tree.name = FamilyName(Family::kTwoRegular);
    found.tree.params.emplace_back("formula", found.rule);
    found.tree.params.emplace_back("offset", std::to_string(o));
    found.tree.words = found.words;
    return found;
  }
  return std::nullopt;
}

// a(n) = (c·a(n−1) + d) mod m for a modulus m above every term, up to 10000: the powers of c
// modulo m and linear congruential sequences. c and d follow from three terms and m; the rest
// check them.
std::optional<Found> FitModular(const std::vector<Int>& a, int64_t count, Watch& watch) {
  constexpr int64_t kMaxModulus = 10000;
  const int64_t n = static_cast<int64_t>(a.size());
  if (n < 8) return std::nullopt;
  std::vector<int64_t> v;
  for (const Int& x : a) {
    if (x < 0 || x >= kMaxModulus) return std::nullopt;
    v.push_back(x.convert_to<int64_t>());
  }
  const int64_t top = *std::max_element(v.begin(), v.end());
  auto inverse = [](int64_t x, int64_t m) -> int64_t {
    int64_t g = m, r = x % m, s0 = 0, s1 = 1;
    while (r != 0) {
      const int64_t q = g / r;
      std::tie(g, r) = std::make_pair(r, g - q * r);
      std::tie(s0, s1) = std::make_pair(s1, s0 - q * s1);
    }
    return g == 1 ? ((s0 % m) + m) % m : -1;
  };
  // With steps x(i) = a(i) − a(i−1), x(i+1) = c·x(i) mod m, so m divides every
  // x(i+1)·x(1) − x(2)·x(i): only the divisors of their gcd (when not 0) are tried.
  int64_t steps = 0;
  for (int64_t i = 2; i + 1 < n; ++i) {
    const int64_t e = (v[i + 1] - v[i]) * (v[1] - v[0]) - (v[2] - v[1]) * (v[i] - v[i - 1]);
    steps = std::gcd(steps, e < 0 ? -e : e);
  }
  for (int64_t m = top + 1; m <= kMaxModulus; ++m) {
    if (watch.Tick()) return std::nullopt;
    if (steps != 0 && steps % m != 0) continue;
    // a2 − a1 = c·(a1 − a0) mod m: every solution c when a1 − a0 shares a factor with m.
    const int64_t step = ((v[1] - v[0]) % m + m) % m;
    const int64_t rest = ((v[2] - v[1]) % m + m) % m;
    const int64_t g = std::gcd(step, m);
    if (step == 0 || rest % g != 0) continue;
    const int64_t inv = inverse(step / g, m / g);
    int64_t c = 0, d = 0;
    bool all = false;
    for (int64_t j = 0; j < g && !all; ++j) {
      c = (rest / g) * inv % (m / g) + j * (m / g);
      d = ((v[1] - c * v[0]) % m + m) % m;
      if (c <= 1) continue;  // a step or a constant: a plainer rule's
      all = true;
      for (int64_t i = 1; i < n && all; ++i) all = v[i] == (c * v[i - 1] + d) % m;
    }
    if (!all) continue;
    Found found;
    found.params = 4;
    found.bits = kFamilyBits + kTransformBits + engine::IntegerBits(m) + engine::IntegerBits(c) +
                 engine::IntegerBits(d) + ParameterBits(Rat(a[0]));
    found.rule = "a(n) = (" + std::to_string(c) + kDot + "a(n" + kMinus + "1)" +
                 (d ? " + " + std::to_string(d) : std::string()) + ") mod " + std::to_string(m) +
                 ", a(1) = " + std::to_string(v[0]);
    if (d == 0) {
      found.rule = "a(n) = " + std::to_string(c) + kDot + "a(n" + kMinus + "1) mod " +
                   std::to_string(m) + ", a(1) = " + std::to_string(v[0]);
    }
    found.words = found.rule + ": each term " +
                  (d == 0 ? "the one before times " + std::to_string(c)
                          : "from the one before by a linear step") +
                  ", modulo " + std::to_string(m) + ".";
    int64_t last = v.back();
    for (int64_t k = 0; k < count; ++k) {
      last = (c * last + d) % m;
      found.answer.emplace_back(last);
    }
    found.tree.family = static_cast<int>(Family::kModular);
    found.tree.name = FamilyName(Family::kModular);
    found.tree.params = {{"formula", found.rule},
                         {"modulus", std::to_string(m)},
                         {"factor", std::to_string(c)},
                         {"add", std::to_string(d)}};
    found.tree.words = found.words;
    return found;
  }
  return std::nullopt;
}

// The decimal digits of 1/q after the point, for q up to 10000, from the first digit (or the
// second or third): ten digits or more leave no room for chance.
std::optional<Found> FitReciprocalDigits(const std::vector<Int>& a, int64_t count, Watch& watch) {
  constexpr int64_t kMaxDenominator = 10000;
  constexpr int64_t kMaxStart = 2;
  const int64_t n = static_cast<int64_t>(a.size());
  if (n < 10) return std::nullopt;
  std::vector<int> v;
  for (const Int& x : a) {
    if (x < 0 || x > 9) return std::nullopt;
    v.push_back(x.convert_to<int>());
  }
  for (int64_t q = 2; q <= kMaxDenominator; ++q) {
    if (watch.Tick()) return std::nullopt;
    int64_t rest = 1;
    std::vector<int> digits;
    for (int64_t i = 0; i < n + kMaxStart; ++i) {
      rest *= 10;
      digits.push_back(static_cast<int>(rest / q));
      rest %= q;
    }
    for (int64_t start = 0; start <= kMaxStart; ++start) {
      if (!std::equal(v.begin(), v.end(), digits.begin() + start)) continue;
      Found found;
      found.params = 1;
      found.bits =
          kFamilyBits + kTransformBits + engine::IntegerBits(q) + engine::IntegerBits(start);
      found.rule = "a(n) = " + std::string("\xE2\x8C\x8A") + "10^(n" +
                   (start ? "+" + std::to_string(start) : std::string()) + ")/" +
                   std::to_string(q) + "\xE2\x8C\x8B mod 10";
      found.words = found.rule + ": the decimal digits of 1/" + std::to_string(q) +
                    (start ? ", from digit " + std::to_string(start + 1) : std::string()) + ".";
      // Go on dividing from where the given digits end.
      rest = 1;
      for (int64_t i = 0; i < n + start; ++i) rest = rest * 10 % q;
      for (int64_t k = 0; k < count; ++k) {
        rest *= 10;
        found.answer.emplace_back(rest / q);
        rest %= q;
      }
      found.tree.family = static_cast<int>(Family::kReciprocal);
      found.tree.name = FamilyName(Family::kReciprocal);
      found.tree.params = {{"formula", found.rule},
                           {"denominator", std::to_string(q)},
                           {"start", std::to_string(start)}};
      found.tree.words = found.words;
      return found;
    }
  }
  return std::nullopt;
}

// A numerator over factors (1 − x^k) (cyclotomic.h).
std::optional<Found> FitCyclotomic(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const std::optional<CyclotomicMatch> match = MatchCyclotomic(a, watch);
  if (!match) return std::nullopt;
  std::vector<Int> grown = a;
  const Grow grow = ExtendCyclotomic(*match, grown, std::max<int64_t>(count, 3), kMaxAnswerDigits);
  Found found;
  found.params = match->params;
  found.bits = match->bits;
  found.rule = CyclotomicText(*match);
  found.tree = CyclotomicNode(*match, static_cast<int>(a.size()));
  found.words = found.tree.words;
  for (std::size_t i = a.size();
       i < grown.size() && found.answer.size() < static_cast<std::size_t>(count); ++i) {
    found.answer.emplace_back(grown[i]);
  }
  found.tooLong = grow == Grow::kTooLong;
  return found;
}

// a(0) = 1 and a counts sequences of parts that b counts: Σ a(n)x^n = 1/(1 − Σ b(k)x^k) over
// k >= 1, counting from 0, where b follows the base families (the compositions into parts
// from a set, b its characteristic function).
std::optional<Found> FitInvert(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int64_t n = static_cast<int64_t>(a.size());
  if (a[0] != 1 || count > kMaxQuadraticCount || n < 8) return std::nullopt;
  std::vector<Int> b;  // b(1), b(2), ...: a(m) = Σ b(k)·a(m − k) over k = 1 .. m
  for (int64_t m = 1; m < n; ++m) {
    Int v = a[m];
    for (int64_t k = 1; k < m; ++k) v -= b[k - 1] * a[m - k];
    b.push_back(v);
  }
  // Measured on known sequences: with few terms given, two spare terms fit noise here, and so
  // do core sequences scaled or moved (−d(n + 2) + 3).
  const std::optional<BaseRule> rule = FitBaseFrom(b, count, watch, 3, 0);
  if (!rule) return std::nullopt;
  if (rule->kind == BaseRule::Kind::kCore) {
    const CoreMatch& m = rule->core;
    if (m.shift > 3 || m.scale != 1 || m.slope != 0 || m.add != 0) return std::nullopt;
  }
  const std::string text =
      "Σ a(n)x^n = 1/(1 " + std::string(kMinus) + " Σ b(n)x^n); " + rule->Text("b", "n");
  const std::string words = "The terms count sequences of parts: Σ a(n)x^n = 1/(1 " +
                            std::string(kMinus) + " Σ b(n)x^n), counting from 0, where " +
                            rule->Node(b, "b").words + ".";
  Found found = FromTransform(Family::kInvert, *rule, b, "b", "parts", rule->Params() + 1,
                              kFamilyBits + kTransformBits + rule->Bits(), text, words);
  std::vector<Int> all = a;
  std::vector<Int> parts = b;
  std::size_t digits = 0;
  for (const Int& next : rule->grown) {
    if (watch.Tick()) return std::nullopt;
    parts.push_back(next);
    const int64_t m = static_cast<int64_t>(all.size());
    Int v = 0;
    for (int64_t k = 1; k <= m; ++k) v += parts[k - 1] * all[m - k];
    all.push_back(v);
    found.answer.emplace_back(v);
    digits += DigitCount(v) + 1;
    if (digits > kMaxAnswerDigits) {
      found.tooLong = true;
      break;
    }
  }
  return found;
}

// The families of the integer search, in the order tried: after the base families and the
// base families from a later term, each transform and the plainer families apart.
using FamilyFit = std::optional<Found> (*)(const std::vector<Int>&, int64_t, Watch&);
const std::vector<FamilyFit>& TransformFamilies() {
  static const std::vector<FamilyFit> fits = {
      FitInterleaved,   FitDifferences,      FitRatios,          FitPartialSums,
      FitDivisorSums,   FitMoebius,          FitEuler,           FitInverseEuler,
      FitEulerFromOne,  FitBinomial,         FitTriangle,        FitTwoRegular,
      FitModular,       FitReciprocalDigits, FitSquareRoot,      FitPowerResidues,
      FitConvergents,   FitRootConvergents,  FitDigitMaps,       FitCoprime,
      FitCharacterSums, FitRootExpansion,    FitCyclotomic,      FitMultiplicative,
      FitResidueParts,  FitFloorRoot,        FitFactorRemoved,   FitTriangleRecurrence,
      FitRootPowers,    FitConvolution,      FitResiduePairs,    FitTriangleForm,
      FitNamedParts,    FitFloorPoly,        FitEtaQuotient,     FitEisenstein,
      FitAlgebraic,     FitInvert,           FitRepresentations, FitProgressions,
      FitTrees,         FitNecklaces,        FitWeigh,           FitEulerLater,
  };
  return fits;
}

// Families the integer search tries in all: the base families, from a later term, the rest.
int IntegerFamilies() { return 2 + static_cast<int>(TransformFamilies().size()); }

// The rule for integer terms, or none; none as well when the watch stopped the search.
std::optional<Found> Search(const std::vector<Int>& a, int64_t count, Watch& watch) {
  // A rule found while the watch stopped the search may lose to one not tried: none is kept.
  if (watch.Passed()) return std::nullopt;
  std::optional<BaseRule> base = FitBase(a, count, watch, 0, true, kMaxAnswerDigits);
  if (watch.Stopped()) return std::nullopt;
  if (base) return FromBase(*base, a);
  watch.FamilyDone();
  std::optional<Found> best;
  // The base families from a later term on, the earlier ones stated as they are.
  // Measured on known sequences, two spare terms are too few there.
  if (watch.Passed()) return std::nullopt;
  base = FitBaseFrom(a, count, watch, 3, 3, 1);
  if (watch.Stopped()) return std::nullopt;
  if (base) best = FromBase(*base, a);
  watch.FamilyDone();
  for (FamilyFit fit : TransformFamilies()) {
    if (watch.Passed()) return std::nullopt;
    std::optional<Found> found = fit(a, count, watch);
    if (watch.Stopped()) return std::nullopt;
    if (found && (!best || found->bits < best->bits)) best = std::move(found);
    watch.FamilyDone();
  }
  return best;
}

// Rational terms r = b/scale with integer b: the polynomials and recurrences of b, whose values
// may leave the integers, then the numerators and denominators apart.
Grow ExtendRelationRational(const Relation& rel, std::vector<Rat>& a, int64_t count) {
  const int order = rel.shape.order;
  for (int64_t k = 0; k < count; ++k) {
    const int64_t pos = static_cast<int64_t>(a.size()) + 1;
    Rat num = Rat(PolyAt(rel.q, pos));
    for (int i = 1; i <= order; ++i) num += Rat(PolyAt(rel.p[i], pos)) * a[pos - 1 - i];
    const Int den = PolyAt(rel.p[0], pos);
    if (den == 0) return Grow::kBroken;
    a.push_back(num / Rat(den));
  }
  return Grow::kDone;
}

// Families the search for fractions tries: scaled to integers, numerators and denominators.
constexpr int kRationalFamilies = 2;

// The root of a rule on fractions: its family, the common denominator scale, and the words
// after the formula; the answer cut to the count wanted.
Found FinishRational(Found found, Family family, const std::string& what, const Int& scale, int n,
                     int64_t count) {
  found.tree.family = static_cast<int>(family);
  found.tree.name = FamilyName(family);
  found.tree.params.emplace_back("formula", found.rule);
  found.tree.params.emplace_back("denominator", scale.str());
  found.tree.cost = found.bits;
  found.tree.spare = n - found.params;
  found.words = found.rule + ": " + what + ".";
  found.tree.words = found.words;
  found.answer.resize(std::min<std::size_t>(found.answer.size(), count));
  return found;
}

// The relation rel of b = scale·r stated for r itself: every coefficient but the added
// polynomial's times scale, then without a common factor; grown holds r continued.
Found ScaledRelation(const Relation& rel, const std::vector<Rat>& r, const Int& scale,
                     const std::vector<Rat>& grown, double bits) {
  Relation own = rel;
  Int common = 0;
  for (auto& p : own.p) {
    for (Int& v : p) common = boost::multiprecision::gcd(common, v *= scale);
  }
  for (const Int& v : own.q) common = boost::multiprecision::gcd(common, v);
  for (auto& p : own.p) {
    for (Int& v : p) v /= common;
  }
  for (Int& v : own.q) v /= common;
  Found found;
  found.params = rel.params + rel.blind;
  found.bits = bits;
  found.rule = RelationText(own, "a", "n");
  for (int i = 0; i < rel.shape.order; ++i) {
    found.rule += ", a(" + std::to_string(i + 1) +
                  ") = " + FormatRational(r[i], engine::NumberForm::Fraction);
  }
  found.answer.assign(grown.begin() + r.size(), grown.end());
  return found;
}

// Fractions r = b/scale with integer b: the polynomials and recurrences of b, whose values may
// leave the integers.
std::optional<Found> FitScaled(const std::vector<Rat>& r, int64_t count, Watch& watch) {
  Int scale = 1;
  for (const Rat& v : r) scale = boost::multiprecision::lcm(scale, denominator(v));
  std::vector<Int> b;
  for (const Rat& v : r) b.push_back(numerator(Rat(v * scale)));
  const int n = static_cast<int>(r.size());
  const double termBits = LiteralBits(b);
  const double scaleBits = ParameterBits(Rat(scale));
  const int64_t checked = std::max<int64_t>(count, 3);
  std::optional<Polynomial> poly = FitPolynomial(b, 0);
  if (poly && !Accepted(poly->params, kFamilyBits + poly->bits + scaleBits, n - poly->params,
                        termBits, 0)) {
    poly.reset();
  }
  const Sequence seq(b);
  for (const Shape& shape : Shapes()) {
    if (poly && shape.Params() >= poly->params) break;
    if (watch.Tick()) return std::nullopt;
    std::optional<Relation> rel = FitRelation(seq, shape, 0);
    const double bits = rel ? kFamilyBits + rel->bits + scaleBits : 0;
    if (!rel ||
        !Accepted(rel->params + rel->blind, bits, n - rel->params - rel->blind, termBits, 0)) {
      continue;
    }
    std::vector<Rat> grown = r;
    if (ExtendRelationRational(*rel, grown, checked) != Grow::kDone) continue;
    return FinishRational(ScaledRelation(*rel, r, scale, grown, bits), Family::kScaled,
                          RelationWords(*rel), scale, n, count);
  }
  if (!poly) return std::nullopt;
  Polynomial own = *poly;
  for (Rat& c : own.coeffs) c /= Rat(scale);
  Found found;
  found.params = poly->params;
  found.bits = kFamilyBits + poly->bits + scaleBits;
  found.rule = PolynomialText(own, "a", "n");
  for (int64_t k = 1; k <= checked; ++k) {
    Rat v = 0;
    for (std::size_t j = own.coeffs.size(); j-- > 0;) v = v * (n + k) + own.coeffs[j];
    found.answer.push_back(v);
  }
  return FinishRational(found, Family::kScaled,
                        "a polynomial of degree " + std::to_string(poly->params - 1) +
                            " in the position, 1 for the first given term",
                        scale, n, count);
}

// Fractions by their numerators and denominators apart, each by the base families.
std::optional<Found> FitQuotient(const std::vector<Rat>& r, int64_t count, Watch& watch) {
  std::vector<Int> part[2];
  for (const Rat& v : r) {
    part[0].push_back(numerator(v));
    part[1].push_back(denominator(v));
  }
  std::optional<BaseRule> rule[2];
  for (int k = 0; k < 2; ++k) {
    rule[k] = FitBase(part[k], count, watch, 0, true, kMaxAnswerDigits);
    if (!rule[k] || watch.Stopped()) return std::nullopt;
  }
  Found found;
  found.params = std::max(rule[0]->Params(), rule[1]->Params());
  found.bits = kFamilyBits + kTransformBits + rule[0]->Bits() + rule[1]->Bits();
  found.rule = "a(n) = x(n)/y(n); " + rule[0]->Text("x", "n") + "; " + rule[1]->Text("y", "n");
  for (std::size_t i = 0; i < rule[0]->grown.size() && i < rule[1]->grown.size(); ++i) {
    if (rule[1]->grown[i] == 0) return std::nullopt;
    found.answer.emplace_back(rule[0]->grown[i], rule[1]->grown[i]);
  }
  found.tooLong = rule[0]->tooLong || rule[1]->tooLong;
  Int scale = 1;
  for (const Rat& v : r) scale = boost::multiprecision::lcm(scale, denominator(v));
  Found done = FinishRational(found, Family::kQuotient,
                              "the numerators " + rule[0]->Node(part[0], "x").words +
                                  "; the denominators " + rule[1]->Node(part[1], "y").words,
                              scale, static_cast<int>(r.size()), count);
  for (int k = 0; k < 2; ++k) {
    engine::Rule child = rule[k]->Node(part[k], k == 0 ? "x" : "y");
    child.part.name = k == 0 ? "numerators" : "denominators";
    child.part.terms = Texts(part[k]);
    done.tree.children.push_back(std::move(child));
  }
  return done;
}

// The rule for terms that are not all integers, or none; none as well when the watch stopped
// the search.
std::optional<Found> SearchRational(const std::vector<Rat>& r, int64_t count, Watch& watch) {
  if (watch.Passed()) return std::nullopt;
  std::optional<Found> found = FitScaled(r, count, watch);
  if (found || watch.Stopped()) return found;
  watch.FamilyDone();
  if (watch.Passed()) return std::nullopt;
  return FitQuotient(r, count, watch);
}

engine::Result Solve(const std::vector<std::string>& terms, int32_t count,
                     const engine::Deadline& deadline) {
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
  std::vector<Rat> r;
  std::vector<engine::NumberForm> forms;
  for (const std::string& term : terms) {
    const std::size_t sign = !term.empty() && term[0] == '-' ? 1 : 0;
    if (term.size() - sign > kMaxTermDigits) {
      result.status = engine::Status::Refused;
      result.explanation = "a term of more than " + std::to_string(kMaxTermDigits) + " digits";
      return result;
    }
    Int v;
    Rat q;
    engine::NumberForm form = engine::NumberForm::Integer;
    if (ParseInteger(term, v)) {
      q = v;
    } else if (!engine::ParseRational(term, q, &form, kMaxTermDigits) ||
               form == engine::NumberForm::Integer) {
      // An integer in another spelling ("007", "-0") is text, as for the other engines.
      result.explanation = "no formula: the term \"" + term + "\" is not a number";
      return result;
    }
    a.push_back(numerator(q));
    r.push_back(q);
    forms.push_back(form);
  }
  if (a.size() < 3) {
    result.explanation = "no formula: fewer than 3 given terms";
    return result;
  }
  const engine::NumberForm form = engine::AnswerForm(forms);
  const bool integers = form == engine::NumberForm::Integer;
  Watch watch(deadline);
  const std::optional<Found> found = integers ? Search(a, count < 0 ? 0 : count, watch)
                                              : SearchRational(r, count < 0 ? 0 : count, watch);
  if (watch.Stopped()) {
    result.status = engine::Status::GaveUp;
    result.explanation =
        "stopped at the time limit after trying " + std::to_string(watch.Families()) + " of " +
        std::to_string(integers ? IntegerFamilies() : kRationalFamilies) + " families";
    return result;
  }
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
  result.flags = found->flags;
  result.tree = found->tree;
  result.tree.spare = result.spare;
  result.tree.cost = found->bits;
  for (const Rat& v : found->answer) result.answer.push_back(engine::FormatRational(v, form));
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

const char* FamilyName(Family family) {
  // The stable names, in the order of Family, for rule trees and tables.
  static constexpr const char* kNames[] = {
      "polynomial",
      "recurrence",
      "classic",
      "core",
      "interleaved",
      "differences",
      "ratios",
      "partial-sums",
      "divisor-sums",
      "euler",
      "binomial",
      "scaled",
      "quotient",
      "triangle",
      "2-regular",
      "modular",
      "reciprocal-digits",
      "moebius",
      "inverse-euler",
      "square-root",
      "power-residue",
      "convergents",
      "digit-map",
      "coprime",
      "character-sum",
      "root-expansion",
      "cyclotomic",
      "multiplicative",
      "residue-parts",
      "floor-root",
      "factor-removed",
      "root-powers",
      "convolution",
      "residue-pairs",
      "triangle-form",
      "named-parts",
      "floor-poly",
      "eta-quotient",
      "eisenstein",
      "algebraic",
      "invert",
      "representations",
      "progressions",
      "trees",
      "necklace",
      "weigh",
  };
  static_assert(std::size(kNames) == static_cast<std::size_t>(Family::kWeigh) + 1,
                "a name for every family");
  const auto i = static_cast<std::size_t>(family);
  return i < std::size(kNames) ? kNames[i] : "";
}

}  // namespace formula

engine::Result FormulaSolve(const std::vector<std::string>& terms, int32_t count) {
  return FormulaSolve(terms, count, engine::Deadline());
}

engine::Result FormulaSolve(const std::vector<std::string>& terms, int32_t count,
                            const engine::Deadline& deadline) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result result = formula::Solve(terms, count, deadline);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}
