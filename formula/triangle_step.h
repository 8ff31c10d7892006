// The inner step of a triangle read by rows: T(n, k) from the terms one and two rows above,
// T(n, k) = Σ c·T(n − up, k − left) + b over a few neighbours (up, left) of
// (1, 1), (1, 0), (2, 1), (2, 2), (2, 0), a term outside the triangle counting 0. Pascal's
// triangle is T(n−1, k−1) + T(n−1, k); T(n−2, k−1) + 1 counts min(k, n − k) + 1.
#ifndef FORMULA_TRIANGLE_STEP_H
#define FORMULA_TRIANGLE_STEP_H

#include <optional>
#include <string>
#include <vector>

#include "fit.h"

namespace formula {

struct TriangleStep {
  std::vector<int> neighbours;  // indices into the five neighbours above, each used once
  std::vector<Int> coefs;       // one non-zero integer per neighbour
  Int add = 0;
  bool constant = false;  // whether add is a fitted parameter
  int Unknowns() const { return static_cast<int>(neighbours.size()) + (constant ? 1 : 0); }
  double Bits() const;
};

// The step with fewest unknowns (at most maxUnknowns) that every inside term of the given
// triangle follows with at least four inside terms to spare, integer coefficients only. t
// holds the terms read by rows, row 0 first; only complete rows and the last partial row's
// inside terms are used. With edges, the step must give every term from row 2 on, the edges'
// as well, and the terms it fits on include them.
std::optional<TriangleStep> FitTriangleStep(const std::vector<Int>& t, int maxUnknowns,
                                            bool edges = false);

// T(r, k) by the step, from the terms t read by rows up to row r − 1.
Int TriangleStepAt(const TriangleStep& step, const std::vector<Int>& t, int64_t r, int64_t k);

// "T(n, k) = 2·T(n−1, k−1) − T(n−2, k−1) + 1".
std::string TriangleStepText(const TriangleStep& step);

}  // namespace formula

#endif  // FORMULA_TRIANGLE_STEP_H
