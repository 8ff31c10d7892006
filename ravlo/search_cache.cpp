#include "search_cache.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "platform.h"
#include "search_limits.h"
#include "shape_conditions.h"

namespace ravlo {

namespace {
// About this many bytes of keys and results are kept before the memory starts again; a
// search of ten terms of twenty characters stays well inside it.
constexpr size_t kMaxBytes = size_t{256} << 20;
// Rough bookkeeping cost of one entry beyond its text.
constexpr size_t kEntryOverhead = 128;
// The table's share per entry beside the entry itself: sixteen bytes a slot at a load between
// three eighths and three quarters, the old and the new slots together while the table grows,
// and its place in the list of entries. Counting less let a search of ten random terms of a
// hundred characters over three symbols use 300 MB where the bound says 256.
constexpr size_t kSlotBytes = 64;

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

// The results of the searches of one term list, per answer count.
struct Results {
  // Failures that no answer count limited: they hold for every count.
  Slot anyCount;
  // Failures that hold from some count on, by that count.
  std::vector<std::pair<int64_t, Slot>> fromCount;
  std::vector<std::pair<int32_t, Slot>> slots;
};

// What the memory counts against its cap for one entry beside its terms: the size an entry
// had when it held its results itself. Counting the same bytes keeps the moments at which a
// full memory starts again, and so the work a search counts, as they were.
constexpr size_t kCountedEntryBytes = 152;
}  // namespace

// Everything known of one term list: the shape test's findings and the results per answer
// count. Most lists are only ever shape-tested (the derived lists of the rules' conditions),
// so the results sit apart, made on the first one stored: the entry stays small, and the
// table's lists and findings take less memory and fewer cache lines.
struct SearchCache::Lookup::Entry {
  // The shape test's findings: a search with a roster budget below hopelessBelow fails, from
  // mayFrom on it might succeed, and with hopelessAlways it fails at every budget.
  int32_t hopelessBelow = INT32_MIN;
  int32_t mayFrom = INT32_MAX;
  bool hopelessAlways = false;
  bool testing = false;              // the shape test of these terms is running
  bool ceilingTested = false;        // the shape test has run at the deepest level's budget
  std::unique_ptr<Results> results;  // null until a result is stored
};

namespace {
using Entry = SearchCache::Lookup::Entry;

// A key of the table: a term list as a TermList or as strings, with its hash.
class ListKey {
 public:
  explicit ListKey(const TermList& list)
      : list(&list), terms(list.size()), characters(list.TotalLength()) {}
  explicit ListKey(const std::vector<std::string>& strings)
      : strings(&strings), terms(strings.size()), characters(0) {
    for (const std::string& term : strings) characters += term.size();
  }
  size_t Terms() const { return terms; }
  size_t Characters() const { return characters; }
  // True when these are the terms whose term ends and characters are given.
  bool Equals(const uint32_t* ends, const char* chars) const {
    if (list != nullptr) {
      return (terms == 0 || std::memcmp(ends, list->Ends(), 4 * terms) == 0) &&
             (characters == 0 || std::memcmp(chars, list->Characters(), characters) == 0);
    }
    uint32_t end = 0;
    for (size_t i = 0; i < terms; ++i) {
      const std::string& term = (*strings)[i];
      if (!term.empty() && std::memcmp(chars + end, term.data(), term.size()) != 0) return false;
      end += static_cast<uint32_t>(term.size());
      if (ends[i] != end) return false;
    }
    return true;
  }
  void Write(uint32_t* ends, char* chars) const {
    if (list != nullptr) {
      if (terms > 0) std::memcpy(ends, list->Ends(), 4 * terms);
      if (characters > 0) std::memcpy(chars, list->Characters(), characters);
      return;
    }
    uint32_t end = 0;
    for (size_t i = 0; i < terms; ++i) {
      const std::string& term = (*strings)[i];
      if (!term.empty()) std::memcpy(chars + end, term.data(), term.size());
      end += static_cast<uint32_t>(term.size());
      ends[i] = end;
    }
  }

 private:
  const TermList* list = nullptr;
  const std::vector<std::string>* strings = nullptr;
  size_t terms;
  size_t characters;
};

// The entries by term list: open addressing over the lists' hashes, the terms compared only
// when the hashes agree. Each entry sits right after its terms in large blocks of memory, and
// stays where it is while others are added. A look-up that finds its terms then reads on into
// the entry's first fields (the shape test's findings) in order: the slot and one run of
// memory, rather than a jump back to the entry's start.
class Table {
 public:
  Table() = default;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  ~Table() { Clear(); }

