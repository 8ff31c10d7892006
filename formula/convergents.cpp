/*
 * Ties sequences to the continued fraction of a square root √d. FitRootConvergents divides the
 * multipliers out of a two-step recurrence and has MatchRoot look for a d whose partial quotients
 * contain them; FitRootExpansion takes the terms to be the partial quotients themselves.
 * RootQuotients supplies the exact expansion in both cases, long enough to cover the given terms
 * and the wanted ones, so the continuation only reads further along it.
 */
#include "convergents.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int64_t kMaxRoot = 5000;
constexpr int kMaxShift = 3;

int64_t FloorSqrt(int64_t d) {
  // The floating-point root is only an estimate; the two loops move it to the exact floor.
  auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(d)));
  while (r * r > d) --r;
  while ((r + 1) * (r + 1) <= d) ++r;
  return r;
}

struct RootMatch {
  int64_t d = 0;
  int shift = 0;
  std::vector<int64_t> quotients;  // from a0, as far as the continuation needs
};

// The first √d whose quotients from some shift are q, for the d that a quotient 2⌊√d⌋ in q
// allows.
std::optional<RootMatch> MatchRoot(const std::vector<int64_t>& q, int64_t count, Watch& watch) {
  std::set<int64_t> roots;
  for (int64_t v : q) {
    // The period of √d ends with twice its integer part, so an even quotient v suggests the
    // integer part v/2. Terms that stop before such a quotient find no match. The set drops
    // duplicates and tries small roots first.
    if (v >= 2 && v % 2 == 0 && v / 2 < kMaxRoot) roots.insert(v / 2);
  }
  const auto n = static_cast<int64_t>(q.size());
  for (int64_t root : roots) {
    // Runs strictly between two squares, so d is never a perfect square: root 3 gives 10 to 15.
    for (int64_t d = root * root + 1; d < (root + 1) * (root + 1); ++d) {
      if (watch.Tick()) return std::nullopt;
      // The length covers the largest shift, the n quotients compared and the count quotients that
      // the continuation reads; a shorter list would be read past its end.
      const std::vector<int64_t> all = RootQuotients(d, kMaxShift + n + count);
      for (int shift = 0; shift <= kMaxShift; ++shift) {
        // The numerators 2, 3, 5, 8, 37 give q = 1, 1, 4. The 4 suggests root 2, and √7 = [2; 1,
        // 1, 1, 4, ...] contains q from shift 2.
        if (std::equal(q.begin(), q.end(), all.begin() + shift)) return RootMatch{d, shift, all};
      }
    }
  }
  return std::nullopt;
}

// "[6; 1, 1, 3, 1, 5, 1, 3, 1, 1, 12]": a0 and one period.
std::string ExpansionText(const RootMatch& m) {
  std::string text = "[" + std::to_string(m.quotients[0]) + ";";
  for (std::size_t i = 1; i < m.quotients.size(); ++i) {
    text += (i == 1 ? " " : ", ") + std::to_string(m.quotients[i]);
    // Twice the integer part closes the period, so the text stops after it.
    if (m.quotients[i] == 2 * m.quotients[0]) break;
  }
  return text + "]";
}

}  // namespace

// Keeps the remainder as (√d + m)/den in whole numbers, and the division giving den is exact. For
// d = 7 the quotients run 2, then (2 + 2)/3 = 1, (2 + 1)/2 = 1, (2 + 1)/3 = 1 and (2 + 2)/1 = 4. d
// must not be a perfect square, or den becomes 0 and the next step divides by it.
std::vector<int64_t> RootQuotients(int64_t d, int64_t count) {
  const int64_t a0 = FloorSqrt(d);
  std::vector<int64_t> out{a0};
  int64_t m = 0, den = 1, q = a0;
  while (static_cast<int64_t>(out.size()) < count) {
    m = den * q - m;
    den = (d - m * m) / den;
    q = (a0 + m) / den;
    out.push_back(q);
  }
  // Matters when count is 0, where it removes the a0 placed at the start.
  out.resize(static_cast<std::size_t>(count));
  return out;
}

