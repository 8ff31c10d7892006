/*
 * Finds a linear step with integer coefficients that gives a triangle's terms from up to five
 * neighbours in the two rows above, with or without a constant. FitTriangleStep goes through sets
 * of neighbours, smallest first; FitMask turns each set into a system with one equation per term,
 * and SolveQuickly solves it in exact rationals. A fitted step holds its neighbours as indexes
 * into kNeighbours, which TriangleStepAt and TriangleStepText look up again to apply and print it.
 */
#include "triangle_step.h"

#include <algorithm>
#include <cmath>

#include "common/bits.h"
#include "text.h"

namespace formula {

namespace {

struct Neighbour {
  int up, left;
};
// The position of an entry is its bit in a mask and its index in a step, so the order also decides
// which of several equally small sets is tried first. kNeighbourCount has to match the length.
constexpr Neighbour kNeighbours[] = {{1, 1}, {1, 0}, {2, 1}, {2, 2}, {2, 0}};
constexpr int kNeighbourCount = 5;

// Rows before r hold r(r + 1)/2 terms, so T(3, 1) is at 6 + 1 = 7. Cells outside the triangle are
// 0, but a cell inside it has to be present in t already: its index is not checked.
Int Value(const std::vector<Int>& t, int64_t r, int64_t k) {
  if (r < 0 || k < 0 || k > r) return 0;
  return t[static_cast<std::size_t>(r * (r + 1) / 2 + k)];
}

// SolveExactly's answer, from the first few rows when they fix the unknowns, the rest only checked:
// most steps tried fail on the first rows already.
std::optional<std::vector<Rat>> SolveQuickly(const std::vector<std::vector<Rat>>& m, int unknowns) {
  const std::size_t head = std::min(m.size(), static_cast<std::size_t>(unknowns) + 2);
  bool deficient = false;
  std::optional<std::vector<Rat>> x = SolveExactly(
      std::vector<std::vector<Rat>>(m.begin(), m.begin() + head), unknowns, &deficient);
  if (deficient) return SolveExactly(m, unknowns);
  // The first rows are part of the whole system, so if they have no solution, neither has the
  // whole.
  if (!x) return std::nullopt;
  for (std::size_t r = head; r < m.size(); ++r) {
    Rat v = 0;
    for (int c = 0; c < unknowns; ++c) v += m[r][c] * (*x)[c];
    if (v != m[r][unknowns]) return std::nullopt;
  }
  return x;
}

// The step over the neighbours in mask (and a constant) that fits every inside term, and the
// edges' terms from row 2 on as well when edges is set, if one.
std::optional<TriangleStep> FitMask(const std::vector<Int>& t, unsigned mask, bool constant,
                                    bool edges) {
  TriangleStep step;
  for (int j = 0; j < kNeighbourCount; ++j) {
    if (mask & (1u << j)) step.neighbours.push_back(j);
  }
  step.constant = constant;
  const int unknowns = step.Unknowns();
  std::vector<std::vector<Rat>> m;
  const auto size = static_cast<int64_t>(t.size());
  const int64_t first = edges ? 0 : 1;
  // A last row that is given only in part still adds equations for the terms it has.
  for (int64_t r = 2; r * (r + 1) / 2 + first < size; ++r) {
    for (int64_t k = first; k <= (edges ? r : r - 1) && r * (r + 1) / 2 + k < size; ++k) {
      std::vector<Rat> row;
      for (int j : step.neighbours) {
        row.emplace_back(Value(t, r - kNeighbours[j].up, k - kNeighbours[j].left));
      }
      if (constant) row.emplace_back(1);
      row.emplace_back(Value(t, r, k));
      m.push_back(std::move(row));
    }
  }
  // At least four equations have to be left over as evidence. Ten terms with edges give 3 + 4 = 7
  // equations, enough for three unknowns at most.
  if (static_cast<int>(m.size()) - unknowns < 4) return std::nullopt;
  const std::optional<std::vector<Rat>> x = SolveQuickly(m, unknowns);
  if (!x) return std::nullopt;
  for (std::size_t j = 0; j < x->size(); ++j) {
    if (denominator((*x)[j]) != 1) return std::nullopt;
    if (j < step.neighbours.size()) {
      // A zero coefficient means that a smaller set already describes the same step; a zero
      // constant is turned down below for the same reason.
      if ((*x)[j] == 0) return std::nullopt;
      step.coefs.push_back(numerator((*x)[j]));
    } else {
      step.add = numerator((*x)[j]);
    }
  }
  if (constant && step.add == 0) return std::nullopt;
  return step;
}

// Counts the neighbours in a mask by clearing the lowest set bit each round: 10110 becomes 10100,
// 10000, 0, which makes 3.
int Bits(unsigned mask) {
  int count = 0;
  for (; mask != 0; mask &= mask - 1) ++count;
  return count;
}

}  // namespace

double TriangleStep::Bits() const {
  double bits = engine::ChoiceBits(kNeighbourCount) * static_cast<double>(neighbours.size()) + 1;
  for (const Int& c : coefs) bits += ParameterBits(Rat(c));
  if (constant) bits += ParameterBits(Rat(add));
  return bits;
}

std::optional<TriangleStep> FitTriangleStep(const std::vector<Int>& t, int maxUnknowns,
                                            bool edges) {
  // The first fit is returned, so this order is the preference: fewer unknowns first, and for the
  // same number, a step without a constant before one with it. A constant with no neighbour is not
  // tried.
  for (int unknowns = 1; unknowns <= maxUnknowns; ++unknowns) {
    for (int constant = 0; constant <= 1; ++constant) {
      const int used = unknowns - constant;
      if (used < 1) continue;
      for (unsigned mask = 1; mask < (1u << kNeighbourCount); ++mask) {
        if (Bits(mask) != used) continue;
        if (std::optional<TriangleStep> step = FitMask(t, mask, constant == 1, edges)) return step;
      }
    }
  }
  return std::nullopt;
}

// t has to hold the cells above that the step reads. With coefficients 1 on T(n−1, k−1), T(n−1, k)
// and T(n−2, k−1), rows 1; 1, 1; 1, 3, 1 give T(3, 1) = 1 + 3 + 1 = 5.
Int TriangleStepAt(const TriangleStep& step, const std::vector<Int>& t, int64_t r, int64_t k) {
  Int v = step.add;
  for (std::size_t j = 0; j < step.neighbours.size(); ++j) {
    const Neighbour& nb = kNeighbours[step.neighbours[j]];
    v += step.coefs[j] * Value(t, r - nb.up, k - nb.left);
  }
  return v;
}

std::string TriangleStepText(const TriangleStep& step) {
  std::vector<Term> terms;
  for (std::size_t j = 0; j < step.neighbours.size(); ++j) {
    const Neighbour& nb = kNeighbours[step.neighbours[j]];
    std::string cell = "T(n" + std::string(kMinus) + std::to_string(nb.up) + ", k";
    if (nb.left > 0) cell += kMinus + std::to_string(nb.left);
    cell += ")";
    // The sign goes into the term's flag and only the size into its text, so that JoinTerms can
    // write "− 2·T(n−1, k)".
    const Int size = abs(step.coefs[j]);
    Term term;
    term.negative = step.coefs[j] < 0;
    term.text = size == 1 ? cell : size.str() + kDot + cell;
    terms.push_back(term);
  }
  if (step.add != 0) {
    Term term;
    term.negative = step.add < 0;
    term.text = Int(abs(step.add)).str();
    terms.push_back(term);
  }
  return "T(n, k) = " + JoinTerms(terms, true);
}

}  // namespace formula
