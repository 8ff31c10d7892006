// The column cycle's period search against the search as the rule states it, class by class,
// on generated tables of runs: periods, near-periods, all runs equal but one, steps beyond
// signed 8 bits, noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "run_rules.h"

namespace sepra {
namespace {

int Code(bool letters, char c) {
  const int byte = static_cast<unsigned char>(c);
  return letters ? (byte < 128 ? byte : byte - 256) : byte - '0';
}
int Step(int from, int to) {
  const int low = (to - from) & 0xFF;
  return low < 128 ? low : low - 256;
}

// The search step for step: p from 1, class offset from 0; a fitting class moves on to the
// next class of the same period, a failing one gives up the period and starts the next at
// class 0. Work grows with the square of the runs when periods fail late.
int32_t PeriodAsStated(const std::string& cells, std::size_t width, bool letters) {
  const std::size_t n = cells.size() / width;
  auto code = [&](std::size_t k, std::size_t c) { return Code(letters, cells[k * width + c]); };
  std::size_t p = 1;
  std::size_t offset = 0;
  bool fits = true;
  while (p <= n / 2 && offset < p) {
    fits = true;
    for (std::size_t c = 0; c < width; ++c) {
      const int step = Step(code(offset, c), code(p + offset, c));
      for (std::size_t k = p + offset; k < n; k += p) {
        if (code(k, c) - code(k - p, c) != step) fits = false;
      }
    }
    if (fits) {
      ++offset;
    } else {
      offset = 0;
      ++p;
    }
  }
  return fits && p <= n / 2 ? static_cast<int32_t>(p) : 0;
}

// Runs laid one after another, of the kinds that reach the column cycle.
class CellGenerator {
 public:
  explicit CellGenerator(uint32_t seed) : random_(seed) {}

  std::string Next(std::size_t& width, bool letters) {
    const std::size_t n = static_cast<std::size_t>(Pick(1, 40));
    width = static_cast<std::size_t>(Pick(1, 3));
    const std::string alphabet =
        letters ? std::string("abcxyzAZ -{~\x7f\x80\x81\xc8\xfe\xff") : "0123456789";
    std::string cells(n * width, ' ');
    const int kind = Pick(0, 4);
    const std::size_t period = static_cast<std::size_t>(Pick(1, 6));
    for (std::size_t i = 0; i < period * width; ++i) {
      const int base = Pick(0, static_cast<int>(alphabet.size()) - 1);
      const int step = kind == 3 ? Pick(-150, 150) : Pick(-2, 2);
      for (std::size_t k = i / width; k < n; k += period) {
        const int m = static_cast<int>(k / period);
        const std::size_t at = k * width + i % width;
        cells[at] = kind == 4 ? alphabet[static_cast<std::size_t>(Pick(0, 2))]
                              : Shift(alphabet, base, m * step, letters);
      }
    }
    if (kind == 1 || kind == 2) {  // one cell spoilt: near the end, or anywhere
      const std::size_t at =
          kind == 1 ? cells.size() - 1 - static_cast<std::size_t>(Pick(0, 2)) % cells.size()
                    : static_cast<std::size_t>(Pick(0, static_cast<int>(cells.size()) - 1));
      cells[at] =
          alphabet[static_cast<std::size_t>(Pick(0, static_cast<int>(alphabet.size()) - 1))];
    }
    return cells;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  static char Shift(const std::string& alphabet, int base, int offset, bool letters) {
    const char from = alphabet[static_cast<std::size_t>(base)];
    if (!letters) return static_cast<char>('0' + (((from - '0' + offset) % 10) + 10) % 10);
    return static_cast<char>(static_cast<unsigned char>(from) + offset);
  }

  std::mt19937 random_;
};

// Shards of the table, digits and letters, that run side by side.
class SepraPeriodTableTest : public testing::TestWithParam<uint32_t> {};

TEST_P(SepraPeriodTableTest, FindsThePeriodTheRuleStates) {
  const bool letters = GetParam() % 2 == 1;
  CellGenerator generator(GetParam());
  int found = 0;
  for (int i = 0; i < 4000; ++i) {
    std::size_t width = 0;
    const std::string cells = generator.Next(width, letters);
    const int32_t expected = PeriodAsStated(cells, width, letters);
    ASSERT_EQ(expected, FindPeriod(cells, width, letters))
        << (letters ? "letters" : "digits") << " width " << width << " cells " << cells;
    found += expected > 1 ? 1 : 0;
  }
  EXPECT_GT(found, 200);  // the table reaches periods beyond the first often
}

INSTANTIATE_TEST_SUITE_P(Shards, SepraPeriodTableTest, testing::Range(uint32_t{0}, uint32_t{4}));

TEST(SepraPeriodTest, AllRunsEqualButTheLast) {
  struct Case {
    std::size_t n;
    int32_t period;
  };
  // Only a period of half the runs, which leaves the last run's class with one step, fits.
  for (const Case& c : {Case{7, 0}, Case{8, 4}, Case{200000, 100000}, Case{200001, 0}}) {
    SCOPED_TRACE(c.n);
    std::string cells(2 * c.n, 'a');
    cells.back() = 'b';
    EXPECT_EQ(c.period, FindPeriod(cells, 2, true));
    if (c.n < 1000) {
      EXPECT_EQ(c.period, PeriodAsStated(cells, 2, true));
    }
  }
}

}  // namespace
}  // namespace sepra
