/*
 * Fits a rule that acts on the digits of the position and continues it. Terms are first narrowed
 * to int64_t, and then every candidate map is tested against all of them, the cheapest in bits
 * being kept. The winner's parameters then produce the further terms, the texts and the rule
 * tree's node, so testing and extending share one evaluation function.
 */
#include "digit_maps.h"

#include <string>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int64_t kMaxTerm = int64_t{1} << 40;

// One candidate rule. The flag decides which fields count: the mask for XOR, the two bases
// otherwise; the unused ones may hold stale values.
struct DigitMap {
  bool xorMask = true;  // else a base change
  int64_t mask = 0;
  int from = 0, to = 0;  // the bases
  int start = 0;         // x = n − 1 + start
  double bits = 0;
  int params = 0;
};

// Peels digits off from the lowest up while place grows by powers of the new base. With x = 5,
// from = 2, to = 3 the digits 1, 0, 1 give 1 + 0 + 9 = 10; x = 0 gives 0.
int64_t Reread(int64_t x, int from, int to) {
  int64_t v = 0, place = 1;
  for (; x > 0; x /= from) {
    v += (x % from) * place;
    place *= to;
  }
  return v;
}

int64_t Apply(const DigitMap& m, int64_t x) {
  return m.xorMask ? (x ^ m.mask) : Reread(x, m.from, m.to);
}

bool FitsAll(const DigitMap& m, const std::vector<int64_t>& v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (Apply(m, static_cast<int64_t>(i) + m.start) != v[i]) return false;
  }
  return true;
}

std::optional<DigitMap> Match(const std::vector<int64_t>& v, Watch& watch) {
  std::optional<DigitMap> best;
  // The strict comparison lets the earlier candidate win a tie in bits.
  auto offer = [&](const DigitMap& m) {
    if (FitsAll(m, v) && (!best || m.bits < best->bits)) best = m;
  };
  const auto n = static_cast<int64_t>(v.size());
  for (int start = 0; start <= 1; ++start) {
    DigitMap m;
    m.start = start;
    // The first term alone fixes the mask, since x equals start there: v[0] = 6 with start = 1
    // gives 7. The other terms only check it.
    m.mask = v[0] ^ start;
    m.params = 2;
    m.bits = kFamilyBits + kTransformBits + engine::IntegerBits(m.mask) + 1;
    if (m.mask >= 2) offer(m);
    m.xorMask = false;
    m.params = 3;
    for (int from = 2; from <= 10; ++from) {
      // The largest x is n − 1 + start; below the base, every x is a single digit.
      if (n - 1 + start < from) continue;  // x never reaches two digits
      for (int to = 2; to <= 10; ++to) {
        if (watch.Tick()) return std::nullopt;
        if (to == from) continue;
        m.from = from;
        m.to = to;
        m.bits =
            kFamilyBits + kTransformBits + engine::IntegerBits(from) + engine::IntegerBits(to) + 1;
        offer(m);
      }
    }
  }
  return best;
}

std::string MapText(const DigitMap& m) {
  const std::string x = m.start == 1 ? "n" : "(n" + std::string(kMinus) + "1)";
  if (m.xorMask) return "a(n) = " + x + " XOR " + std::to_string(m.mask);
  return "a(n) = " + x + " in base " + std::to_string(m.from) + " read in base " +
         std::to_string(m.to);
}

std::string MapWords(const DigitMap& m) {
  const std::string x = m.start == 1 ? "n" : "n " + std::string(kMinus) + " 1";
  if (m.xorMask) {
    return "the bits of " + x + " with those of " + std::to_string(m.mask) + " flipped";
  }
  return "the digits of " + x + " in base " + std::to_string(m.from) +
         " taken as a number in base " + std::to_string(m.to);
}

}  // namespace

std::optional<Found> FitDigitMaps(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < 8) return std::nullopt;
  std::vector<int64_t> v;
  for (const Int& x : a) {
    if (x < 0 || x >= kMaxTerm) return std::nullopt;
    v.push_back(x.convert_to<int64_t>());
  }
  const std::optional<DigitMap> m = Match(v, watch);
  if (!m || n - m->params < 4) return std::nullopt;
  Found found;
  found.params = m->params;
  found.bits = m->bits;
  found.rule = MapText(*m);
  found.words = found.rule + ": " + MapWords(*m) + ".";
  // The index i counts from 0, so the first new term takes x = n + start.
  for (int64_t i = n; i < n + count; ++i) found.answer.emplace_back(Apply(*m, i + m->start));
  found.tree.family = static_cast<int>(Family::kDigitMap);
  found.tree.name = FamilyName(Family::kDigitMap);
  found.tree.params = {{"formula", found.rule}};
  if (m->xorMask) {
    found.tree.params.emplace_back("mask", std::to_string(m->mask));
  } else {
    found.tree.params.emplace_back("from-base", std::to_string(m->from));
    found.tree.params.emplace_back("to-base", std::to_string(m->to));
  }
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - m->params;
  return found;
}

}  // namespace formula
