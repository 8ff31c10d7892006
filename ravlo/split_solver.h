// Continues sequences whose terms are made of a head and a tail that follow separate rules,
// such as 1a, 2b, 3c. Every term is cut in two at a location given by one of seven split
// patterns; heads and tails are continued by nested searches and joined again.
#ifndef RAVLO_SPLIT_SOLVER_H
#define RAVLO_SPLIT_SOLVER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shape_conditions.h"
#include "solver_base.h"

namespace ravlo {

class SplitSolver : public SolverStringBase {
 public:
  // The split patterns, tried in this order.
  enum ESplitPattern {
    kFirstChar = 0,    // "a.start": the head is the first character
    kLastChar = 1,     // "a.end": the tail is the last character
    kLeadDigits = 2,   // "n.start": the head is the leading digits
    kTrailDigits = 3,  // "n.end": the tail is the last non-digit and the trailing digits
    kMiddle = 4,       // "mid": the head is the first half, rounded down
    kGrowing = 5,      // "cum": term i is split after i + 1 characters
    kShrinking = 6,    // "rcum": term i is split after (length of term 0) - i - 1 characters
  };
  // The number of split patterns.
  static constexpr int32_t kPatternCount = kShrinking + 1;

  ~SplitSolver() override;
  // Tries the split patterns 0 to 6 in order. Description
  // "(split:" + name + ")[ " + rule of the heads + " ][ " + rule of the tails + " ]".
  bool Solve() override;
  // Fills heads and tails (both cleared first); false at the first term that does not split
  // into a non-empty head and a non-empty tail.
  bool CreateSplitArrays(std::vector<std::string>& heads, std::vector<std::string>& tails,
                         ESplitPattern type) const;
  // Fills locations (cleared first) with one split location per term.
  void CalculateSplitLocations(std::vector<int32_t>& locations, ESplitPattern type) const;
  // Where a term is split: the length of its head. index is the term's place in the list,
  // firstLength the length of the first term.
  static int64_t SplitLocation(ESplitPattern type, std::string_view term, size_t index,
                               size_t firstLength);
  // Sets name to the display name of the pattern; leaves it unchanged outside 0 to 6.
  static void NameOfType(int32_t type, std::string& name);
  // The shape test of this rule: false only when Solve fails on these terms with this
  // budget, whatever the answer count (see shape_conditions.h).
  static bool MayFit(const TermList& terms, int32_t budget, ShapeTest& test);

 private:
  // The heads (or the tails) of terms that every one split by the pattern into two non-empty
  // parts, as a list of the test's.
  static TermList SplitSide(const TermList& terms, ESplitPattern type, bool heads, ShapeTest& test);
};

}  // namespace ravlo

#endif  // RAVLO_SPLIT_SOLVER_H
