/*
 * Checks a task against the search limits in a fixed order, list size, term lengths, then wanted
 * count, and words only the first limit broken.
 */
#include "search_limits.h"

namespace ravlo {

int64_t TotalLength(const std::vector<std::string>& terms) {
  int64_t total = 0;
  for (const std::string& term : terms) total += static_cast<int64_t>(term.size());
  return total;
}

std::string RefusalReason(const std::vector<std::string>& terms, int32_t count) {
  if (terms.size() < kMinTerms) {
    return "needs at least " + std::to_string(kMinTerms) + " given terms, got " +
           std::to_string(terms.size());
  }
  if (terms.size() > kMaxTerms) {
    return "more than " + std::to_string(kMaxTerms) + " given terms (" +
           std::to_string(terms.size()) + ")";
  }
  // Terms are numbered from 1 in the message; a term of exactly kMaxTermLength characters passes.
  for (size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].size() > kMaxTermLength) {
      return "term " + std::to_string(i + 1) + " is longer than " + std::to_string(kMaxTermLength) +
             " characters (" + std::to_string(terms[i].size()) + ")";
    }
  }
  // Must precede AnswerCountFits, which accepts 0 and small negatives and would let -200000 be
  // reported as "more than 100000".
  if (count < 1) return "no terms wanted (count " + std::to_string(count) + ")";
  if (!AnswerCountFits(count)) {
    return "more than " + std::to_string(kMaxAnswerCount) + " wanted terms (" +
           std::to_string(count) + ")";
  }
  return std::string();
}

}  // namespace ravlo
