/*
 * Changes or combines term lists for the solvers, either flipping the characters within each term
 * or joining two lists pairwise.
 */
#include "solver_utils.h"

#include <algorithm>

namespace ravlo {

void SolverUtils::ReverseStringArray(std::vector<std::string>& terms) {
  for (std::string& term : terms) std::reverse(term.begin(), term.end());
}

void SolverUtils::VectorSum(const std::vector<std::string>& first,
                            const std::vector<std::string>& second,
                            std::vector<std::string>& result) {
  // Emptied before the inputs are read, so result must not be first or second itself.
  result.clear();
  if (first.size() != second.size()) return;
  result.reserve(first.size());
  for (size_t i = 0; i < first.size(); ++i) result.push_back(first[i] + second[i]);
}

}  // namespace ravlo
