#include "searchcache.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "alphasolver.h"
#include "cutsolver.h"
#include "solverbase.h"
#include "strtonumsolver.h"
#include "wraparith.h"

namespace {
// About this many bytes of keys and results are kept before the memory starts again; a
// search of ten terms of twenty characters stays well inside it.
constexpr size_t kMaxBytes = size_t{256} << 20;
// Rough bookkeeping cost of one entry beyond its text.
constexpr size_t kEntryOverhead = 128;

#ifdef RAVLO_PLAIN_SEARCH
constexpr bool kEnabledByDefault = false;
#else
constexpr bool kEnabledByDefault = true;
#endif

// What is known of one term list and count: a result that holds from some budget upward, and
// results for single budgets that limited their search.
struct Slot {
  bool hasOpen = false;
  int32_t openFrom = 0;
  SearchCache::Result open;
  std::vector<std::pair<int32_t, SearchCache::Result>> exact;
};
}  // namespace

// Everything known of one term list: the least budget at which a search of it might succeed
// (-1 while unknown) and the results per answer count.
struct SearchCache::Lookup::Entry {
  int32_t least = -1;
  std::vector<std::pair<int32_t, Slot>> slots;
};

namespace {
using Entry = SearchCache::Lookup::Entry;

// The entries by key: open addressing over the hashes. Each entry sits right before its key in
// large blocks of memory, which keeps a look-up to few cache misses, and stays where it is
// while others are added.
class Table {
 public:
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  ~Table() { Clear(); }

  // The entry of the key, made empty when there was none; added is set when it was made.
  Entry& Get(const std::string& key, bool& added) {
    if ((used + 1) * 4 > slots.size() * 3) Grow();
    const uint64_t hash = std::hash<std::string>()(key);
    const size_t mask = slots.size() - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots[at];
      if (slot.node == nullptr) {
        slot.hash = hash;
        slot.node = NewNode(key);
        ++used;
        added = true;
        return slot.node->entry;
      }
      if (slot.hash == hash && slot.node->keySize == key.size() &&
          std::memcmp(slot.node->Key(), key.data(), key.size()) == 0) {
        added = false;
        return slot.node->entry;
      }
    }
  }
  void Clear() {
    for (Node* node : nodes) node->~Node();
    nodes.clear();
    blocks.clear();
    free = nullptr;
    left = 0;
    slots.clear();
    used = 0;
  }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Node* node : nodes) visit(node->entry);
  }

 private:
  struct Node {
    Entry entry;
    size_t keySize = 0;
    const char* Key() const { return reinterpret_cast<const char*>(this + 1); }
  };
  struct Slot {
    uint64_t hash = 0;
    Node* node = nullptr;
  };
  static constexpr size_t kBlockBytes = size_t{1} << 20;

  Node* NewNode(const std::string& key) {
    constexpr size_t align = alignof(Node);
    const size_t bytes = (sizeof(Node) + key.size() + align - 1) / align * align;
    if (left < bytes) {
      // Blocks from new[] are aligned for any fundamental type, so for a node too.
      const size_t size = std::max(kBlockBytes, bytes);
      blocks.emplace_back(new char[size]);
      free = blocks.back().get();
      left = size;
    }
    Node* const node = new (free) Node();
    node->keySize = key.size();
    std::memcpy(free + sizeof(Node), key.data(), key.size());
    free += bytes;
    left -= bytes;
    nodes.push_back(node);
    return node;
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots);
    slots.resize(old.empty() ? 1024 : old.size() * 2);
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : old) {
      if (slot.node == nullptr) continue;
      size_t at = static_cast<size_t>(slot.hash) & mask;
      while (slots[at].node != nullptr) at = (at + 1) & mask;
      slots[at] = slot;
    }
  }

  std::vector<Slot> slots;  // a power of two of them, at most three quarters used
  size_t used = 0;
  std::vector<Node*> nodes;  // every node, for clearing
  std::vector<std::unique_ptr<char[]>> blocks;
  char* free = nullptr;  // the unused rest of the last block
  size_t left = 0;
};

// Spare storage of derived lists, handed back when a list is done with, so that building the
// many derived lists of a shape test seldom allocates.
struct ListStorage {
  std::vector<char> chars;
  std::vector<uint32_t> ends;
};
using SpareStorage = std::vector<ListStorage>;
}  // namespace

