// Helpers for tests that call an engine's library: terms from a line of text, and one result
// checked against another field by field.
#ifndef TESTS_SUPPORT_ENGINE_CALLS_H
#define TESTS_SUPPORT_ENGINE_CALLS_H

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <thread>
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

// A refusal: no answer, and a reason that names what is over the limit.
inline void ExpectRefused(const engine::Result& result, const std::string& because) {
  EXPECT_EQ(engine::StatusName(engine::Status::Refused), engine::StatusName(result.status));
  EXPECT_NE(std::string::npos, result.explanation.find(because)) << result.explanation;
  EXPECT_TRUE(result.answer.empty());
}

// Asks solve(task) for every task alone, then from four threads at once, each starting at
// another task: a library call that keeps nothing between calls gives the same every time.
template <class Tasks, class Solve>
void ExpectSameFromThreads(const Tasks& tasks, Solve solve) {
  constexpr std::size_t kThreads = 4;
  std::vector<engine::Result> alone;
  for (const auto& task : tasks) alone.push_back(solve(task));
  std::vector<std::vector<engine::Result>> seen(kThreads);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < alone.size(); ++i) {
        seen[t].push_back(solve(tasks[(i + t) % alone.size()]));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < kThreads; ++t) {
    for (std::size_t i = 0; i < alone.size(); ++i) {
      SCOPED_TRACE("task " + std::to_string((i + t) % alone.size()));
      ExpectSameResult(alone[(i + t) % alone.size()], seen[t][i]);
    }
  }
}

}  // namespace enginetest

#endif  // TESTS_SUPPORT_ENGINE_CALLS_H
