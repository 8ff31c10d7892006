// The shape test: the cheap necessary conditions under which a search of a term list could
// succeed. Each roster solver states its own condition beside its Solve (a static MayFit), in
// terms of the lists it would derive; the search memory answers for those derived lists,
// remembering what it proved. A condition may be lenient (say "maybe" where its solver then
// fails) but never strict: when it says no, its solver fails on these terms at that budget,
// whatever the answer count.
#ifndef RAVLO_SHAPE_CONDITIONS_H
#define RAVLO_SHAPE_CONDITIONS_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace ravlo {

// A hash of a term list, built one term at a time while the list is built: equal lists hash
// alike, and where each term ends counts as much as its characters.
class TermsHash {
 public:
  void Add(std::string_view term) {
    uint64_t h = state;
    const char* at = term.data();
    size_t left = term.size();
    for (; left >= 8; left -= 8, at += 8) {
      uint64_t word = 0;
      std::memcpy(&word, at, 8);
      h = Mix(h, word);
    }
    // The last bytes of the term, and its length in the top byte.
    uint64_t word = static_cast<uint64_t>(term.size()) << 56;
    if (left > 0) {
      uint64_t tail = 0;
      std::memcpy(&tail, at, left);
      word ^= tail;
    }
    state = Mix(h, word);
  }
  // Spread over all bits, for a table that looks at the low ones.
  uint64_t Value() const {
    uint64_t h = state;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
  }

 private:
  static uint64_t Mix(uint64_t h, uint64_t word) {
    h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
    return h ^ (h >> 29);
  }
  uint64_t state = 0x243f6a8885a308d3ULL;
};

// The hash TermList::Hash gives the same terms.
uint64_t HashTerms(const std::vector<std::string>& terms);

// Room for one list's characters and term ends.
struct TermListStorage {
  char* chars = nullptr;
  size_t charRoom = 0;
  uint32_t* ends = nullptr;
  size_t endRoom = 0;
};

// Spare storage of derived lists, handed back when a list is done with, so that building the
// many derived lists of a shape test seldom allocates. It owns the room of the storage it
// holds, and frees it at its end; a list owns the room it holds meanwhile.
class TermListSpares {
 public:
  TermListSpares() = default;
  TermListSpares(const TermListSpares&) = delete;
  TermListSpares& operator=(const TermListSpares&) = delete;
  ~TermListSpares();

  // Takes the last storage handed back; false, leaving storage alone, when there is none.
  bool Take(TermListStorage& storage) {
    if (spare.empty()) return false;
    storage = spare.back();
    spare.pop_back();
    return true;
  }
  void Give(const TermListStorage& storage) { spare.push_back(storage); }
  // Frees the room of a storage that is not handed back.
  static void Free(const TermListStorage& storage);

 private:
  std::vector<TermListStorage> spare;
};

// A term list kept in one piece: all characters in a row and where each term ends. Derived
// lists are built this way without a string per term. Its room is raw, and grows only when
// an addition does not fit, so that adding a term is a copy of its characters and one end.
class TermList {
 public:
  // Takes its storage from spares, when there is some, and gives it back there at the end.
  explicit TermList(TermListSpares& spares) : spares(&spares) { spares.Take(room); }
  TermList(const TermList&) = delete;
  TermList& operator=(const TermList&) = delete;
  TermList(TermList&& other) noexcept
      : spares(other.spares),
        room(other.room),
        characters(other.characters),
        terms(other.terms),
        hash(other.hash) {
    other.room = TermListStorage();
    other.characters = 0;
    other.terms = 0;
  }
  TermList& operator=(TermList&&) = delete;
  ~TermList() {
    if (room.charRoom > 0 || room.endRoom > 0) spares->Give(room);
  }