  // The entry of the key, made empty when there was none; added tells the bytes it took then,
  // and is 0 when the entry was there.
  Entry& Get(const ListKey& key, uint64_t hash, size_t& added) {
    if ((used + 1) * 4 > slotCount * 3) Grow();
    const size_t mask = slotCount - 1;
    for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots[at];
      if (slot.node == nullptr) {
        slot.hash = hash;
        slot.node = NewNode(key, added);
        ++used;
        return slot.node->Item();
      }
      if (slot.hash == hash && slot.node->terms == key.Terms() &&
          slot.node->characters == key.Characters() &&
          key.Equals(slot.node->Ends(), slot.node->Characters())) {
        added = 0;
        return slot.node->Item();
      }
    }
  }
  void Clear() {
    for (Node* node : nodes) node->Item().~Entry();
    nodes.clear();
    for (const Block& block : blocks) FreeLarge(block.memory, block.size);
    blocks.clear();
    free = nullptr;
    left = 0;
    FreeLarge(slots, slotCount * sizeof(Slot));
    slots = nullptr;
    slotCount = 0;
    used = 0;
  }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (Node* node : nodes) visit(static_cast<const Entry&>(node->Item()));
  }

 private:
  // The sizes of a term list, followed in memory by the ends of its terms, their characters
  // and then the entry (at the first place aligned for it).
  struct Node {
    size_t terms = 0;
    size_t characters = 0;
    uint32_t* Ends() { return reinterpret_cast<uint32_t*>(this + 1); }
    char* Characters() { return reinterpret_cast<char*>(Ends() + terms); }
    static size_t EntryOffset(size_t terms, size_t characters) {
      return (sizeof(Node) + 4 * terms + characters + alignof(Entry) - 1) / alignof(Entry) *
             alignof(Entry);
    }
    Entry& Item() {
      return *std::launder(
          reinterpret_cast<Entry*>(reinterpret_cast<char*>(this) + EntryOffset(terms, characters)));
    }
  };
  struct Slot {
    uint64_t hash = 0;
    Node* node = nullptr;
  };
  static constexpr size_t kBlockBytes = size_t{2} << 20;

  Node* NewNode(const ListKey& key, size_t& bytes) {
    constexpr size_t align = std::max(alignof(Node), alignof(Entry));
    const size_t at = Node::EntryOffset(key.Terms(), key.Characters());
    const size_t size = (at + sizeof(Entry) + align - 1) / align * align;
    bytes = (at + kCountedEntryBytes + align - 1) / align * align;
    if (left < size) {
      // Blocks are aligned for any fundamental type, so for a node and an entry too.
      // The first blocks are small, so that a small search sets up little.
      const size_t blockSize =
          std::max(std::min(kBlockBytes, size_t{16} << (10 + blocks.size())), size);
      blocks.reserve(blocks.size() + 1);
      blocks.push_back(Block{static_cast<char*>(AllocateLarge(blockSize)), blockSize});
      free = blocks.back().memory;
      left = blockSize;
    }
    Node* const node = new (free) Node();
    node->terms = key.Terms();
    node->characters = key.Characters();
    key.Write(node->Ends(), node->Characters());
    new (free + at) Entry();
    free += size;
    left -= size;
    nodes.push_back(node);
    return node;
  }
  void Grow() {
    Slot* const old = slots;
    const size_t oldCount = slotCount;
    const size_t count = oldCount == 0 ? 1024 : oldCount * 2;
    slots = static_cast<Slot*>(AllocateLarge(count * sizeof(Slot)));
    slotCount = count;
    std::uninitialized_fill_n(slots, count, Slot());
    const size_t mask = count - 1;
    for (size_t i = 0; i < oldCount; ++i) {
      const Slot& slot = old[i];
      if (slot.node == nullptr) continue;
      size_t at = static_cast<size_t>(slot.hash) & mask;
      while (slots[at].node != nullptr) at = (at + 1) & mask;
      slots[at] = slot;
    }
    FreeLarge(old, oldCount * sizeof(Slot));
  }

