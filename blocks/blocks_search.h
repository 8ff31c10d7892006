// The search of blocks: cuts a list of values into groups of one shape (or of two shapes taking
// turns), fits each group parameter's sequence with a simple rule, and keeps the cheapest
// structure in the shared bits coding that regenerates every given value.
#ifndef BLOCKS_BLOCKS_SEARCH_H
#define BLOCKS_BLOCKS_SEARCH_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/deadline.h"

namespace blocks {

using Value = long long;
using Maybe = std::optional<Value>;

// Values stay within this bound, given and generated; beyond it a structure fails.
constexpr Value kValueLimit = 1000000000000000LL;

// The rule families of blocks, one enum for every node of its rule tree. The values and the
// names (FamilyName) are stable: scripts read them.
enum class Family : int {
  kBlocks = 0,       // groups of one shape, one after another
  kTakingTurns = 1,  // groups of two shapes in turn (markers are one-term groups)
  kInterleaved = 2,  // two structures on every other term
  kRun = 3,          // a group of one value repeated
  kCount = 4,        // a group counting by a constant step
  kPrefix = 5,       // a group that is the start of a well-known sequence
  kMountain = 6,     // a group counting up and back down to where it began
  kZigzag = 7,       // a group counting up and back down, the next group starting its base
  kConstant = 8,     // a parameter that stays the same
  kAdd = 9,          // a parameter that moves by a constant each group
  kCycle = 10,       // a parameter cycling through two or three values
  kNested = 11,      // a parameter that is itself a sequence of groups
};
const char* FamilyName(Family family);

// The well-known sequences a prefix group can follow.
enum class Known : int { kPrimes = 0, kSquares, kTriangular, kFibonacci };
constexpr int kKnownCount = 4;
const char* KnownName(Known known);
// Term i (from 0) of a well-known sequence; nullopt beyond the values blocks tabulates.
Maybe KnownTerm(Known known, Value i);

struct Structure;

// The rule of one parameter sequence: its value for group i (from 0).
struct Seq {
  Family kind = Family::kConstant;   // kConstant, kAdd, kCycle or kNested
  std::vector<Value> values;         // constant {c}; add {first, step}; cycle: the values
  std::shared_ptr<Structure> inner;  // kNested: the groups the sequence is made of
  std::vector<Value> innerTerms;     // kNested: its terms, generated far enough for any use
  double cost = 0;                   // bits
  int neededGroups = 0;              // the groups whose values fix the rule's free choices
  std::vector<Maybe> seen;           // the parameter's values as the given terms show them

  Maybe At(Value i) const;
};

// One shape of group with its parameter sequences.
struct Track {
  Family shape = Family::kRun;
  Known known = Known::kPrimes;  // kPrefix only
  Seq size;   // run, count, prefix: the group's length; mountain, zigzag: its height
  Seq start;  // run: the value; count, mountain, zigzag: the first value (prefix: none)
  Seq step;   // count, mountain, zigzag only
  double cost = 0;

  bool HasStart() const { return shape != Family::kPrefix; }
  bool HasStep() const {
    return shape == Family::kCount || shape == Family::kMountain || shape == Family::kZigzag;
  }
  // The values of group i (the track's own count); false when the rules give no valid group.
  bool Group(Value i, std::vector<Value>& out) const;
};

// Groups of one track, or of two tracks taking turns (track 0 first).
struct Structure {
  Family kind = Family::kBlocks;  // kBlocks or kTakingTurns
  std::vector<Track> tracks;
  double cost = 0;
  int needed = 0;  // given values that fix every free choice
  // Where each group of the given values begins, and whether the last one is whole.
  std::vector<int> cuts;

  // The first total values; false when some group cannot be built.
  bool Generate(size_t total, std::vector<Value>& out) const;
};

// Bits a structure must save on the terms written out to be kept: odds of 8 to 1 that it is
// more than a chance fit.
constexpr double kLeastSaving = 3;

// A search's deadline, and how far its outermost level got: the ways of cutting the values into
// groups it tried, of how many. Nested searches look at the same deadline.
struct Progress {
  const engine::Deadline* deadline = nullptr;  // none: the search runs to its end
  bool stopped = false;  // the deadline passed; what the search returned means nothing
  size_t tried = 0;
  size_t total = 0;

  // True once the deadline has passed (and from then on).
  bool Stop() {
    if (!stopped && deadline != nullptr) stopped = deadline->Passed();
    return stopped;
  }
};

// What the search is allowed: nested parameters and marker variants are left out when it
// looks for a parameter's own groups, so that nesting stays one level deep.
struct SearchOptions {
  bool letters = false;          // values are alphabet positions
  bool allowNested = true;       // parameters may be sequences of groups themselves
  bool turns = true;             // two shapes may take turns
  Progress* progress = nullptr;  // the deadline and the count of cuts tried; none: no limit
};

// The cheapest structure that regenerates values and passes the simplicity checks of blocks
// (at least two whole groups, one of them two values or longer, a value it predicts, and
// kLeastSaving bits cheaper than the values written out when plainBits >= 0). False when there is
// none. extra: values the structure must also be able to generate beyond the given ones. When
// options.progress is given, the search also stops (false, progress->stopped) once its deadline
// passes, and counts the ways of cutting the values it tried.
bool FindStructure(const std::vector<Value>& values, const SearchOptions& options, double plainBits,
                   size_t extra, Structure& best);

// The cheapest constant, add or cycle rule of a whole list of values (a structure's partner on
// the other terms); false when none fits. Its neededGroups counts values.
bool FitPlain(const std::vector<Value>& values, bool letters, Seq& out);

}  // namespace blocks

#endif  // BLOCKS_BLOCKS_SEARCH_H
