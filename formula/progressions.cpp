/*
 * Recognises an unbroken run of primes in one residue class, or of multiples of either of two
 * numbers, and extends it. FitProgressions turns the terms into small integers, and Sets gathers
 * the candidates for which Holds finds no member missing and no term foreign. The cheapest
 * candidate is stated, provided the others give the same next member through After. Holds and
 * After both walk numbers in steps of Set::Step, within kMaxWalk, and Watch can cut the search
 * short.
 */
#include "progressions.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "common/bits.h"
#include "famous.h"
#include "formula/formula_api.h"

namespace formula {

namespace {

constexpr int64_t kMaxTerm = 10000000;
constexpr int64_t kMaxModulus = 120;
constexpr int64_t kMaxMultiple = 40;
// Numbers walked through between the first and the last term, and past the last for the answer.
constexpr int64_t kMaxWalk = 200000;
constexpr int kLeastTerms = 8;
constexpr int kLeastSpare = 4;
constexpr int kParams = 3;  // the set's two numbers and the start

// The primes ≡ r (mod m), or the numbers divisible by a or b (m = 0).
struct Set {
  // m decides the kind: nonzero means primes, with a and b left at 0. Has must therefore test m
  // before it divides by a or b.
  int64_t m = 0, r = 0;
  int64_t a = 0, b = 0;
  double bits = 0;
  bool Has(int64_t x) const {
    if (m != 0) return x % m == r && IsPrime(static_cast<uint64_t>(x));
    return x % a == 0 || x % b == 0;
  }
  // Members are ≡ r (mod m): the walk steps by m.
  int64_t Step() const { return m != 0 ? m : 1; }
};

// Whether the terms v are exactly the members of s from the first to the last.
bool Holds(const Set& s, const std::vector<int64_t>& v, Watch& watch) {
  for (int64_t x : v) {
    // This cheap test goes first and also makes the walk valid: with all terms ≡ r, steps of m
    // from the first term land on each of them.
    if (s.m != 0 ? x % s.m != s.r : x % s.a != 0 && x % s.b != 0) return false;
  }
  if ((v.back() - v.front()) / s.Step() > kMaxWalk) return false;
  std::size_t k = 0;
  for (int64_t x = v.front(); x <= v.back(); x += s.Step()) {
    if (watch.Tick()) return false;
    const bool member = k < v.size() && v[k] == x;
    // Fails both on a member that is not a term and on a term that is not a member. For m = 60
    // from 61 on, 121 = 11² is passed over, but leaving out 181 would fail.
    if (s.Has(x) != member) return false;
    if (member) ++k;
  }
  return k == v.size();
}

// The next member after x, or −1 past the walk.
int64_t After(const Set& s, int64_t x) {
  for (int64_t i = 0; i < kMaxWalk; ++i) {
    x += s.Step();
    if (s.Has(x)) return x;
  }
  // No member turned up within kMaxWalk steps, which does not mean that none exists.
  return -1;
}

std::vector<Set> Sets(const std::vector<int64_t>& v, Watch& watch) {
  std::vector<Set> sets;
  const double start = ParameterBits(Rat(v.front()));
  const bool primes =
      std::all_of(v.begin(), v.end(), [](int64_t x) { return IsPrime(static_cast<uint64_t>(x)); });
  // A larger modulus that holds the terms too continues them alike or leaves the rule open.
  for (int64_t m = 3; primes && m <= kMaxModulus; ++m) {
    Set s;
    s.m = m;
    s.r = v.front() % m;
    // If r and m share a factor, that factor divides every number of the class, which then holds
    // one prime at most. The terms 61, 181, 241 fail for m = 30, since the prime 151 is missing,
    // and for m = 120, since 181 leaves 61 and not 1.
    if (std::gcd(s.r, m) != 1 || !Holds(s, v, watch)) continue;
    s.bits = engine::IntegerBits(m) + engine::IntegerBits(s.r) + start;
    sets.push_back(s);
  }
  for (int64_t a = 2; a <= kMaxMultiple; ++a) {
    for (int64_t b = a + 1; b <= kMaxMultiple; ++b) {
      // The multiples of b would add nothing: 3 and 6 give the same set as 3 alone.
      if (b % a == 0) continue;
      Set s;
      s.a = a;
      s.b = b;
      if (!Holds(s, v, watch)) continue;
      s.bits = engine::IntegerBits(a) + engine::IntegerBits(b) + start;
      sets.push_back(s);
    }
  }
  return sets;
}

std::string Rule(const Set& s, int64_t first) {
  if (s.m != 0) {
    return "a(n) = the n-th prime ≡ " + std::to_string(s.r) + " (mod " + std::to_string(s.m) +
           ") from " + std::to_string(first) + " on";
  }
  return "a(n) = the n-th number from " + std::to_string(first) + " on divisible by " +
         std::to_string(s.a) + " or " + std::to_string(s.b);
}

}  // namespace

std::optional<Found> FitProgressions(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < kLeastTerms || n - kParams < kLeastSpare) return std::nullopt;
  std::vector<int64_t> v;
  for (const Int& x : a) {
    // Checked before the conversion, so each value fits int64_t. Strict increase also rejects
    // repeated terms, which the walk in Holds could not match.
    if (x < 0 || x > kMaxTerm || (!v.empty() && x <= v.back())) return std::nullopt;
    v.push_back(x.convert_to<int64_t>());
  }
  const std::vector<Set> sets = Sets(v, watch);
  // After a stop the list may lack a rival set, so even the candidates found are dropped.
  if (sets.empty() || watch.Stopped()) return std::nullopt;
  const Set& best = *std::min_element(sets.begin(), sets.end(),
                                      [](const Set& x, const Set& y) { return x.bits < y.bits; });
  const int64_t next = After(best, v.back());
  if (next < 0) return std::nullopt;
  for (const Set& other : sets) {
    // Rivals are compared at the next member only, not over all the terms asked for.
    if (After(other, v.back()) != next) return std::nullopt;
  }
  Found found;
  for (int64_t x = v.back(); static_cast<int64_t>(found.answer.size()) < count;) {
    x = After(best, x);
    // Running out of the walk or past ten times kMaxTerm keeps the terms found so far and marks
    // the answer as cut short.
    if (x < 0 || x > kMaxTerm * 10) {
      found.tooLong = true;
      break;
    }
    found.answer.emplace_back(x);
  }
  found.params = kParams;
  found.bits = kFamilyBits + kTransformBits + 1 + best.bits;
  found.rule = Rule(best, v.front());
  found.words =
      found.rule + (best.m != 0 ? ": the primes of one arithmetic progression."
                                : ": the multiples of " + std::to_string(best.a) +
                                      " and those of " + std::to_string(best.b) + " together.");
  found.tree.family = static_cast<int>(Family::kProgressions);
  found.tree.name = FamilyName(Family::kProgressions);
  found.tree.params = {{"formula", found.rule}};
  if (best.m != 0) {
    found.tree.params.emplace_back("modulus", std::to_string(best.m));
    found.tree.params.emplace_back("residue", std::to_string(best.r));
  } else {
    found.tree.params.emplace_back("divisors",
                                   std::to_string(best.a) + "," + std::to_string(best.b));
  }
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

}  // namespace formula
