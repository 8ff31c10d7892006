// Trees and their kin counted through functional equations of their generating functions:
// the rooted trees R(x) = x·Π_k (1 − x^k)^(−R(k)), the trees by Otter's dissimilarity
// 1 + R(x) − (R(x)² − R(x²))/2, the identity trees, the binary and ternary rooted trees, the
// series-reduced ones, the maps of a set to itself, and a few more. Each is computed here
// term by term; a sequence matches one as a(n) = c·f(n − 1 + s), a shift s from 0 to 4 and an
// integer scale c.
#ifndef FORMULA_TREES_H
#define FORMULA_TREES_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "found.h"
#include "watch.h"

namespace formula {

// Number of sequences in the catalogue.
int TreeCount();
// The stable name of entry ("rooted-trees", "trees", "identity-trees").
std::string TreeName(int entry);
// f(0), ..., f(count − 1) of entry.
std::vector<Int> TreeTerms(int entry, int64_t count);

// The cheapest entry, shift and scale that every given term follows, with four terms to spare
// and six non-zero terms among them; the answer continued by count terms (up to 500).
std::optional<Found> FitTrees(const std::vector<Int>& a, int64_t count, Watch& watch);

}  // namespace formula

#endif  // FORMULA_TREES_H
