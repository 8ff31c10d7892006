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

struct Memory {
  bool enabled = kEnabledByDefault;
  size_t bytes = 0;
  std::unordered_map<std::string, SearchCache::Result> results;
};

Memory& TheMemory() {
  static Memory memory;
  return memory;
}

void AppendNumber(std::string& key, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) key += static_cast<char>((value >> shift) & 0xFFu);
}

// One key for the whole search: count, budget, then every term behind its length, so that no
// two different searches share a key.
std::string MakeKey(const std::vector<std::string>& pattern, int32_t answerCount, int32_t budget) {
  std::string key;
  size_t size = 12;
  for (const std::string& term : pattern) size += 4 + term.size();
  key.reserve(size);
  AppendNumber(key, static_cast<uint32_t>(answerCount));
  AppendNumber(key, static_cast<uint32_t>(budget));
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
  auto found = memory.results.find(MakeKey(pattern, answerCount, budget));
  if (found == memory.results.end()) return false;
  result = found->second;
  return true;
}

void SearchCache::Store(const std::vector<std::string>& pattern, int32_t answerCount,
                        int32_t budget, const Result& result) {
  Memory& memory = TheMemory();
  if (!memory.enabled) return;
  std::string key = MakeKey(pattern, answerCount, budget);
  const size_t bytes = key.size() + ResultBytes(result) + kEntryOverhead;
  if (memory.bytes + bytes > kMaxBytes) Clear();
  auto inserted = memory.results.emplace(std::move(key), result);
  if (inserted.second) memory.bytes += bytes;
}