  // A power of two of them, at most three quarters used; in large pages, as every look-up
  // lands somewhere else in them.
  Slot* slots = nullptr;
  size_t slotCount = 0;
  size_t used = 0;
  std::vector<Node*> nodes;  // every node, for clearing
  struct Block {
    char* memory;  // from AllocateLarge
    size_t size;
  };
  std::vector<Block> blocks;
  char* free = nullptr;  // the unused rest of the last block
  size_t left = 0;
};

}  // namespace

// Everything one search tree remembers; it answers the rules' shape tests for derived lists.
struct SearchCache::State : ShapeTest {
  bool enabled = kEnabledByDefault;
  SearchCache::RosterTest rosterTest = nullptr;
  size_t bytes = 0;
  // Counts the clearings, so that a lookup knows when its entry is gone.
  uint64_t generation = 1;
  Table entries;
  // Whether the search has looked up a list yet: the first is its top-level list.
  bool looked = false;
  // The budget of the top-level search's roster at its deepest level.
  int32_t deepestBudget = kLevelCap;
  // Work done by the search so far, against its bound.
  int64_t work = 0;
  int64_t workLimit = kDefaultWorkLimit;
  // The caller's time limit, or null; the work at which the clock is read next (never
  // without a deadline, so that a search without one pays a comparison only); whether it
  // has passed.
  const engine::Deadline* deadline = nullptr;
  int64_t clockAt = INT64_MAX;
  bool timedOut = false;

  void CountWork(int64_t units) {
    work += units;
    if (work >= clockAt) ReadClock();
  }
  bool ReadClock() {
    if (deadline == nullptr || timedOut) {
      clockAt = INT64_MAX;
      return timedOut;
    }
    clockAt = work + kClockEvery;
    if (deadline->Passed()) {
      timedOut = true;
      clockAt = INT64_MAX;
    }
    return timedOut;
  }
  // The next reading of the clock after the work count was set anew.
  void RestartClock() {
    clockAt = deadline == nullptr || timedOut ? INT64_MAX : work + kClockEvery;
  }
  bool Stopped() const { return work > workLimit || timedOut; }

  bool MayFind(const TermList& terms, int32_t budget) override;
  // The shape test of an entry's terms at a budget, remembered; terms() gives the terms as a
  // TermList when the test must run.
  template <class MakeTerms>
  bool Decide(Entry& entry, int32_t budget, MakeTerms terms, bool ceilingFirst);
  template <class MakeTerms>
  bool DecideAt(Entry& entry, int32_t budget, MakeTerms& terms);
};

namespace {
using State = SearchCache::State;

size_t ResultBytes(const SearchCache::Result& result) {
  // The rule counts as its tag text (nodes are shared among results).
  size_t bytes = result.rule ? result.rule->tagLength : 0;
  if (result.answer == nullptr) return bytes;
  for (const std::string& term : *result.answer) bytes += term.size() + sizeof(std::string);
  return bytes;
}
}  // namespace

template <class MakeTerms>
bool State::Decide(Entry& entry, int32_t budget, MakeTerms terms, bool ceilingFirst) {
  // Most top-level lists fit no rule at any budget the search asks. Testing them once at the
  // largest such budget settles them for good, where testing at each level's budget would test
  // them and the lists derived from them again at every level.
  if (ceilingFirst && budget < deepestBudget && !entry.ceilingTested && budget < entry.mayFrom &&
      !entry.hopelessAlways) {
    entry.ceilingTested = true;
    const int32_t outer = ExchangeBound(kNever);
    DecideAt(entry, deepestBudget, terms);
    ExchangeBound(outer);
  }
  return DecideAt(entry, budget, terms);
}

template <class MakeTerms>
bool State::DecideAt(Entry& entry, int32_t budget, MakeTerms& terms) {
  if (entry.hopelessAlways) return false;
  if (budget >= entry.mayFrom) return true;
  // No search succeeds without a budget of at least 1.
  if (budget < std::max(entry.hopelessBelow, 1)) {
    NoteBound(std::max(entry.hopelessBelow, 1));
    return false;
  }
  // Past the bound on work the search is abandoned; "maybe" is always safe meanwhile. So is it
  // for a list met again while it is being tested (derived lists are shorter in some measure,
  // so that is never expected).
  if (Stopped() || entry.testing) return true;
  const TermList& list = terms();
  CountWork(static_cast<int64_t>(list.TotalLength() + list.size()));
  // Entries stay where they are while others are added, and the memory is emptied only
  // between searches.
  entry.testing = true;
  const int32_t outer = ExchangeBound(kNever);
  const bool may = rosterTest(list, budget, *this);
  const int32_t least = ExchangeBound(outer);
  entry.testing = false;
  if (may) {
    entry.mayFrom = std::min(entry.mayFrom, budget);
  } else if (least == kNever) {
    entry.hopelessAlways = true;
  } else {
    entry.hopelessBelow = std::max(entry.hopelessBelow, least);
  }
  if (!may) NoteBound(least);
  return may;
}

