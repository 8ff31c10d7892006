// A triangle read by rows whose every term from row 2 on, its edges' too, follows one step from
// the rows above, a term outside the triangle counting 0: T(n, k) = T(n−1, k−1) + T(n−1, k) +
// T(n−2, k−1) from 1; 1, 1 gives the Delannoy-like 1; 1, 1; 1, 3, 1; 1, 5, 5, 1; ...
#ifndef FORMULA_TRIANGLE_RECURRENCE_H
#define FORMULA_TRIANGLE_RECURRENCE_H

#include <cstdint>
#include <optional>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// Rows 0 and 1 as given, the step of at most four unknowns (triangle_step.h) fitted on the
// rest; ten terms at least, four to spare beyond the step and the three terms of rows 0 and 1.
std::optional<Found> FitTriangleRecurrence(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_TRIANGLE_RECURRENCE_H
