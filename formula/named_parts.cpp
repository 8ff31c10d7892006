/*
 * Recognises terms that count partitions into parts drawn from one fixed set, and continues them.
 * FitNamedParts turns the terms into one exponent per part size, once for repeatable and once for
 * distinct parts, and Matches compares these with the membership test of each candidate Choice. A
 * matching candidate is run forward through PartitionsInto, and all matching candidates must
 * continue alike. Describe then states the first match. A Choice refers to the table in Sets by
 * position, so the table's order decides which named set is met first and feeds its cost.
 */
#include "named_parts.h"

#include <functional>
#include <string>

#include "common/bits.h"
#include "core.h"
#include "famous.h"
#include "formula/formula_api.h"
#include "necklaces.h"
#include "series.h"
#include "text.h"

namespace formula {

namespace {

constexpr int kMinMembers = 3;
constexpr int kMinSpare = 4;
// Each new term takes every part below it: longer answers are left to other families.
constexpr int64_t kMaxCount = 2000;
constexpr int64_t kMaxLeast = 12;  // the parts >= s, for s up to this

struct NamedSet {
  const char* name;   // stable, for the rule tree
  const char* words;  // "the Catalan numbers"
  std::function<bool(int64_t)> has;
};

// The loop tests only y, so the first seed needs its own test. The members must grow for the loop
// to end: seeds 1, 3 with a = b = 1 give 1, 3, 4, 7, 11, and k = 5 stops at 7.
bool IsIn(const std::vector<int64_t>& seeds, int64_t k, int64_t a, int64_t b) {
  // Members of x(i+1) = a·x(i) + b·x(i−1) from two seeds, up to k.
  int64_t x = seeds[0], y = seeds[1];
  if (k == x) return true;
  while (y <= k) {
    if (y == k) return true;
    const int64_t z = a * y + b * x;
    x = y;
    y = z;
  }
  return false;
}

// Divides out b as long as it goes: 8 comes down to 1, while 12 with b = 2 stops at 3 and fails. 1
// counts as a power, 0 does not.
bool IsPowerOf(int64_t k, int64_t b) {
  while (k > 1 && k % b == 0) k /= b;
  return k == 1;
}

// f must increase with i, since the search stops at the first value above k. Starting at i = 1
// leaves 0 out of the set.
bool IsFigurate(int64_t k, const std::function<int64_t(int64_t)>& f) {
  for (int64_t i = 1; f(i) <= k; ++i) {
    if (f(i) == k) return true;
  }
  return false;
}

const std::vector<NamedSet>& Sets() {
  static const std::vector<NamedSet> sets = {
      {"squares", "the squares",
       [](int64_t k) { return IsFigurate(k, [](int64_t i) { return i * i; }); }},
      {"cubes", "the cubes",
       [](int64_t k) { return IsFigurate(k, [](int64_t i) { return i * i * i; }); }},
      {"triangular", "the triangular numbers",
       [](int64_t k) { return IsFigurate(k, [](int64_t i) { return i * (i + 1) / 2; }); }},
      {"tetrahedral", "the tetrahedral numbers",
       [](int64_t k) {
         return IsFigurate(k, [](int64_t i) { return i * (i + 1) * (i + 2) / 6; });
       }},
      {"pentagonal", "the pentagonal numbers",
       [](int64_t k) { return IsFigurate(k, [](int64_t i) { return i * (3 * i - 1) / 2; }); }},
      {"fibonacci", "the Fibonacci numbers",
       [](int64_t k) {
         return IsIn({1, 2}, k, 1, 1);
       }},
      {"lucas", "the Lucas numbers",
       [](int64_t k) {
         // 2 comes before 1 in the Lucas numbers, so the increasing run from 1, 3 misses it and it
         // is added by hand.
         return IsIn({1, 3}, k, 1, 1) || k == 2;
       }},
      {"catalan", "the Catalan numbers",
       [](int64_t k) {
         int64_t c = 1;
         for (int64_t i = 0; c <= k; ++i) {
           if (c == k) return true;
           // Multiplying before dividing keeps the division exact: 1, 1, 2, 5, 14, where i = 2
           // gives 2·2·5/4 = 5.
           c = c * 2 * (2 * i + 1) / (i + 2);
         }
         return false;
       }},
      {"factorials", "the factorials",
       [](int64_t k) {
         int64_t f = 1;
         // Stops at the first factorial not below k, so k = 6 ends with f = 6 and k = 7 with f =
         // 24.
         for (int64_t i = 2; f < k; ++i) f *= i;
         return f == k;
       }},
      {"powers-of-2", "the powers of 2", [](int64_t k) { return IsPowerOf(k, 2); }},
      {"powers-of-3", "the powers of 3", [](int64_t k) { return IsPowerOf(k, 3); }},
      {"primes", "the primes", [](int64_t k) { return IsPrime(static_cast<uint64_t>(k)); }},
      {"one-and-primes", "1 and the primes",
       [](int64_t k) { return k == 1 || IsPrime(static_cast<uint64_t>(k)); }},
      {"prime-powers", "the prime powers p^e, e >= 1", IsPrimePower},
      {"one-and-prime-powers", "1 and the prime powers",
       [](int64_t k) { return k == 1 || IsPrimePower(k); }},
      {"composites", "the composite numbers",
       [](int64_t k) { return k > 3 && !IsPrime(static_cast<uint64_t>(k)); }},
  };
  return sets;
}

// The set of parts: a catalogue entry, or the parts >= least (entry −1).
struct Choice {
  // An index into Sets(), or −1 for a threshold; only then does least mean anything.
  int entry = -1;
  int64_t least = 0;
  bool distinct = false;
  bool Has(int64_t k) const { return entry < 0 ? k >= least : Sets()[entry].has(k); }
};

std::string SetWords(const Choice& c) {
  return c.entry < 0 ? "parts >= " + std::to_string(c.least) : Sets()[c.entry].words;
}

Found Describe(const Choice& c, int64_t n, std::vector<Rat> answer) {
  Found found;
  // A threshold counts as a second parameter beside the choice of set, which lowers the spare
  // terms reported below.
  found.params = 1 + (c.entry < 0 ? 1 : 0);
  found.bits = kFamilyBits + kTransformBits + 1 +
               (c.entry < 0 ? ChoiceBits(0) + engine::IntegerBits(c.least)
                            : ChoiceBits(1) + ChoiceBits(c.entry));
  const std::string set = c.entry < 0 ? "k ≥ " + std::to_string(c.least) : "k ∈ S";
  found.rule = "Σ a(n)x^(n" + std::string(kMinus) + "1) = Π_{" + set + "} " +
               (c.distinct ? "(1 + x^k)" : "1/(1 " + std::string(kMinus) + " x^k)");
  if (c.entry >= 0) found.rule += ", S = " + std::string(Sets()[c.entry].words);
  found.words = "a(n) counts the partitions of n " + std::string(kMinus) + " 1 into " +
                (c.distinct ? "distinct " : "") +
                (c.entry < 0 ? SetWords(c) : "parts from " + SetWords(c)) + ": " + found.rule + ".";
  found.answer = std::move(answer);
  found.tree.family = static_cast<int>(Family::kNamedParts);
  found.tree.name = FamilyName(Family::kNamedParts);
  found.tree.params = {{"formula", found.rule},
                       {"set", c.entry < 0 ? "least" : Sets()[c.entry].name},
                       {"distinct", c.distinct ? "1" : "0"}};
  if (c.entry < 0) found.tree.params.emplace_back("least", std::to_string(c.least));
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

// Whether the exponents are the set's indicator on 1 to n − 1 with enough members showing.
bool Matches(const Choice& c, const std::vector<Int>& e) {
  int members = 0;
  for (std::size_t i = 0; i < e.size(); ++i) {
    // Exponent i belongs to part i + 1. Exponents 0, 1, 1, 0, 1 match the primes with three
    // members (2, 3 and 5); an exponent of 2, or a negative one, matches no set.
    const bool in = c.Has(static_cast<int64_t>(i) + 1);
    if (e[i] != (in ? 1 : 0)) return false;
    members += in ? 1 : 0;
  }
  return members >= kMinMembers;
}

}  // namespace

std::optional<Found> FitNamedParts(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (count > kMaxCount || n < 10 || a[0] != 1) return std::nullopt;
  std::optional<Choice> best;
  std::vector<Int> bestNext;
  for (bool distinct : {false, true}) {
    // The exponents of Π (1 − x^k)^(−e(k)), or of Π (1 + x^k)^e(k) for distinct parts.
    const std::optional<std::vector<Int>> e = distinct ? WeighInverse(a) : EulerExponents(a);
    // A missing inverse rules out this reading only; the other one is still tried.
    if (!e) continue;
    std::vector<Choice> choices;
    // s = 1 would allow every part and is not among the candidates. A threshold also needs s, s +
    // 1 and s + 2 within the exponents, so s = 8 can match only from 11 terms on.
    for (int64_t s = 2; s <= kMaxLeast; ++s) choices.push_back({-1, s, distinct});
    for (int i = 0; i < static_cast<int>(Sets().size()); ++i) choices.push_back({i, 0, distinct});
    for (const Choice& c : choices) {
      // Gives up even when a match is already held, because a candidate not yet tried could
      // contradict it.
      if (watch.Tick()) return std::nullopt;
      if (!Matches(c, *e)) continue;
      const std::vector<Int> s = PartitionsInto(
          n + count, [&c](int64_t k) { return c.Has(k); }, c.distinct);
      // a(1) is the coefficient of x^0, so the given terms fill places 0 to n − 1 and the first
      // new one stands at place n.
      const std::vector<Int> next(s.begin() + n, s.end());
      // Two sets alike on the terms that continue them apart leave the rule open.
      if (best && next != bestNext) return std::nullopt;
      // Later matches only confirm the first one. Thresholds come before named sets, and
      // repeatable parts before distinct ones.
      if (!best) best = c, bestNext = next;
    }
  }
  if (!best || n - (best->entry < 0 ? 2 : 1) < kMinSpare) return std::nullopt;
  std::vector<Rat> answer;
  for (const Int& v : bestNext) answer.emplace_back(v);
  return Describe(*best, n, std::move(answer));
}

}  // namespace formula