bool State::MayFind(const TermList& terms, int32_t budget) {
  // Terms within the bounds of their count, and no longer in all than one term may be, need
  // no look at each term.
  if (terms.size() < kMinTerms || terms.size() > kMaxTerms) return false;
  if (terms.TotalLength() > kMaxTermLength && TermsRefused(terms)) return false;
  // A full memory is emptied only between searches (entries are held meanwhile); until then
  // the test answers "maybe", which is always safe.
  if (!enabled || bytes > kMaxBytes) return true;
  size_t added = 0;
  Entry& entry = entries.Get(ListKey(terms), terms.Hash(), added);
  if (added > 0) bytes += added + kSlotBytes;
  return Decide(
      entry, budget, [&terms]() -> const TermList& { return terms; }, false);
}

SearchCache::SearchCache(RosterTest rosterTest) : state(std::make_unique<State>()) {
  state->rosterTest = rosterTest;
}

SearchCache::SearchCache(RosterTest rosterTest, bool enabled) : SearchCache(rosterTest) {
  state->enabled = enabled;
}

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

void SearchCache::StartSearch(int32_t deepestBudget) {
  state->deepestBudget = deepestBudget;
  Clear();
  state->looked = false;
  state->work = 0;
  state->RestartClock();
  budgetLimited = false;
  countFrom = kEveryCount;
}

ShapeTest& SearchCache::Shapes() { return *state; }

void SearchCache::SetWorkLimit(int64_t limit) { state->workLimit = limit; }

void SearchCache::CountWork(int64_t units) { state->CountWork(units); }

void SearchCache::ResetWork() {
  state->work = 0;
  state->RestartClock();
}

bool SearchCache::Exhausted() const { return state->Stopped(); }

void SearchCache::SetDeadline(const engine::Deadline* deadline) {
  state->deadline = deadline;
  state->timedOut = false;
  state->RestartClock();
}

bool SearchCache::DeadlinePassed() { return state->ReadClock(); }

bool SearchCache::TimedOut() const { return state->timedOut; }

int64_t SearchCache::Work() const { return state->work; }

size_t SearchCache::Size() const {
  size_t size = 0;
  state->entries.ForEach([&size](const Entry& entry) {
    const Results* results = entry.results.get();
    if (results == nullptr) return;
    const bool any = results->anyCount.hasOpen || !results->anyCount.exact.empty();
    size += results->slots.empty() && results->fromCount.empty() && !any ? 0 : 1;
  });
  return size;
}

SearchCache::Lookup::Lookup(SearchCache& memory, const std::vector<std::string>& pattern)
    : memory(*memory.state), pattern(pattern) {}

SearchCache::Lookup::Entry* SearchCache::Lookup::Get() {
  if (!memory.enabled) return nullptr;
  if (entry != nullptr && generation == memory.generation) return entry;
  if (!hashed) {
    hash = HashTerms(pattern);
    hashed = true;
  }
  size_t added = 0;
  entry = &memory.entries.Get(ListKey(pattern), hash, added);
  if (added > 0) memory.bytes += added + kSlotBytes;
  generation = memory.generation;
  return entry;
}

namespace {
// The result of a slot that holds at this budget, or null.
const SearchCache::Result* SlotResult(const Slot& slot, int32_t budget) {
  if (slot.hasOpen && budget >= slot.openFrom) return &slot.open;
  for (const auto& exact : slot.exact) {
    if (exact.first == budget) return &exact.second;
  }
  return nullptr;
}
}  // namespace

bool SearchCache::Lookup::Find(int32_t answerCount, int32_t budget, Result& result) {
  const Entry* const record = Get();
  if (record == nullptr || record->results == nullptr) return false;
  const Results* const known = record->results.get();
  const Result* found = SlotResult(known->anyCount, budget);
  for (auto from = known->fromCount.begin(); found == nullptr && from != known->fromCount.end();
       ++from) {
    if (answerCount >= from->first) found = SlotResult(from->second, budget);
  }
  for (auto counted = known->slots.begin(); found == nullptr && counted != known->slots.end();
       ++counted) {
    if (counted->first == answerCount) found = SlotResult(counted->second, budget);
  }
  if (found == nullptr) return false;
  result = *found;
  return true;
}

