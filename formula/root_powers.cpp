/*
 * Recognises integer sequences that are powers of √d rounded down, up or to the nearest integer,
 * and continues them. FitRootPowers tries each combination of d, shift and rounding, comparing the
 * terms with Rounded, which works on big integers alone, so no floating-point error can spoil a
 * match. Each fit is continued at once, because the choice between equally cheap fits depends on
 * what they predict.
 */
#include "root_powers.h"

#include <string>

#include "common/bits.h"
#include "formula/formula_api.h"

namespace formula {

namespace {

constexpr int64_t kMaxD = 30;
constexpr int64_t kMaxShift = 3;
constexpr int kParams = 3;
constexpr int kLeastSpare = 4;
// The limit applies to the last given term, and so bounds the powers that a fitting candidate is
// checked with.
constexpr std::size_t kMaxDigits = 400;

// The order has to match kRoundingNames and the cast from 0, 1, 2 in FitRootPowers.
enum class Rounding { kFloor, kCeiling, kNearest };
const char* const kRoundingNames[] = {"floor", "ceiling", "nearest"};

// √d^e rounded: ⌊√(d^e)⌋ and its kin, exactly.
Int Rounded(int64_t d, int64_t e, Rounding rounding) {
  const Int power = boost::multiprecision::pow(Int(d), static_cast<unsigned>(e));
  switch (rounding) {
    case Rounding::kFloor:
      return boost::multiprecision::sqrt(power);
    case Rounding::kCeiling: {
      const Int r = boost::multiprecision::sqrt(power);
      // The integer square root rounds down, so 1 is added unless the power is a perfect square:
      // √2^3 gives 2 + 1 = 3, √2^4 gives exactly 4.
      return r * r == power ? r : r + 1;
    }
    // For √2^3 ≈ 2.83: 4·8 = 32, its integer root is 5, and (5 + 1)/2 = 3.
    case Rounding::kNearest:
      // ⌊√x + 1/2⌋ = ⌊(⌊√(4x)⌋ + 1)/2⌋; √x is never halfway between two integers.
      return (boost::multiprecision::sqrt(Int(4 * power)) + 1) / 2;
  }
  return 0;
}

std::string Text(int64_t d, int64_t shift, Rounding rounding) {
  const std::string power =
      "√" + std::to_string(d) + "^" + (shift == 0 ? "n" : "(n+" + std::to_string(shift) + ")");
  switch (rounding) {
    case Rounding::kFloor:
      return "a(n) = ⌊" + power + "⌋";
    case Rounding::kCeiling:
      return "a(n) = ⌈" + power + "⌉";
    case Rounding::kNearest:
      return "a(n) = round(" + power + ")";
  }
  return "";
}

}  // namespace

std::optional<Found> FitRootPowers(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < 8 || n - kParams < kLeastSpare) return std::nullopt;
  if (a.back() < 2 || a.back().str().size() > kMaxDigits) return std::nullopt;
  std::optional<Found> best;
  bool tied = false;
  for (int64_t d = 2; d <= kMaxD; ++d) {
    if (watch.Tick()) return std::nullopt;
    const Int root = boost::multiprecision::sqrt(Int(d));
    // A square d is skipped, as its root is an integer and the powers need no rounding: √4^n is
    // 2^n.
    if (root * root == d) continue;
    for (int64_t shift = 0; shift <= kMaxShift; ++shift) {
      for (int r = 0; r < 3; ++r) {
        const auto rounding = static_cast<Rounding>(r);
        bool fits = true;
        for (int64_t i = 0; fits && i < n; ++i) fits = Rounded(d, i + shift, rounding) == a[i];
        if (!fits) continue;
        Found found;
        found.params = kParams;
        found.bits = kFamilyBits + kTransformBits + engine::IntegerBits(d) +
                     engine::IntegerBits(shift) + engine::ChoiceBits(3);
        for (int64_t i = n; i < n + count; ++i) {
          found.answer.emplace_back(Rounded(d, i + shift, rounding));
        }
        // This has to come before the cost test below, which drops equally cheap fits. Two of them
        // that agree on the continuation are no tie, since the answer is the same either way.
        if (best && found.bits == best->bits && found.answer != best->answer) tied = true;
        if (best && found.bits >= best->bits) continue;
        // A strictly cheaper fit replaces the best, so a tie at the old cost no longer matters.
        tied = false;
        found.rule = Text(d, shift, rounding);
        found.words = found.rule + ": the powers of √" + std::to_string(d) +
                      " rounded to integers, n = 0 at the first given term.";
        found.tree.family = static_cast<int>(Family::kRootPowers);
        found.tree.name = FamilyName(Family::kRootPowers);
        found.tree.params = {{"formula", found.rule},
                             {"radicand", std::to_string(d)},
                             {"shift", std::to_string(shift)},
                             {"rounding", kRoundingNames[r]}};
        found.tree.words = found.words;
        found.tree.cost = found.bits;
        found.tree.spare = static_cast<int>(n) - kParams;
        best = std::move(found);
      }
    }
  }
  if (tied) return std::nullopt;
  return best;
}

}  // namespace formula
