#include "shape_conditions.h"

#include <cstring>
#include <utility>

namespace ravlo {

TermList::TermList(TermListSpares& spares) : spares(&spares) {
  if (spares.empty()) return;
  chars.swap(spares.back().chars);
  ends.swap(spares.back().ends);
  spares.pop_back();
  chars.clear();
  ends.clear();
}

TermList::TermList(TermList&& other) noexcept
    : spares(other.spares),
      chars(std::move(other.chars)),
      ends(std::move(other.ends)),
      hash(other.hash) {}

TermList::~TermList() {
  if (chars.capacity() > 0 || ends.capacity() > 0) {
    spares->push_back(TermListStorage{std::move(chars), std::move(ends)});
  }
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
