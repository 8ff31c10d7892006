/*
 * Fits a triangle, flattened row by row, with one linear step that also covers its edges, and
 * continues it. FitTriangleStep finds the step; TriangleStepAt then computes the new terms one at
 * a time, each appended before the next is asked for, since later rows read earlier ones. The
 * three terms of rows 0 and 1 count as parameters, in the spare terms and in the cost.
 */
#include "triangle_recurrence.h"

#include <string>

#include "formula/formula_api.h"
#include "triangle_step.h"

namespace formula {

namespace {

constexpr int kFirstTerms = 3;  // rows 0 and 1
constexpr int kLeastSpare = 4;

}  // namespace

std::optional<Found> FitTriangleRecurrence(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < 10 || watch.Passed()) return std::nullopt;
  const std::optional<TriangleStep> step = FitTriangleStep(a, 4, true);
  if (!step) return std::nullopt;
  Found found;
  found.params = step->Unknowns() + kFirstTerms;
  if (n - found.params < kLeastSpare) return std::nullopt;
  std::vector<Int> all = a;
  for (int64_t i = n; i < n + count; ++i) {
    // Finds the row r and column of flat index i: for i = 7, r ends at 3, as 6 terms precede row
    // 3, and the column is 7 − 6 = 1.
    int64_t r = 0;
    while ((r + 1) * (r + 2) / 2 <= i) ++r;
    all.push_back(TriangleStepAt(*step, all, r, i - r * (r + 1) / 2));
    found.answer.emplace_back(all.back());
  }
  found.bits = kFamilyBits + kTransformBits + step->Bits();
  for (int i = 0; i < kFirstTerms; ++i) found.bits += ParameterBits(Rat(a[i]));
  const std::string first =
      "T(0, 0) = " + a[0].str() + ", T(1, 0) = " + a[1].str() + ", T(1, 1) = " + a[2].str();
  found.rule = TriangleStepText(*step) + "; " + first;
  found.words = "A triangle read by rows, row n from 0 holding T(n, 0) to T(n, n): " +
                TriangleStepText(*step) + " from row 2 on, edges included, a term outside the " +
                "triangle counting 0, from " + first + ".";
  found.tree.family = static_cast<int>(Family::kTriangle);
  found.tree.name = FamilyName(Family::kTriangle);
  found.tree.params = {{"formula", found.rule}, {"edges", "by the step"}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

}  // namespace formula