std::optional<Found> FitRootConvergents(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < 10) return std::nullopt;
  std::vector<int64_t> q;
  for (int64_t i = 2; i < n; ++i) {
    if (a[i - 1] == 0 || (a[i] - a[i - 2]) % a[i - 1] != 0) return std::nullopt;
    const Int v = (a[i] - a[i - 2]) / a[i - 1];
    // A quotient of 2·kMaxRoot or more is beyond the roots searched, and the bound makes the
    // conversion to 64 bits exact.
    if (v < 1 || v >= 2 * kMaxRoot) return std::nullopt;
    q.push_back(v.convert_to<int64_t>());
  }
  const std::optional<RootMatch> match = MatchRoot(q, count, watch);
  if (!match) return std::nullopt;
  constexpr int kParams = 4;  // d, the shift and the first two terms
  Found found;
  found.params = kParams;
  found.bits = kFamilyBits + kTransformBits + engine::IntegerBits(match->d) +
               ChoiceBits(match->shift) + ParameterBits(Rat(a[0])) + ParameterBits(Rat(a[1]));
  const std::string root = "√" + std::to_string(match->d);
  const std::string recurrence =
      "a(n) = q(n)" + std::string(kDot) + "a(n" + kMinus + "1) + a(n" + kMinus + "2)";
  // Term n uses partial quotient shift + n − 3, as the third term is the first with a quotient.
  // Shift 2 therefore reads "n − 1".
  const std::string index =
      match->shift == 3 ? "n" : "n " + std::string(kMinus) + " " + std::to_string(3 - match->shift);
  found.rule = recurrence + ", q(n) the partial quotient " + index + " of " + root +
               ", a(1) = " + SignedText(a[0]) + ", a(2) = " + SignedText(a[1]);
  found.words = found.rule + ": the convergents of " + root + " = " + ExpansionText(*match) +
                ", quotients numbered from 0.";
  Int before = a[n - 2], last = a[n - 1];
  for (int64_t k = 0; k < count; ++k) {
    // The given terms used the n − 2 quotients from shift on, so the next one is at shift + n − 2.
    const Int next = match->quotients[match->shift + n - 2 + k] * last + before;
    before = last;
    last = next;
    found.answer.emplace_back(last);
  }
  found.tree.family = static_cast<int>(Family::kConvergents);
  found.tree.name = FamilyName(Family::kConvergents);
  found.tree.params = {{"formula", found.rule},
                       {"root-of", std::to_string(match->d)},
                       {"first-quotient", std::to_string(match->shift)}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - kParams;
  return found;
}

// The first term fixes the integer part of the root, which leaves 2·a(1) values of d to try. The
// terms 2, 1, 1, 1, 4, ... leave 5 to 8; the second term excludes 5 and 6, and 7 then agrees in
// full.
std::optional<Found> FitRootExpansion(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < 8 || a[0] < 1 || a[0] >= kMaxRoot) return std::nullopt;
  const auto root = a[0].convert_to<int64_t>();
  for (int64_t d = root * root + 1; d < (root + 1) * (root + 1); ++d) {
    if (watch.Tick()) return std::nullopt;
    // a1 = ⌊(a0 + √d)/(d − a0²)⌋ passes over most d at once.
    if (a[1] != (root + FloorSqrt(d)) / (d - root * root)) continue;
    const std::vector<int64_t> all = RootQuotients(d, n + count);
    bool same = true;
    for (int64_t i = 0; i < n && same; ++i) same = a[i] == all[i];
    if (!same) continue;
    constexpr int kParams = 1;  // d
    Found found;
    found.params = kParams;
    found.bits = kFamilyBits + kTransformBits + engine::IntegerBits(d);
    const RootMatch match{d, 0, all};
    found.rule =
        "a(n) = the partial quotient n " + std::string(kMinus) + " 1 of √" + std::to_string(d);
    found.words = found.rule + ": the continued fraction " + ExpansionText(match) +
                  ", repeating after the first term, quotients numbered from 0.";
    // all starts at a0, the first given term, so the continuation begins at index n with no shift.
    for (int64_t i = n; i < n + count; ++i) found.answer.emplace_back(all[i]);
    found.tree.family = static_cast<int>(Family::kRootExpansion);
    found.tree.name = FamilyName(Family::kRootExpansion);
    found.tree.params = {{"formula", found.rule}, {"root-of", std::to_string(d)}};
    found.tree.words = found.words;
    found.tree.cost = found.bits;
    found.tree.spare = static_cast<int>(n) - kParams;
    return found;
  }
  return std::nullopt;
}

}  // namespace formula
