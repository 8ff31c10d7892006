// Generated tasks over one to four symbols: the search with its memory gives exactly what the
// plain search gives, for small and large answer counts. Fixed seeds, so every run checks the same
// tasks. Thousands of plain searches are too slow for the sanitized suite:
// scripts/check-variants.sh runs these in a Release build, the seeds spread over the cores.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pattern_solver.h"
#include "search_cache.h"
#include "search_outcome.h"

namespace ravlo {

namespace {

// Makes tasks of a few short terms in several families: plain random terms, growing terms,
// repeated blocks, and terms joined from two simpler sequences.
class TaskMaker {
 public:
  explicit TaskMaker(uint32_t seed) : random(seed) {}

  Terms Next() {
    static const char* const kAlphabets[] = {"a", "ab", "01", "A1", "ab1", "AB01", "xyz0"};
    const std::string alphabet = kAlphabets[Pick(0, 6)];
    const size_t symbols = Pick(1, static_cast<int>(alphabet.size()));
    const std::string used = alphabet.substr(0, symbols);
    const int n = Pick(3, 7);
    Terms terms;
    switch (Pick(0, 3)) {
      case 0:  // random terms
        for (int i = 0; i < n; ++i) terms.push_back(Word(used, Pick(1, 5)));
        break;
      case 1: {  // each term grows the one before by a few characters, at one end
        const bool atEnd = Pick(0, 1) == 0;
        const int step = Pick(1, 6);
        std::string term = Word(used, Pick(0, 2));
        const std::string cycle = Word(used, Pick(1, 3));
        size_t at = 0;
        for (int i = 0; i < n; ++i) {
          for (int k = 0; k < step; ++k) {
            const char c = Pick(0, 4) == 0 ? used[Pick(0, static_cast<int>(symbols) - 1)]
                                           : cycle[at++ % cycle.size()];
            term = atEnd ? term + c : std::string(1, c) + term;
          }
          terms.push_back(term);
        }
        break;
      }
      case 2: {  // a block repeated a growing or cycling number of times
        const std::string block = Word(used, Pick(1, 3));
        const int start = Pick(1, 2);
        for (int i = 0; i < n; ++i) {
          std::string term;
          const int times = Pick(0, 3) == 0 ? start + (i % 2) : start + i;
          for (int k = 0; k < times; ++k) term += block;
          terms.push_back(term);
        }
        break;
      }
      default: {  // two simpler sequences joined term by term
        const std::string head = Word(used, 1);
        for (int i = 0; i < n; ++i) {
          std::string tail = Pick(0, 1) == 0 ? std::to_string(i + 1) : Word(used, Pick(1, 2));
          terms.push_back(std::string(static_cast<size_t>(i % 3 + 1), head[0]) + tail);
        }
        break;
      }
    }
    return terms;
  }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

 private:
  std::string Word(const std::string& symbols, int length) {
    std::string word;
    for (int i = 0; i < length; ++i) {
      word += symbols[static_cast<size_t>(Pick(0, static_cast<int>(symbols.size()) - 1))];
    }
    return word;
  }

  std::mt19937 random;
};

class GeneratedTasksTest : public testing::TestWithParam<uint32_t> {};

TEST_P(GeneratedTasksTest, MemoryGivesThePlainSearchsResults) {
  constexpr int kTasks = 600;
  // Levels 2 to 7: the plain search stays affordable, and rules with up to two nested
  // searches are found.
  constexpr int32_t kBudget = 7;
  TaskMaker maker(GetParam());
  int solved = 0;
  for (int t = 0; t < kTasks; ++t) {
    const Terms terms = maker.Next();
    const int32_t count = maker.Pick(1, 4);
    SCOPED_TRACE(testing::PrintToString(terms) + " count " + std::to_string(count));
    const Outcome plain = Search(terms, count, kBudget, false);
    const Outcome remembered = Search(terms, count, kBudget, true);
    ASSERT_FALSE(plain.gaveUp);
    ASSERT_FALSE(remembered.gaveUp);
    ASSERT_EQ(plain.solved, remembered.solved);
    ASSERT_EQ(plain.answer, remembered.answer);
    ASSERT_EQ(plain.rule, remembered.rule);
    solved += plain.solved ? 1 : 0;
  }
  // The families are made so that a good share is solved, nested rules among them.
  EXPECT_GT(solved, kTasks / 5);
}

// Large counts: the memory shares failures across counts, and derived lists are asked for no
// terms and for a few before the wanted count. Fewer tasks: the plain search builds every
// answer of every count.
TEST_P(GeneratedTasksTest, MemoryGivesThePlainSearchsResultsForLargeCounts) {
  constexpr int kTasks = 5;
  constexpr int32_t kBudget = 7;
  TaskMaker maker(GetParam() + 1000);
  for (int t = 0; t < kTasks; ++t) {
    const Terms terms = maker.Next();
    for (const int32_t count : {20, 40, 300, 5000}) {
      SCOPED_TRACE(testing::PrintToString(terms) + " count " + std::to_string(count));
      const Outcome plain = Search(terms, count, kBudget, false);
      const Outcome remembered = Search(terms, count, kBudget, true);
      ASSERT_FALSE(remembered.gaveUp);
      // The plain search may reach the bound on work where answers grow with the square of
      // the count; then it decided nothing to compare with.
      if (plain.gaveUp) continue;
      ASSERT_EQ(plain.solved, remembered.solved);
      ASSERT_EQ(plain.answer, remembered.answer);
      ASSERT_EQ(plain.rule, remembered.rule);
    }
  }
}

// The same terms asked for different counts and budgets in one memory, as nested searches meet
// them: what one count left behind never changes what another finds.
TEST_P(GeneratedTasksTest, OneMemoryServesEveryCount) {
  constexpr int kTasks = 5;
  TaskMaker maker(GetParam() + 2000);
  for (int t = 0; t < kTasks; ++t) {
    const Terms terms = maker.Next();
    SearchCache tree(PatternSolver::RosterMayFit, true);
    for (const int32_t count : {3, 300, 1, 40, 5000, 2, 0, 4}) {
      for (int32_t budget = 2; budget <= 7; ++budget) {
        SCOPED_TRACE(testing::PrintToString(terms) + " count " + std::to_string(count) +
                     " budget " + std::to_string(budget));
        SearchCache plainMemory(PatternSolver::RosterMayFit, false);
        const Outcome plain = SearchIn(plainMemory, terms, count, budget);
        // The memory stays; the bound on work is for one search.
        tree.ResetWork();
        const Outcome remembered = SearchIn(tree, terms, count, budget);
        ASSERT_FALSE(tree.Exhausted());
        if (plainMemory.Exhausted()) continue;  // the plain search decided nothing
        ASSERT_EQ(plain.solved, remembered.solved);
        ASSERT_EQ(plain.answer, remembered.answer);
        ASSERT_EQ(plain.rule, remembered.rule);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedTasksTest, testing::Range(1u, 11u));

}  // namespace

}  // namespace ravlo