// Everything one search tree remembers.
struct SearchCache::State {
  bool enabled = kEnabledByDefault;
  size_t bytes = 0;
  // Counts the clearings, so that a lookup knows when its entry is gone.
  uint64_t generation = 1;
  Table entries;
  SpareStorage spare;
  // The key of the list being looked up; reused so that a look-up allocates nothing.
  std::string key;
  // Work done by the search so far, against its bound.
  int64_t work = 0;
  int64_t workLimit = kDefaultWorkLimit;
};

namespace {
using State = SearchCache::State;

// A term list kept in one piece: all characters in a row and where each term ends. Derived
// lists are built this way without a string per term.
class List {
 public:
  explicit List(SpareStorage& spare) : spare(&spare) {
    if (spare.empty()) return;
    chars.swap(spare.back().chars);
    ends.swap(spare.back().ends);
    spare.pop_back();
    chars.clear();
    ends.clear();
  }
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  List(List&& other) noexcept
      : spare(other.spare), chars(std::move(other.chars)), ends(std::move(other.ends)) {}
  ~List() {
    if (chars.capacity() > 0 || ends.capacity() > 0) {
      spare->push_back(ListStorage{std::move(chars), std::move(ends)});
    }
  }

  size_t size() const { return ends.size(); }
  std::string_view operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : ends[i - 1];
    return std::string_view(chars.data() + start, ends[i] - start);
  }
  size_t TotalLength() const { return chars.size(); }
  void Reserve(size_t terms, size_t characters) {
    ends.reserve(terms);
    chars.reserve(characters);
  }
  void Add(std::string_view term) {
    chars.insert(chars.end(), term.begin(), term.end());
    ends.push_back(static_cast<uint32_t>(chars.size()));
  }
  // The characters, then the end of every term, then the number of terms: read from the back
  // it gives the list again, so no two lists share a key.
  void EncodeKey(std::string& key) const {
    key.resize(chars.size() + 4 * ends.size() + 4);
    char* out = &key[0];
    if (!chars.empty()) std::memcpy(out, chars.data(), chars.size());
    out += chars.size();
    // In the machine's own byte order: keys live only as long as the process.
    if (!ends.empty()) std::memcpy(out, ends.data(), 4 * ends.size());
    out += 4 * ends.size();
    const uint32_t count = static_cast<uint32_t>(ends.size());
    std::memcpy(out, &count, 4);
  }
  std::vector<std::string> Strings() const {
    std::vector<std::string> terms;
    terms.reserve(size());
    for (size_t i = 0; i < size(); ++i) terms.emplace_back((*this)[i]);
    return terms;
  }

 private:
  SpareStorage* spare;
  std::vector<char> chars;
  std::vector<uint32_t> ends;
};

List FromStrings(SpareStorage& spare, const std::vector<std::string>& terms) {
  List list(spare);
  list.Reserve(terms.size(), static_cast<size_t>(TotalLength(terms)));
  for (const std::string& term : terms) list.Add(term);
  return list;
}

// The key List::EncodeKey gives the same terms, made straight from the strings.
void EncodeKey(const std::vector<std::string>& terms, std::string& key) {
  const size_t characters = static_cast<size_t>(TotalLength(terms));
  key.resize(characters + 4 * terms.size() + 4);
  char* chars = &key[0];
  char* ends = chars + characters;
  uint32_t end = 0;
  for (const std::string& term : terms) {
    if (!term.empty()) std::memcpy(chars, term.data(), term.size());
    chars += term.size();
    end += static_cast<uint32_t>(term.size());
    std::memcpy(ends, &end, 4);
    ends += 4;
  }
  const uint32_t count = static_cast<uint32_t>(terms.size());
  std::memcpy(ends, &count, 4);
}

// Beyond this depth of derived sequences the shape test gives up and answers "maybe".
constexpr int kMaxShapeDepth = 64;
// No budget is enough.
constexpr int32_t kNever = INT32_MAX;
// What a nested search costs the roster solver that starts it: its nested PatternSolver gets
// the budget minus one and gives its own roster one less again.
constexpr int32_t kNestedCost = 2;
// The least budget of any rule that continues a sequence through a nested search.
constexpr int32_t kLeastNested = 1 + kNestedCost;
int32_t LeastBudget(State& memory, const List& terms, int depth);

// What the roster solvers need of their terms before they succeed, each test at least as
// lenient as the solver itself, and the least roster budget at which they might: 1 for the
// rules without a nested search (they refuse only below 1), and 3 for the others, whose nested
// search needs two levels and a budget of 1. Answer counts are ignored.

