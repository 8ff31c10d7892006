/*
 * Stores a list of terms in two flat buffers, one for the characters and one for the terms' ends,
 * and writes term lists out as byte keys. A list takes its buffers from a shared pool of spares
 * and its destructor puts them back, so the pool must outlive the lists. Both key writers lay out
 * the characters, then four bytes per term, then the count.
 */
#include "shapetest.h"

#include <cstring>
#include <utility>

TermList::TermList(TermListSpares& spares) : spares(&spares) {
  if (spares.empty()) return;
  chars.swap(spares.back().chars);
  ends.swap(spares.back().ends);
  spares.pop_back();
  // Clearing drops the old terms but keeps the capacity, which is the point of reusing a spare.
  chars.clear();
  ends.clear();
}

TermList::TermList(TermList&& other) noexcept
    : spares(other.spares), chars(std::move(other.chars)), ends(std::move(other.ends)) {}

TermList::~TermList() {
  // A list whose buffers were moved away has no capacity left, so only the new owner returns them.
  if (chars.capacity() > 0 || ends.capacity() > 0) {
    spares->push_back(TermListStorage{std::move(chars), std::move(ends)});
  }
}

void TermList::EncodeKey(std::string& key) const {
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

std::vector<std::string> TermList::Strings() const {
  std::vector<std::string> terms;
  terms.reserve(size());
  for (size_t i = 0; i < size(); ++i) terms.emplace_back((*this)[i]);
  return terms;
}

void EncodeTermsKey(const std::vector<std::string>& terms, std::string& key) {
  size_t characters = 0;
  for (const std::string& term : terms) characters += term.size();
  key.resize(characters + 4 * terms.size() + 4);
  char* chars = &key[0];
  char* ends = chars + characters;
  // Ends are running totals: ab, an empty term and c give 2, 2, 3, in a key of 3 + 12 + 4 = 19
  // bytes.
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

ShapeTest::~ShapeTest() = default;