  size_t size() const { return terms; }
  std::string_view operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : room.ends[i - 1];
    return std::string_view(room.chars + start, room.ends[i] - start);
  }
  size_t TotalLength() const { return characters; }
  void Reserve(size_t termCount, size_t characterCount) {
    if (termCount > room.endRoom) GrowEnds(termCount);
    if (characterCount > room.charRoom) GrowCharacters(characterCount);
  }
  void Add(std::string_view term) {
    const size_t length = term.size();
    if (characters + length > room.charRoom) GrowCharacters(characters + length);
    if (terms == room.endRoom) GrowEnds(terms + 1);
    CopyCharacters(room.chars + characters, term.data(), length);
    characters += length;
    room.ends[terms++] = static_cast<uint32_t>(characters);
    hash.Add(term);
  }
  // The hash of the terms, kept up to date as terms are added.
  uint64_t Hash() const { return hash.Value(); }
  // All characters in a row, and where each term ends.
  const char* Characters() const { return room.chars; }
  const uint32_t* Ends() const { return room.ends; }
  std::vector<std::string> Strings() const;

 private:
  // A copy that stays inline for the short terms most lists hold, in at most two moves of
  // one width that may overlap.
  static void CopyCharacters(char* to, const char* from, size_t length) {
    if (length > 32) {
      std::memcpy(to, from, length);
    } else if (length >= 16) {
      CopyEnds<16>(to, from, length);
    } else if (length >= 8) {
      CopyEnds<8>(to, from, length);
    } else if (length >= 4) {
      CopyEnds<4>(to, from, length);
    } else if (length >= 2) {
      CopyEnds<2>(to, from, length);
    } else if (length == 1) {
      *to = *from;
    }
  }
  // The first and the last width characters, for a length from width to twice width.
  template <size_t width>
  static void CopyEnds(char* to, const char* from, size_t length) {
    char head[width];
    char tail[width];
    std::memcpy(head, from, width);
    std::memcpy(tail, from + length - width, width);
    std::memcpy(to, head, width);
    std::memcpy(to + length - width, tail, width);
  }
  // Room for at least this many, keeping what is there.
  void GrowCharacters(size_t least);
  void GrowEnds(size_t least);

  TermListSpares* spares;
  TermListStorage room;
  size_t characters = 0;
  size_t terms = 0;
  TermsHash hash;
};

// What a rule's condition may ask of the search it runs in.
class ShapeTest {
 public:
  // What a nested search costs the roster solver that starts it: its nested PatternSolver
  // gets the budget minus one and gives its own roster one less again.
  static constexpr int32_t kNestedCost = 2;

  // No budget is enough.
  static constexpr int32_t kNever = INT32_MAX;

  virtual ~ShapeTest();
  // An empty list whose storage comes from the test's spares (asked for millions of times in
  // a long search: no virtual call).
  TermList NewList() { return TermList(spares); }
  // False only when a search of terms whose roster has this budget cannot succeed, whatever
  // its answer count. With a false answer it notes (NoteBound) the least budget at which the
  // answer might change, kNever when none, so that nothing concluded from it is taken to hold
  // for larger budgets, and nothing is tested again below that budget.
  virtual bool MayFind(const TermList& terms, int32_t budget) = 0;
  // The nested search a roster solver with this budget starts.
  bool MayFindNested(const TermList& terms, int32_t rosterBudget) {
    const int32_t outer = ExchangeBound(kNever);
    const bool may = MayFind(terms, rosterBudget - kNestedCost);
    const int32_t inner = ExchangeBound(outer);
    if (!may) NoteBound(inner == kNever ? kNever : inner + kNestedCost);
    return may;
  }
  // False, noting the budget it needs, when a roster solver with this budget cannot afford a
  // nested search: its nested search refuses, whatever the terms. Spares building them.
  bool NestedBudgetLeft(int32_t rosterBudget) {
    if (rosterBudget - kNestedCost >= 1) return true;
    NoteBound(1 + kNestedCost);
    return false;
  }

  // The least budget at which some false answer since the last exchange might change.
  void NoteBound(int32_t budget) { bound = budget < bound ? budget : bound; }
  int32_t ExchangeBound(int32_t value) {
    const int32_t old = bound;
    bound = value;
    return old;
  }

 private:
  int32_t bound = kNever;
  TermListSpares spares;
};

}  // namespace ravlo

#endif  // RAVLO_SHAPE_CONDITIONS_H