// The numeric rules fit a list or not whatever the answer count, and a larger budget only adds
// rules; so a solver that fails on these terms asking for nothing at the default budget fails
// at every budget and count.
template <class NumericRuleSolver>
bool NumericRuleMayFit(const List& terms) {
  NumericRuleSolver solver;
  solver.SetPattern(terms.Strings(), 0);
  return solver.Solve();
}

// The numeric rules read their terms first; these loose tests spare building the terms for
// the solver when it could not read them.
bool MayBeNumbers(const List& terms) {
  for (size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].find_first_not_of("+-0123456789 \t\n\v\f\r") != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool MayBeLetters(const List& terms) {
  for (size_t i = 0; i < terms.size(); ++i) {
    const std::string_view term = terms[i];
    if (term.size() != 1) return false;
    const char c = term[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Every term a piece of the first (mirroring keeps that).
bool MayBePieces(const List& terms) {
  for (size_t i = 1; i < terms.size(); ++i) {
    if (terms[0].find(terms[i]) == std::string_view::npos) return false;
  }
  return true;
}

// A cycle of whole terms, tried as the cycle solver tries it.
bool MayCycle(const List& terms) {
  const size_t n = terms.size();
  const size_t limit = std::min(n / 2 + 2, n);
  for (size_t p = 2; p < limit; ++p) {
    bool cycle = true;
    for (size_t k = 0; k + p < n && cycle; ++k) cycle = terms[k] == terms[k + p];
    if (cycle) return true;
  }
  return false;
}

// Lowers best to the budget of a rule that searches each of the given lists, when that is
// lower. Lists are searched in order and the rest skipped once none can lower best.
void OfferNested(State& memory, const List* const* lists, size_t count, int depth, int32_t& best) {
  if (best != kNever) return;
  int32_t needed = 0;
  for (size_t i = 0; i < count; ++i) {
    const int32_t least = LeastBudget(memory, *lists[i], depth + 1);
    if (least == kNever || least + kNestedCost >= best) return;
    needed = std::max(needed, least);
  }
  best = needed + kNestedCost;
}

void OfferPair(State& memory, const List& first, const List& second, int depth, int32_t& best) {
  const List* const lists[] = {&first, &second};
  OfferNested(memory, lists, 2, depth, best);
}

List Characters(SpareStorage& spare, std::string_view term, bool mirrored) {
  List characters(spare);
  characters.Reserve(term.size(), term.size());
  for (size_t i = 0; i < term.size(); ++i) {
    characters.Add(term.substr(mirrored ? term.size() - 1 - i : i, 1));
  }
  return characters;
}

// The adding rule: the characters of the last term, searched when every term grows the one
// before by a characters (at its end, or at its start for the mirrored attempt).
void OfferAdd(State& memory, const List& terms, int depth, int32_t& best) {
  const size_t n = terms.size();
  const size_t first = terms[0].size();
  for (size_t a = 1; a <= 5; ++a) {
    bool lengths = true;
    for (size_t i = 0; i < n && lengths; ++i) lengths = terms[i].size() == first + a * i;
    if (!lengths) continue;
    bool front = true;  // each term starts with the one before
    bool back = true;   // each term ends with the one before (the mirrored attempt)
    for (size_t i = 0; i + 1 < n; ++i) {
      const std::string_view shorter = terms[i];
      const std::string_view longer = terms[i + 1];
      front = front && longer.substr(0, shorter.size()) == shorter;
      back = back && longer.substr(longer.size() - shorter.size()) == shorter;
    }
    const std::string_view last = terms[n - 1];
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
      if (!(mirrored ? back : front)) continue;
      const List characters = Characters(memory.spare, last, mirrored != 0);
      const List* const lists[] = {&characters};
      OfferNested(memory, lists, 1, depth, best);
    }
  }
}

// The symmetric rule runs its adding rules at the default budget whatever its own, so any
// budget from 1 on may do.
bool MayGrowSymmetrically(State& memory, const List& terms, int depth) {
  const size_t core = terms[0].size();
  List left(memory.spare);
  List right(memory.spare);
  left.Reserve(terms.size(), terms.TotalLength());
  right.Reserve(terms.size(), terms.TotalLength());
  left.Add(terms[0]);
  right.Add(terms[0]);
  for (size_t i = 1; i < terms.size(); ++i) {
    const std::string_view term = terms[i];
    if (term.size() < core + 2 || (term.size() - core) % 2 != 0) return false;
    const size_t half = core + (term.size() - core) / 2;
    left.Add(term.substr(0, half));
    right.Add(term.substr(term.size() - half));
  }
  int32_t rightBest = kNever;
  OfferAdd(memory, right, depth, rightBest);
  if (rightBest == kNever) return false;
  int32_t leftBest = kNever;
  OfferAdd(memory, left, depth, leftBest);
  return leftBest != kNever;
}

// Runs of equal characters and their count letters, as the trimming solver makes them; no
// rule when some run has no count letter, so the terms would not come back.
void OfferTrim(State& memory, const List& terms, int depth, int32_t& best) {
  if (best != kNever) return;
  List trimmedTerms(memory.spare);
  List countTerms(memory.spare);
  trimmedTerms.Reserve(terms.size(), terms.TotalLength() + terms.size());
  countTerms.Reserve(terms.size(), terms.TotalLength() + terms.size());
  bool changed = false;
  std::string trimmed;
  std::string counts;
  for (size_t i = 0; i < terms.size(); ++i) {
    const std::string_view term = terms[i];
    trimmed.clear();
    counts.clear();
    if (term.empty()) {
      // An empty term trims to the blank run character with a count of nothing.
      trimmed = " ";
      counts = "A";
    }
    for (size_t at = 0; at < term.size();) {
      size_t end = at + 1;
      while (end < term.size() && term[end] == term[at]) ++end;
      const int64_t length = static_cast<int64_t>(end - at);
      const char letter = LowByte(static_cast<int32_t>((65 + length) & 0xFF));
      if (SignedByte(letter) - 65 != length) return;
      trimmed += term[at];
      counts += letter;
      at = end;
    }
    if (trimmed != term) changed = true;
    trimmedTerms.Add(trimmed);
    countTerms.Add(counts);
  }
  if (changed) OfferPair(memory, trimmedTerms, countTerms, depth, best);
}

// A digit is a byte from 0 to 9 read as a signed 8-bit value, as the split solver reads it.
bool IsDigit(char c) {
  const int v = SignedByte(c);
  return v >= '0' && v <= '9';
}

// Where the split solver cuts term i for each of its seven kinds of split.
int64_t SplitLocation(int type, std::string_view term, size_t i, size_t first) {
  const int64_t len = static_cast<int64_t>(term.size());
  const int64_t index = static_cast<int64_t>(i);
  switch (type) {
    case 0:  // first character
      return std::min<int64_t>(1, len);
    case 1:  // last character
      return std::max<int64_t>(len - 1, 0);
    case 2: {  // leading digits
      int64_t location = 0;
      while (location < len && IsDigit(term[static_cast<size_t>(location)])) ++location;
      return location;
    }
    case 3: {  // trailing digits behind the last non-digit
      int64_t at = len - 1;
      while (at >= 0 && IsDigit(term[static_cast<size_t>(at)])) --at;
      return std::max<int64_t>(at, 0);
    }
    case 4:  // middle
      return len / 2;
    case 5:  // growing
      return std::min(len, index + 1);
    default:  // shrinking
      return std::max<int64_t>(std::min(len, static_cast<int64_t>(first) - index - 1), 0);
  }
}

void OfferSplit(State& memory, const List& terms, int depth, int32_t& best) {
  const size_t first = terms[0].size();
  for (int type = 0; type <= 6 && best == kNever; ++type) {
    List heads(memory.spare);
    List tails(memory.spare);
    heads.Reserve(terms.size(), terms.TotalLength());
    tails.Reserve(terms.size(), terms.TotalLength());
    bool fits = true;
    for (size_t i = 0; i < terms.size() && fits; ++i) {
      const std::string_view term = terms[i];
      const int64_t location = SplitLocation(type, term, i, first);
      fits = location > 0 && static_cast<size_t>(location) < term.size();
      if (!fits) break;
      heads.Add(term.substr(0, static_cast<size_t>(location)));
      tails.Add(term.substr(static_cast<size_t>(location)));
    }
    if (!fits) continue;
    // The shorter side first: it is the cheaper one to rule out.
    if (heads.TotalLength() <= tails.TotalLength()) {
      OfferPair(memory, heads, tails, depth, best);
    } else {
      OfferPair(memory, tails, heads, depth, best);
    }
  }
}

void OfferInterleave(State& memory, const List& terms, int depth, int32_t& best) {
  const size_t n = terms.size();
  for (size_t step = 2; step < (n + 1) / 2 && best == kNever; ++step) {
    int32_t needed = 0;
    for (size_t start = 0; start < step && needed != kNever; ++start) {
      List members(memory.spare);
      members.Reserve(n / step + 1, terms.TotalLength());
      for (size_t i = start; i < n; i += step) members.Add(terms[i]);
      const int32_t least = LeastBudget(memory, members, depth + 1);
      needed = least == kNever || least + kNestedCost >= best ? kNever : std::max(needed, least);
    }
    if (needed != kNever) best = needed + kNestedCost;
  }
}

void OfferSlice(State& memory, const List& terms, int depth, int32_t& best) {
  size_t shortest = terms[0].size();
  for (size_t i = 0; i < terms.size(); ++i) shortest = std::min(shortest, terms[i].size());
  for (size_t w = shortest; w >= 1 && best == kNever; --w) {
    List counts(memory.spare);
    List slices(memory.spare);
    counts.Reserve(terms.size(), terms.size());
    slices.Reserve(terms.TotalLength() / w, terms.TotalLength());
    size_t longest = 0;
    bool fits = true;
    for (size_t i = 0; i < terms.size(); ++i) {
      const std::string_view term = terms[i];
      const size_t k = term.size() / w;
      if (term.size() % w != 0 || k > 62) {
        fits = false;
        break;
      }
      longest = std::max(longest, term.size());
      const char letter = static_cast<char>(65 + k);
      counts.Add(std::string_view(&letter, 1));
      for (size_t at = 0; at < term.size(); at += w) slices.Add(term.substr(at, w));
    }
    if (!fits || longest <= w) continue;
    OfferPair(memory, counts, slices, depth, best);
  }
}

// A lower bound of the roster budget at which a search of these terms might succeed, whatever
// its answer count; kNever when none can.
int32_t LeastBudget(State& memory, const List& terms, int depth) {
  if (terms.size() < 3 || terms.size() > kMaxTerms) return kNever;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (terms[i].size() > kMaxTermLength) return kNever;
  }
  if (depth > kMaxShapeDepth) return 1;
  // A full memory is emptied only between searches (entries are held meanwhile); until then
  // the test answers "maybe at once", which is always safe.
  if (memory.bytes > kMaxBytes) return 1;
  std::string& key = memory.key;
  terms.EncodeKey(key);
  bool added = false;
  Entry& entry = memory.entries.Get(key, added);
  if (added) {
    memory.bytes += key.size() + kEntryOverhead;
  } else if (entry.least >= 0) {
    return entry.least;
  }
  // Past the bound on work the search is abandoned; "maybe" is always safe meanwhile.
  memory.work += static_cast<int64_t>(terms.TotalLength() + terms.size());
  if (memory.work > memory.workLimit) return 1;
  // Entries stay where they are when others are added. Derived sequences are shorter in some
  // measure, so a sequence never derives itself; were it to, the provisional answer 1 keeps
  // the test on the safe side.
  entry.least = 1;
  int32_t best = kNever;
  // The cheapest tests first; all of these give the same least budget.
  if (MayCycle(terms) || (MayBeNumbers(terms) && NumericRuleMayFit<StrToNumSolver>(terms)) ||
      (MayBeLetters(terms) && NumericRuleMayFit<AlphaSolver>(terms)) ||
      (MayBePieces(terms) && NumericRuleMayFit<CutSolver>(terms)) ||
      MayGrowSymmetrically(memory, terms, depth)) {
    best = 1;
  } else {
    // The first nested rule found settles the list: looking further for the cheapest one can
    // take very long on long lists, and every nested rule needs at least kLeastNested.
    OfferAdd(memory, terms, depth, best);
    OfferTrim(memory, terms, depth, best);
    OfferSplit(memory, terms, depth, best);
    OfferInterleave(memory, terms, depth, best);
    OfferSlice(memory, terms, depth, best);
    if (best != kNever) best = kLeastNested;
  }
  entry.least = best;
  return best;
}

size_t ResultBytes(const SearchCache::Result& result) {
  size_t bytes = result.description.size();
  for (const std::string& term : result.answer) bytes += term.size() + sizeof(std::string);
  return bytes;
}
}  // namespace

SearchCache::SearchCache() : state(std::make_unique<State>()) {}

SearchCache::SearchCache(bool enabled) : SearchCache() { state->enabled = enabled; }

SearchCache::~SearchCache() = default;

void SearchCache::SetEnabled(bool enabled) {
  state->enabled = enabled;
  Clear();
}

bool SearchCache::Enabled() const { return state->enabled; }

void SearchCache::Clear() {
  state->entries.Clear();
  state->bytes = 0;
  ++state->generation;
}

void SearchCache::StartSearch() {
  Clear();
  state->work = 0;
  budgetLimited = false;
}

void SearchCache::SetWorkLimit(int64_t limit) { state->workLimit = limit; }

void SearchCache::CountWork(int64_t units) { state->work += units; }

void SearchCache::ResetWork() { state->work = 0; }

bool SearchCache::Exhausted() const { return state->work > state->workLimit; }

int64_t SearchCache::Work() const { return state->work; }

size_t SearchCache::Size() const {
  size_t size = 0;
  state->entries.ForEach([&size](const Entry& entry) { size += entry.slots.empty() ? 0 : 1; });
  return size;
}

SearchCache::Lookup::Lookup(SearchCache& memory, const std::vector<std::string>& pattern)
    : memory(*memory.state), pattern(pattern) {}

SearchCache::Lookup::Entry* SearchCache::Lookup::Get() {
  if (!memory.enabled) return nullptr;
  if (entry != nullptr && generation == memory.generation) return entry;
  if (key.empty()) EncodeKey(pattern, key);
  bool added = false;
  entry = &memory.entries.Get(key, added);
  if (added) memory.bytes += key.size() + kEntryOverhead;
  generation = memory.generation;
  return entry;
}

bool SearchCache::Lookup::Find(int32_t answerCount, int32_t budget, Result& result) {
  Entry* const known = Get();
  if (known == nullptr) return false;
  for (const auto& counted : known->slots) {
    if (counted.first != answerCount) continue;
    const Slot& slot = counted.second;
    if (slot.hasOpen && budget >= slot.openFrom) {
      result = slot.open;
      return true;
    }
    for (const auto& exact : slot.exact) {
      if (exact.first == budget) {
        result = exact.second;
        return true;
      }
    }
    return false;
  }
  return false;
}

int32_t SearchCache::Lookup::LeastBudget() {
  Entry* const known = Get();
  if (known == nullptr) return 1;
  if (known->least >= 0) return known->least;
  // Fills in known->least, unless the bound on work stopped the test.
  return ::LeastBudget(memory, FromStrings(memory.spare, pattern), 0);
}

bool SearchCache::Lookup::MayEverSolve() { return LeastBudget() != kNever; }

void SearchCache::Lookup::Store(int32_t answerCount, int32_t budget, const Result& result) {
  if (!memory.enabled) return;
  const size_t bytes = ResultBytes(result) + kEntryOverhead;
  if (memory.bytes + bytes > kMaxBytes) {
    memory.entries.Clear();
    memory.bytes = 0;
    ++memory.generation;
  }
  Entry* const known = Get();
  memory.bytes += bytes;
  auto counted = std::find_if(known->slots.begin(), known->slots.end(),
                              [answerCount](const auto& c) { return c.first == answerCount; });
  if (counted == known->slots.end()) {
    known->slots.emplace_back(answerCount, Slot());
    counted = known->slots.end() - 1;
  }
  Slot& slot = counted->second;
  if (result.limited) {
    slot.exact.emplace_back(budget, result);
  } else if (!slot.hasOpen || budget < slot.openFrom) {
    slot.hasOpen = true;
    slot.openFrom = budget;
    slot.open = result;
  }
}

bool SearchCache::MayEverSolve(const std::vector<std::string>& pattern) {
  return Lookup(*this, pattern).MayEverSolve();
}

int32_t SearchCache::LeastBudget(const std::vector<std::string>& pattern) {
  return Lookup(*this, pattern).LeastBudget();
}

bool SearchCache::Find(const std::vector<std::string>& pattern, int32_t answerCount, int32_t budget,
                       Result& result) {
  return Lookup(*this, pattern).Find(answerCount, budget, result);
}

void SearchCache::Store(const std::vector<std::string>& pattern, int32_t answerCount,
                        int32_t budget, const Result& result) {
  Lookup(*this, pattern).Store(answerCount, budget, result);
}
