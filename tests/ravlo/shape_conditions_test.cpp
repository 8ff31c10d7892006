#include "shape_conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ravlo {

namespace {
// Terms of every length from 0 to 40 (each copy width and the calls past it), of characters
// that differ from term to term, so that a term copied to the wrong place or cut short shows.
std::vector<std::string> TermsOfEveryLength() {
  std::vector<std::string> terms;
  for (size_t length = 0; length <= 40; ++length) {
    std::string term;
    for (size_t i = 0; i < length; ++i) term += static_cast<char>('a' + (i * 7 + length) % 26);
    terms.push_back(term);
  }
  return terms;
}

void ExpectHolds(const TermList& list, const std::vector<std::string>& terms) {
  ASSERT_EQ(terms.size(), list.size());
  size_t characters = 0;
  for (size_t i = 0; i < terms.size(); ++i) {
    EXPECT_EQ(terms[i], list[i]) << "term " << i;
    characters += terms[i].size();
  }
  EXPECT_EQ(characters, list.TotalLength());
  EXPECT_EQ(HashTerms(terms), list.Hash());
  EXPECT_EQ(terms, list.Strings());
}
}  // namespace

// A list grows past the room it reserved, and room handed back to the spares serves the next
// list as empty room: nothing of the last list's terms, sizes or hash shows in it.
TEST(TermListTest, GrowsPastItsRoomAndReusesRoomClean) {
  const std::vector<std::string> terms = TermsOfEveryLength();
  TermListSpares spares;
  {
    TermList list(spares);
    list.Reserve(2, 3);
    for (const std::string& term : terms) list.Add(term);
    ExpectHolds(list, terms);
  }
  const std::vector<std::string> fewer = {"xy", "", "z"};
  TermList reused(spares);
  EXPECT_EQ(0u, reused.size());
  EXPECT_EQ(0u, reused.TotalLength());
  for (const std::string& term : fewer) reused.Add(term);
  ExpectHolds(reused, fewer);
  // Two lists alive at once each take room of their own.
  TermList other(spares);
  for (const std::string& term : terms) other.Add(term);
  ExpectHolds(reused, fewer);
  ExpectHolds(other, terms);
}

TEST(TermListTest, AMovedListKeepsItsTerms) {
  const std::vector<std::string> terms = TermsOfEveryLength();
  TermListSpares spares;
  TermList list(spares);
  for (const std::string& term : terms) list.Add(term);
  const TermList moved(std::move(list));
  ExpectHolds(moved, terms);
}

}  // namespace ravlo
