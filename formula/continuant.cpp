/*
 * Finds sequences in which each term is a multiple of the previous one plus the one before that,
 * with multipliers that repeat. MatchContinuant recovers the multipliers through Quotients, takes
 * their shortest period, has Price cost it, and accepts it only if enough multipliers are left as
 * checks. ExtendContinuant runs the recurrence forward from that match, while ContinuantText and
 * ContinuantNode describe it.
 */
#include "continuant.h"

#include <algorithm>
#include <utility>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

// Bits to name the family, as for every family of formula.
constexpr double kFamilyBits = 2;
constexpr std::size_t kLeastTerms = 8;

// The quotients q(n) = (a(n) − a(n−2))/a(n−1) from the third term on, when every one is a
// positive integer.
std::optional<std::vector<Int>> Quotients(const std::vector<Int>& a) {
  std::vector<Int> q;
  for (std::size_t n = 2; n < a.size(); ++n) {
    // Guards the remainder and division below. For 1, 3, 7, 17 the quotients are (7 − 1)/3 = 2 and
    // (17 − 3)/7 = 2.
    if (a[n - 1] == 0) return std::nullopt;
    const Int diff = a[n] - a[n - 2];
    if (diff % a[n - 1] != 0) return std::nullopt;
    q.push_back(diff / a[n - 1]);
    if (q.back() <= 0) return std::nullopt;
  }
  return q;
}

// The quotients of the period that fix it, and their bits: all of them, or, when the period
// is mirrored about some place c (q(i) = q(c − i) around the circle), one of each mirrored
// pair, with the place chosen.
void Price(const std::vector<Int>& period, ContinuantMatch& match) {
  const int p = static_cast<int>(period.size());
  double plain = 0;
  for (const Int& v : period) plain += ParameterBits(Rat(v));
  match.free = p;
  match.mirrored = false;
  match.bits = plain;
  for (int c = 0; c < p; ++c) {
    bool mirror = true;
    // c − i is at least 1 − p, so adding p before the last remainder keeps the index in range. The
    // period 1, 1, 6 is mirrored at c = 1: places 0 and 1 swap and place 2 stays.
    for (int i = 0; i < p && mirror; ++i) mirror = period[i] == period[((c - i) % p + p) % p];
    if (!mirror) continue;
    int free = 0;
    double bits = ChoiceBits(p);
    for (int i = 0; i < p; ++i) {
      const int j = ((c - i) % p + p) % p;
      // Counts a pair once, at its smaller place, and a place that is its own mirror once as well.
      // For 1, 1, 6 that leaves two free quotients.
      if (j < i) continue;
      ++free;
      bits += ParameterBits(Rat(period[i]));
    }
    // The strict comparison keeps the plain price when a mirror saves nothing, as with a period of
    // one, and keeps the first place among equals.
    if (free < match.free) {
      match.free = free;
      match.mirrored = true;
      match.bits = bits;
    }
  }
}

std::string Joined(const std::vector<Int>& values, const std::string& comma) {
  std::string text;
  for (const Int& v : values) text += (text.empty() ? "" : comma) + v.str();
  return text;
}

}  // namespace

std::optional<ContinuantMatch> MatchContinuant(const std::vector<Int>& a) {
  if (a.size() < kLeastTerms) return std::nullopt;
  const std::optional<std::vector<Int>> q = Quotients(a);
  if (!q) return std::nullopt;
  const int count = static_cast<int>(q->size());
  int p = 1;
  auto repeats = [&](int period) {
    for (int i = period; i < count; ++i) {
      if ((*q)[i] != (*q)[i - period]) return false;
    }
    return true;
  };
  while (p < count && !repeats(p)) ++p;
  // No quotient repeated an earlier one at any period, so nothing would confirm the pattern.
  if (p >= count) return std::nullopt;
  ContinuantMatch match;
  match.quotients.assign(q->begin(), q->begin() + p);
  Price(match.quotients, match);
  match.params = match.free + 2;
  // Adds to the bits Price has just set, so it must come after that call.
  match.bits +=
      kFamilyBits + ChoiceBits(p) + 1 + ParameterBits(Rat(a[0])) + ParameterBits(Rat(a[1]));
  // Eight terms give six quotients. The period 1, 1, 6 has two free and four checks, which passes;
  // an unmirrored period of four has only two checks and is refused.
  const int checks = count - match.free;
  if (checks < std::max(2, match.free)) return std::nullopt;
  if (2 * match.bits >= LiteralBits(a)) return std::nullopt;
  return match;
}

Grow ExtendContinuant(const ContinuantMatch& match, std::vector<Int>& a, int64_t count,
                      std::size_t maxDigits) {
  const std::size_t p = match.quotients.size();
  std::size_t digits = 0;
  for (int64_t k = 0; k < count; ++k) {
    const std::size_t n = a.size();
    // quotients[0] builds a[2], hence the offset of 2. With 15 terms and a period of 3, the next
    // term uses quotients[13 % 3], the second one.
    Int v = match.quotients[(n - 2) % p] * a[n - 1] + a[n - 2];
    digits += DigitCount(v) + 1;
    // Terms appended before the limit was hit stay in a.
    if (digits > maxDigits) return Grow::kTooLong;
    a.push_back(std::move(v));
  }
  return Grow::kDone;
}

std::string ContinuantText(const ContinuantMatch& match, const std::vector<Int>& a) {
  return "a(n) = q(n)" + std::string(kDot) + "a(n" + kMinus + "1) + a(n" + kMinus +
         "2), q(n) = " + Joined(match.quotients, ", ") +
         ", ... repeating from n = 3, a(1) = " + SignedText(a[0]) + ", a(2) = " + SignedText(a[1]);
}

engine::Rule ContinuantNode(const ContinuantMatch& match, const std::vector<Int>& a) {
  engine::Rule node;
  node.family = static_cast<int>(Family::kContinuant);
  node.name = FamilyName(Family::kContinuant);
  const std::string text = ContinuantText(match, a);
  node.params = {{"formula", text},
                 {"quotients", Joined(match.quotients, ",")},
                 {"mirrored", match.mirrored ? "yes" : "no"}};
  node.words =
      text +
      ": the numerators or the denominators of the convergents of a continued fraction "
      "whose partial quotients repeat with period " +
      std::to_string(match.quotients.size()) +
      (match.mirrored ? ", the period symmetric around its circle as for a square root" : "") + ".";
  node.cost = match.bits;
  // Counts a as the evidence, so a must hold just the given terms, not those ExtendContinuant
  // appended.
  node.spare = static_cast<int>(a.size()) - match.params;
  return node;
}

}  // namespace formula
