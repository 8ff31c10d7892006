#include "searchcache.h"

#include <unordered_map>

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

struct Memory {
  bool enabled = kEnabledByDefault;
  size_t bytes = 0;
  std::unordered_map<std::string, Slot> results;
};

Memory& TheMemory() {
  static Memory memory;
  return memory;
}

void AppendNumber(std::string& key, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) key += static_cast<char>((value >> shift) & 0xFFu);
}

// One key for the term list and count: the count, then every term behind its length, so that
// no two different searches share a key.
std::string MakeKey(const std::vector<std::string>& pattern, int32_t answerCount) {
  std::string key;
  size_t size = 8;
  for (const std::string& term : pattern) size += 4 + term.size();
  key.reserve(size);
  AppendNumber(key, static_cast<uint32_t>(answerCount));
  AppendNumber(key, static_cast<uint32_t>(pattern.size()));
  for (const std::string& term : pattern) {
    AppendNumber(key, static_cast<uint32_t>(term.size()));
    key += term;
  }
  return key;
}

size_t ResultBytes(const SearchCache::Result& result) {
  size_t bytes = result.description.size();
  for (const std::string& term : result.answer) bytes += term.size() + sizeof(std::string);
  return bytes;
}
}  // namespace

bool SearchCache::budgetLimited = false;

void SearchCache::SetEnabled(bool enabled) {
  TheMemory().enabled = enabled;
  Clear();
}

bool SearchCache::Enabled() { return TheMemory().enabled; }

void SearchCache::Clear() {
  Memory& memory = TheMemory();
  memory.results.clear();
  memory.bytes = 0;
}

size_t SearchCache::Size() { return TheMemory().results.size(); }

bool SearchCache::Find(const std::vector<std::string>& pattern, int32_t answerCount, int32_t budget,
                       Result& result) {
  Memory& memory = TheMemory();
  if (!memory.enabled) return false;
  auto found = memory.results.find(MakeKey(pattern, answerCount));
  if (found == memory.results.end()) return false;
  const Slot& slot = found->second;
  if (slot.hasOpen && budget >= slot.openFrom) {
    result = slot.open;
    return true;
  }
  for (const auto& entry : slot.exact) {
    if (entry.first == budget) {
      result = entry.second;
      return true;
    }
  }
  return false;
}

void SearchCache::Store(const std::vector<std::string>& pattern, int32_t answerCount,
                        int32_t budget, const Result& result) {
  Memory& memory = TheMemory();
  if (!memory.enabled) return;
  std::string key = MakeKey(pattern, answerCount);
  const size_t bytes = key.size() + ResultBytes(result) + kEntryOverhead;
  if (memory.bytes + bytes > kMaxBytes) Clear();
  memory.bytes += bytes;
  Slot& slot = memory.results[std::move(key)];
  if (result.limited) {
    slot.exact.emplace_back(budget, result);
  } else if (!slot.hasOpen || budget < slot.openFrom) {
    slot.hasOpen = true;
    slot.openFrom = budget;
    slot.open = result;
  }
}
