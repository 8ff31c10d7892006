#include "simplerepeatingsolver.h"

#include <algorithm>

SimpleRepeatingSolver::~SimpleRepeatingSolver() = default;

bool SimpleRepeatingSolver::TrySteps(int32_t step) {
  const int64_t n = static_cast<int64_t>(pattern.size());
  if (step >= n) return false;
  if (step < 1) return false;  // no cycle of length 0 or less
  for (int64_t i = 0; i < step; ++i) {
    for (int64_t k = i; k + step < n; k += step) {
      if (pattern[k] != pattern[k + step]) return false;
    }
  }
  return true;
}

bool SimpleRepeatingSolver::Solve() {
  answer.clear();
  const int32_t n = static_cast<int32_t>(pattern.size());
  const int32_t limit = std::min(n / 2 + 2, n);
  if (maxIteration <= 0) return false;
  for (int32_t p = 2; p < limit; ++p) {
    if (!TrySteps(p)) continue;
    const int64_t count = answerCount > 0 ? answerCount : 0;
    // Refuse an answer beyond the size limit before building it (every term counts at least
    // one, so that a flood of empty terms is refused too).
    int64_t chars = 0;
    for (int64_t j = 0; j < count; ++j) {
      chars += static_cast<int64_t>(pattern[(n + j) % p].size()) + 1;
      if (chars > kMaxAnswerChars) return false;
    }
    for (int64_t j = 0; j < count; ++j) answer.push_back(pattern[(n + j) % p]);
    solveString = "(srep:" + std::to_string(p) + "/" + std::to_string(n) + ")";
    return true;
  }
  return false;
}