bool SearchCache::Lookup::MayFind(int32_t budget, bool& limited) {
  limited = false;
  if (TermsRefused(pattern)) return false;
  Entry* const known = Get();
  if (known == nullptr || memory.bytes > kMaxBytes) return true;
  const int32_t outer = memory.ExchangeBound(ShapeTest::kNever);
  // Only the top-level list is tested at the deepest level's budget first: the lists that
  // nested searches look up are mostly tested at their own budgets already, as derived lists
  // of the shape test above them.
  const bool firstLookup = !memory.looked;
  memory.looked = true;
  std::optional<TermList> list;
  const bool may = memory.Decide(
      *known, budget,
      [this, &list]() -> const TermList& {
        list.emplace(memory.NewList());
        list->Reserve(pattern.size(), static_cast<size_t>(TotalLength(pattern)));
        for (const std::string& term : pattern) list->Add(term);
        return *list;
      },
      firstLookup);
  limited = memory.ExchangeBound(outer) != ShapeTest::kNever;
  return may;
}

void SearchCache::Lookup::Store(int32_t answerCount, int32_t budget, const Result& result) {
  if (!memory.enabled) return;
  const size_t bytes = ResultBytes(result) + kEntryOverhead;
  if (memory.bytes + bytes > kMaxBytes) {
    memory.entries.Clear();
    memory.bytes = 0;
    ++memory.generation;
  }
  Entry* const record = Get();
  memory.bytes += bytes;
  if (record->results == nullptr) record->results = std::make_unique<Results>();
  Results* const known = record->results.get();
  Slot* target = &known->anyCount;
  if (!result.solved && result.countFrom != kEveryCount && result.countFrom <= answerCount) {
    auto from = std::find_if(known->fromCount.begin(), known->fromCount.end(),
                             [&result](const auto& f) { return f.first == result.countFrom; });
    if (from == known->fromCount.end()) {
      known->fromCount.emplace_back(result.countFrom, Slot());
      from = known->fromCount.end() - 1;
    }
    target = &from->second;
  } else if (result.solved || result.countFrom != kEveryCount) {
    auto counted = std::find_if(known->slots.begin(), known->slots.end(),
                                [answerCount](const auto& c) { return c.first == answerCount; });
    if (counted == known->slots.end()) {
      known->slots.emplace_back(answerCount, Slot());
      counted = known->slots.end() - 1;
    }
    target = &counted->second;
  }
  Slot& slot = *target;
  if (result.limited) {
    slot.exact.emplace_back(budget, result);
  } else if (!slot.hasOpen || budget < slot.openFrom) {
    slot.hasOpen = true;
    slot.openFrom = budget;
    slot.open = result;
  }
}

bool SearchCache::MayFind(const std::vector<std::string>& pattern, int32_t budget, bool& limited) {
  return Lookup(*this, pattern).MayFind(budget, limited);
}

bool SearchCache::MaySearch(const std::vector<std::string>& pattern, int32_t rosterBudget) {
  bool limited = false;
  const bool may = MayFind(pattern, rosterBudget - ShapeTest::kNestedCost, limited);
  if (limited) NoteBudgetLimit();
  return may;
}

bool SearchCache::MayEverSolve(const std::vector<std::string>& pattern) {
  bool limited = false;
  return MayFind(pattern, kLargestBudget, limited) || limited;
}

int32_t SearchCache::LeastBudget(const std::vector<std::string>& pattern) {
  if (!MayEverSolve(pattern)) return INT32_MAX;
  bool limited = false;
  for (int32_t budget = 1; budget < kLargestBudget; ++budget) {
    if (MayFind(pattern, budget, limited)) return budget;
  }
  return kLargestBudget;
}

bool SearchCache::Find(const std::vector<std::string>& pattern, int32_t answerCount, int32_t budget,
                       Result& result) {
  return Lookup(*this, pattern).Find(answerCount, budget, result);
}

void SearchCache::Store(const std::vector<std::string>& pattern, int32_t answerCount,
                        int32_t budget, const Result& result) {
  Lookup(*this, pattern).Store(answerCount, budget, result);
}

}  // namespace ravlo
