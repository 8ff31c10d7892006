// Helpers for tests that call an engine's library: terms from a line of text, and one result
// checked against another field by field.
#ifndef TESTS_SUPPORT_ENGINE_CALLS_H
#define TESTS_SUPPORT_ENGINE_CALLS_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/engine_result.h"

namespace enginetest {

// The words of text, split at white space.
inline std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Everything a caller reads of a result, the time it took aside.
inline void ExpectSameResult(const engine::Result& expected, const engine::Result& actual) {
  EXPECT_EQ(engine::StatusName(expected.status), engine::StatusName(actual.status));
  EXPECT_EQ(expected.answer, actual.answer);
  EXPECT_EQ(expected.rule, actual.rule);
  EXPECT_EQ(expected.explanation, actual.explanation);
  EXPECT_EQ(expected.tree.words, actual.tree.words);
  EXPECT_EQ(expected.cost, actual.cost);
  EXPECT_EQ(expected.spare, actual.spare);
  EXPECT_EQ(expected.flags, actual.flags);
  EXPECT_EQ(expected.tree.children.size(), actual.tree.children.size());
}

}  // namespace enginetest

#endif  // TESTS_SUPPORT_ENGINE_CALLS_H
