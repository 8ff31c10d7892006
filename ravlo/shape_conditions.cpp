/*
 * Holds the slower work behind term lists: regrowing raw storage when an addition does not fit,
 * freeing it, and copying or hashing terms as strings.
 */
#include "shape_conditions.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ravlo {

TermListSpares::~TermListSpares() {
  for (const TermListStorage& storage : spare) Free(storage);
}

void TermListSpares::Free(const TermListStorage& storage) {
  delete[] storage.chars;
  delete[] storage.ends;
}

void TermList::GrowCharacters(size_t least) {
  // Doubling keeps repeated adds cheap, and least covers empty room: from 0, five characters get
  // 5, and a sixth then gets 10.
  const size_t size = std::max(least, 2 * room.charRoom);
  char* const grown = new char[size];
  if (characters > 0) std::memcpy(grown, room.chars, characters);
  delete[] room.chars;
  room.chars = grown;
  room.charRoom = size;
}

void TermList::GrowEnds(size_t least) {
  const size_t size = std::max(least, 2 * room.endRoom);
  uint32_t* const grown = new uint32_t[size];
  // Storage taken from spares may still hold an earlier list's ends, so only this list's are
  // copied.
  if (terms > 0) std::memcpy(grown, room.ends, 4 * terms);
  delete[] room.ends;
  room.ends = grown;
  room.endRoom = size;
}

std::vector<std::string> TermList::Strings() const {
  std::vector<std::string> terms;
  terms.reserve(size());
  for (size_t i = 0; i < size(); ++i) terms.emplace_back((*this)[i]);
  return terms;
}

uint64_t HashTerms(const std::vector<std::string>& terms) {
  TermsHash hash;
  for (const std::string& term : terms) hash.Add(term);
  return hash.Value();
}

ShapeTest::~ShapeTest() = default;

}  // namespace ravlo
