// The limits of ravlo's search, so that no task file makes it crash, hang or allocate absurdly
// (real puzzles stay far below all of them), and the one check of a term list against them
// that the library call, the search and its memory share.
#ifndef RAVLO_SEARCH_LIMITS_H
#define RAVLO_SEARCH_LIMITS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ravlo {

// A search (PatternSolver) asked for more terms than this refuses (and, alike, one asked for a
// count below minus this); the answer counts that solvers derive for nested searches (a step
// times the count, slice totals) are checked against it in 64 bits, so they never overflow 32
// bits.
constexpr int32_t kMaxAnswerCount = 100000;
// A search refuses a term list with more terms than this, and one with a term longer than
// kMaxTermLength. What bounds the cost of a search is not the length of its terms but the work
// it has done (see SearchCache::kDefaultWorkLimit): a search past that bound gives up.
// Slicing ten terms into single characters gives hundreds of terms, which must still be
// searched.
constexpr size_t kMaxTerms = 400;
constexpr size_t kMaxTermLength = 1000;
// Every search refuses fewer terms than this: no rule is told from fewer.
constexpr size_t kMinTerms = 3;
// A solver refuses to build an answer of more characters than this in all (growing terms make
// answers grow with the square of the count, and nested growth multiplies).
constexpr int64_t kMaxAnswerChars = int64_t{1} << 24;
// The deepest level the top-level search tries.
constexpr int32_t kLevelCap = 32;

// True when a search accepts this answer count (negative counts ask for no terms).
inline bool AnswerCountFits(int64_t count) {
  return count >= -kMaxAnswerCount && count <= kMaxAnswerCount;
}

// False when every search refuses terms of this many and this long, whatever its budget and
// answer count.
inline bool TermsFit(size_t termCount, size_t longestTerm) {
  return termCount <= kMaxTerms && longestTerm <= kMaxTermLength;
}

// The one check of a term list (strings or a TermList): true when every search refuses it, for
// fewer than kMinTerms terms, more than kMaxTerms, or a term longer than kMaxTermLength.
template <class Terms>
bool TermsRefused(const Terms& terms) {
  if (terms.size() < kMinTerms || terms.size() > kMaxTerms) return true;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (std::string_view(terms[i]).size() > kMaxTermLength) return true;
  }
  return false;
}

// The number of characters of all terms together.
int64_t TotalLength(const std::vector<std::string>& terms);

// Why the whole search refuses this task for count wanted terms, in words, or empty when it
// searches it: TermsRefused, or no or too many terms wanted.
std::string RefusalReason(const std::vector<std::string>& terms, int32_t count);

}  // namespace ravlo

#endif  // RAVLO_SEARCH_LIMITS_H
