/*
 * Searches for a divisor and a small shift that turn the position into the given terms, dividing
 * once by the gcd or repeatedly by the whole divisor. Each fitting candidate computes its
 * continuation at once, because equally cheap candidates are compared by what they predict. A
 * single winner is then turned into texts and a tree node.
 */
#include "factor_removed.h"

#include <numeric>
#include <string>

#include "common/bits.h"
#include "formula/formula_api.h"

namespace formula {

namespace {

constexpr int64_t kMaxTerm = 1000000;
constexpr int64_t kMaxM = 40;
constexpr int64_t kMaxShift = 3;
constexpr int kParams = 2;
constexpr int kLeastSpare = 4;

// The two modes differ for composite m: with m = 4, x = 6 gives 6/2 = 3 once but stays 6 when
// repeated, as 4 does not divide it. The loop needs x >= 1, since 0 would divide forever.
int64_t Removed(int64_t x, int64_t m, bool repeated) {
  if (!repeated) return x / std::gcd(x, m);
  while (x % m == 0) x /= m;
  return x;
}

struct Fit {
  int64_t m = 0, shift = 0;
  bool repeated = false;
  double bits = 0;
  std::vector<Rat> answer;
};

std::string Argument(int64_t shift) { return shift == 0 ? "n" : "n + " + std::to_string(shift); }

}  // namespace

std::optional<Found> FitFactorRemoved(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < 8 || n - kParams < kLeastSpare) return std::nullopt;
  std::vector<int64_t> v;
  for (const Int& x : a) {
    if (x < 1 || x > kMaxTerm) return std::nullopt;
    v.push_back(x.convert_to<int64_t>());
  }
  std::optional<Fit> best;
  // Set while a rival as cheap as best predicts other terms; a cheaper fit clears it.
  bool tied = false;
  for (int repeated = 0; repeated < 2; ++repeated) {
    for (int64_t m = 2; m <= kMaxM; ++m) {
      if (watch.Tick()) return std::nullopt;
      for (int64_t shift = 0; shift <= kMaxShift; ++shift) {
        bool fits = true;
        for (int64_t i = 0; fits && i < n; ++i) fits = Removed(i + 1 + shift, m, repeated) == v[i];
        // The terms must take m out somewhere: else n alone fits them.
        bool used = false;
        for (int64_t i = 0; i < n; ++i) used = used || (i + 1 + shift) % m == 0;
        if (!fits || !used) continue;
        Fit fit{m, shift, repeated == 1, 0, {}};
        fit.bits = kFamilyBits + kTransformBits + engine::IntegerBits(m) +
                   engine::IntegerBits(shift) + (fit.repeated ? 1 : 0);
        for (int64_t i = n; i < n + count; ++i) {
          fit.answer.emplace_back(Removed(i + 1 + shift, m, fit.repeated));
        }
        // This comparison must come before the move below, which empties fit.answer. Only the
        // count requested terms are compared, so rivals that part later do not tie.
        if (best && fit.bits == best->bits && fit.answer != best->answer) tied = true;
        if (!best || fit.bits < best->bits) {
          tied = false;
          best = std::move(fit);
        }
      }
    }
  }
  if (!best || tied) return std::nullopt;
  const std::string arg = Argument(best->shift), ms = std::to_string(best->m);
  Found found;
  found.params = kParams;
  found.bits = best->bits;
  if (best->repeated) {
    found.rule = "a(n) = " + arg + " with every factor " + ms + " divided out";
    found.words = found.rule + ": divided by " + ms + " as long as " + ms + " divides it.";
  } else {
    found.rule = "a(n) = (" + arg + ")/gcd(" + arg + ", " + ms + ")";
    // Reducing (x)/m to lowest terms divides x by the gcd: 10/4 becomes 5/2, and 10/gcd(10, 4) =
    // 5.
    found.words = found.rule + ": the numerator of (" + arg + ")/" + ms + ".";
  }
  found.answer = std::move(best->answer);
  found.tree.family = static_cast<int>(Family::kFactorRemoved);
  found.tree.name = FamilyName(Family::kFactorRemoved);
  found.tree.params = {{"formula", found.rule},
                       {"factor", ms},
                       {"shift", std::to_string(best->shift)},
                       {"repeated", best->repeated ? "yes" : "no"}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

}  // namespace formula
