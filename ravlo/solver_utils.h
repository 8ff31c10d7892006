// List helpers shared by several pattern solvers.
#ifndef RAVLO_SOLVER_UTILS_H
#define RAVLO_SOLVER_UTILS_H

#include <string>
#include <vector>

namespace ravlo {

// Stateless operations on term lists.
class SolverUtils {
 public:
  // Reverses the characters of every term in place; the order of the terms is kept. Applying it
  // twice restores the list.
  static void ReverseStringArray(std::vector<std::string>& terms);
  // Empties result; when first and second have the same number of terms, fills result with
  // first[i] + second[i]. Lists of different lengths leave result empty.
  static void VectorSum(const std::vector<std::string>& first,
                        const std::vector<std::string>& second, std::vector<std::string>& result);
};

}  // namespace ravlo

#endif  // RAVLO_SOLVER_UTILS_H
