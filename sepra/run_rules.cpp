// sepra's cascade of rules for a run position and the answers' parts they make.
#include "run_rules.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/wrapping.h"
#include "task_reader.h"

namespace sepra {

namespace {

using common::Low32;
using common::LowByte;
using common::Signed8;
using common::SignedByte;
using common::WrapAdd;
using common::WrapMul;
using common::WrapSub;

// Whether a column's value came out without wrap-around: a number within 32 bits, a letter's
// code within a byte (signed or not, as the byte is written either way).
bool FitsCode(bool letters, int64_t value) {
  if (letters) return value >= -128 && value <= 255;
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}

// The code of a run's character: its digit value in a digit run, its signed byte in a letter
// run.
int32_t Code(bool letters, char c) { return letters ? SignedByte(c) : CharToNum(c); }

// The step from code a to code b: their difference reduced to a signed 8-bit number. For
// digits the difference lies within -9 to 9 and stays as it is.
int32_t StepOf(int32_t a, int32_t b) { return Signed8(b - a); }

// One column of a produced run: a decimal text for digits, one character for letters.
void AppendColumn(bool letters, int32_t v, std::string& out) {
  if (letters) {
    out += LowByte(v);
  } else {
    out += NumToStr(v);
  }
}

// a * b for a >= 0, held at the int64 limits instead of overflowing. Run lengths are counted
// without wrap-around: a wrapped length would turn a shrinking run into an enormous one.
int64_t SaturatingMul(int64_t a, int64_t b) {
  const int64_t max = std::numeric_limits<int64_t>::max();
  if (a != 0 && (b > max / a || b < -max / a)) return b > 0 ? max : -max;
  return a * b;
}

// Arithmetic modulo the prime 2^31 - 1, for the fingerprints of the period search.
constexpr uint64_t kPrime = (uint64_t{1} << 31) - 1;
uint64_t Reduce(uint64_t v) {  // v < 2^62
  v = (v & kPrime) + (v >> 31);
  v = (v & kPrime) + (v >> 31);
  return v >= kPrime ? v - kPrime : v;
}
uint64_t MulMod(uint64_t a, uint64_t b) { return Reduce(a * b); }
uint64_t PowMod(uint64_t base, uint64_t exponent) {
  uint64_t result = 1;
  for (; exponent > 0; exponent >>= 1) {
    if (exponent & 1) result = MulMod(result, base);
    base = MulMod(base, base);
  }
  return result;
}

// Whether period p fits, checked class by class and column by column as the rule states it.
bool PeriodFits(const std::string& cells, std::size_t n, std::size_t width, bool letters,
                std::size_t p) {
  for (std::size_t offset = 0; offset < p; ++offset) {
    for (std::size_t c = 0; c < width; ++c) {
      const int32_t step = StepOf(Code(letters, cells[offset * width + c]),
                                  Code(letters, cells[(p + offset) * width + c]));
      for (std::size_t k = p + offset; k < n; k += p) {
        if (Code(letters, cells[k * width + c]) - Code(letters, cells[(k - p) * width + c]) !=
            step) {
          return false;
        }
      }
    }
  }
  return true;
}

// Whether run k's codes less twice those of run k - p plus those of run k - 2p are 0 in every
// column: the two steps of period p that end at run k are equal.
bool SecondDifferenceZero(const std::string& cells, std::size_t width, bool letters, std::size_t k,
                          std::size_t p) {
  for (std::size_t c = 0; c < width; ++c) {
    const int32_t now = Code(letters, cells[k * width + c]);
    const int32_t before = Code(letters, cells[(k - p) * width + c]);
    const int32_t earlier = Code(letters, cells[(k - 2 * p) * width + c]);
    if (now - 2 * before + earlier != 0) return false;
  }
  return true;
}

// Running sums of x[j] * w^j over the cells, from the front (the sum of cells below pos) or from
// the back (the sum of cells from pos on), moved one cell at a time.
class Fingerprint {
 public:
  Fingerprint(const std::string& cells, bool letters, uint64_t w, bool fromBack)
      : cells_(cells), letters_(letters), w_(w), pos_(fromBack ? cells.size() : 0) {
    power_ = PowMod(w, pos_);
    if (fromBack) wInverse_ = PowMod(w, kPrime - 2);
  }
  // Moves the front end up to pos, adding the cells passed.
  uint64_t PrefixTo(std::size_t pos) {
    for (; pos_ < pos; ++pos_) {
      sum_ = Reduce(sum_ + MulMod(Value(pos_), power_));
      power_ = MulMod(power_, w_);
    }
    return sum_;
  }
  // Moves the back end down to pos, adding the cells passed.
  uint64_t SuffixFrom(std::size_t pos) {
    while (pos_ > pos) {
      --pos_;
      power_ = MulMod(power_, wInverse_);
      sum_ = Reduce(sum_ + MulMod(Value(pos_), power_));
    }
    return sum_;
  }

 private:
  uint64_t Value(std::size_t i) const {
    return static_cast<uint64_t>(Code(letters_, cells_[i]) + static_cast<int64_t>(kPrime));
  }

  const std::string& cells_;
  bool letters_;
  uint64_t w_;
  std::size_t pos_;
  uint64_t power_ = 1;
  uint64_t wInverse_ = 1;
  uint64_t sum_ = 0;
};

// The rules for runs that grow or shrink, on the runs laid one after another in cells: run k
// starts at k * first + dl * k * (k - 1) / 2 and has first + k * dl characters. The inner step
// must fit, then the first-character step or else the carry-over step.
// REQUIRES: at least two runs, not all of one length, every one non-empty.
RunRule FitGrowingRuns(const std::string& cells, int64_t n, int64_t first, int64_t dl,
                       bool letters) {
  RunRule rule;
  rule.letters = letters;
  auto length = [&](int64_t k) { return static_cast<std::size_t>(first + k * dl); };
  auto start = [&](int64_t k) {
    return static_cast<std::size_t>(k * first + dl * (k * (k - 1) / 2));
  };
  auto code = [&](std::size_t i) { return Code(letters, cells[i]); };

  int64_t i0 = 0;
  while (length(i0) < 2) ++i0;  // there is one, since the lengths differ
  const int32_t s = StepOf(code(start(i0)), code(start(i0) + 1));
  for (int64_t k = 0, from = 0; k < n; from += static_cast<int64_t>(length(k)), ++k) {
    const std::size_t begin = static_cast<std::size_t>(from);
    for (std::size_t i = begin + 1; i < begin + length(k); ++i) {
      if (code(i) - code(i - 1) != s) {
        rule.why = "the runs grow or shrink, but the characters within them do not step evenly";
        return rule;
      }
    }
  }
  const std::size_t last = start(n - 1);
  const std::size_t lastEnd = last + length(n - 1) - 1;
  rule.inner = s;
  rule.length = static_cast<int64_t>(length(n - 1));
  rule.lengthStep = dl;

  const int32_t f = StepOf(code(start(0)), code(start(1)));
  bool fits = true;
  for (int64_t k = 2; k < n && fits; ++k) fits = code(start(k)) - code(start(k - 1)) == f;
  if (fits) {
    rule.kind = RunRule::Kind::kFirstChar;
    rule.start = code(last);
    rule.step = f;
    return rule;
  }

  const int32_t e = StepOf(code(start(1) - 1), code(start(1)));
  for (int64_t k = 2; k < n; ++k) {
    if (code(start(k)) - code(start(k) - 1) != e) {
      rule.why =
          "the runs grow or shrink, but neither their first characters nor the step from one "
          "run's end to the next run's start are even";
      return rule;
    }
  }
  rule.kind = RunRule::Kind::kCarryOver;
  rule.step = e;
  rule.cur = code(lastEnd);
  return rule;
}

}  // namespace

void RunColumn::Add(std::string_view run) {
  const int64_t length = static_cast<int64_t>(run.size());
  if (!letters_ && valueFits_) {
    // A run whose value lies beyond 32 bits has no value to step by; the rules below still
    // read it digit by digit.
    int32_t value = 0;
    valueFits_ = ParseNumber(run, value);
    if (count_ == 1) valueStep_ = WrapSub(value, lastValue_);
    if (count_ >= 2) valueFits_ = valueFits_ && WrapSub(value, lastValue_) == valueStep_;
    lastValue_ = value;
  }
  if (count_ == 0) firstLength_ = length;
  if (count_ == 1) lengthStep_ = length - lastLength_;
  if (count_ >= 2 && lengthFits_ && length - lastLength_ != lengthStep_) {
    lengthFits_ = false;
    std::string().swap(cells_);  // no rule but the value step can fit now
  }
  if (lengthFits_) {
    if (run.size() <= 8) {
      for (char c : run) cells_.push_back(c);  // short runs: no call per run
    } else {
      cells_.append(run.data(), run.size());
    }
  }
  lastLength_ = length;
  ++count_;
}

RunRule RunColumn::Fit() {
  RunRule rule;
  rule.letters = letters_;
  if (!letters_) {
    // A single run has no step to go by: the run position adds nothing.
    if (count_ < 2) {
      rule.why = "a single run has nothing to step from";
      return rule;
    }
    if (valueFits_) {
      rule.kind = RunRule::Kind::kValue;
      rule.start = lastValue_;
      rule.step = valueStep_;
      return rule;
    }
    if (!lengthFits_) {
      rule.why = "neither the values nor the run lengths step evenly";
      return rule;
    }
  } else if (!lengthFits_) {
    rule.why = "the run lengths differ but do not step evenly";
    return rule;
  }
  if (count_ >= 2 && lengthStep_ != 0) {
    rule = FitGrowingRuns(cells_, count_, firstLength_, lengthStep_, letters_);
    std::string().swap(cells_);
    return rule;
  }
  // All runs have one length: the column cycle. With a single run it finds no period and the
  // run position adds nothing.
  rule.period = FindPeriod(cells_, static_cast<std::size_t>(firstLength_), letters_);
  if (rule.period > 0) {
    rule.kind = RunRule::Kind::kColumnCycle;
    rule.width = static_cast<std::size_t>(firstLength_);
    rule.cells = std::move(cells_);
  } else {
    rule.why = count_ < 2 ? "a single run has nothing to step from"
                          : "no column cycle with a period of at most half the terms fits";
  }
  cells_.clear();
  return rule;
}

RunRule FitDigitRule(const std::vector<std::string>& runs) {
  RunColumn column(false);
  for (const std::string& run : runs) column.Add(run);
  return column.Fit();
}

RunRule FitLetterRule(const std::vector<std::string>& runs) {
  RunColumn column(true);
  for (const std::string& run : runs) column.Add(run);
  return column.Fit();
}

int32_t FindPeriod(const std::string& cells, std::size_t width, bool letters) {
  if (width == 0) return 0;
  const std::size_t n = cells.size() / width;
  if (n / 2 == 0) return 0;
  // Period 1 is the common case: check it straight away.
  if (PeriodFits(cells, n, width, letters, 1)) return 1;
  if (n / 2 < 2) return 0;

  // A period p fits when every class's first step is within range and, with L = p x width
  // cells, every cell j from 2L on has x[j] - 2 x[j - L] + x[j - 2L] = 0. The sum of those
  // second differences weighted by w^j is, in prefix sums F(a) = sum of x[j] w^j below a,
  //   (F(N) - F(2L)) - 2 w^L (F(N - L) - F(L)) + w^2L F(N - 2L),
  // and it is never 0 modulo a prime unless p fits or by a rare coincidence, so only periods
  // whose sum is 0 are checked cell by cell. The four prefix points move one way as p grows,
  // so all sums together take time linear in the cells.
  const uint64_t w = 1000003;
  const std::size_t total = cells.size();
  Fingerprint whole(cells, letters, w, false);
  uint64_t all = 0;
  bool haveAll = false;
  Fingerprint low(cells, letters, w, false);     // F(L)
  Fingerprint high(cells, letters, w, false);    // F(2L)
  Fingerprint tailOne(cells, letters, w, true);  // all - F(N - L)
  Fingerprint tailTwo(cells, letters, w, true);  // all - F(N - 2L)
  const uint64_t wWidth = PowMod(w, width);
  uint64_t wL = wWidth;  // w^L for p = 2 below
  for (std::size_t p = 2; p <= n / 2; ++p) {
    const std::size_t l = p * width;
    wL = MulMod(wL, wWidth);
    // The last run's second difference settles most periods at once, such as every period
    // below half the runs when all runs are equal but the last.
    if (n - 1 >= 2 * p && !SecondDifferenceZero(cells, width, letters, n - 1, p)) continue;
    if (!haveAll) {
      all = whole.PrefixTo(total);
      haveAll = true;
    }
    const uint64_t fl = low.PrefixTo(l);
    const uint64_t f2l = high.PrefixTo(2 * l);
    const uint64_t fnl = Reduce(all + kPrime - tailOne.SuffixFrom(total - l));
    const uint64_t fn2l = Reduce(all + kPrime - tailTwo.SuffixFrom(total - 2 * l));
    const uint64_t first = Reduce(all + kPrime - f2l);
    const uint64_t middle = MulMod(MulMod(2, wL), Reduce(fnl + kPrime - fl));
    const uint64_t last = MulMod(MulMod(wL, wL), fn2l);
    if (Reduce(first + kPrime - middle + last) == 0 && PeriodFits(cells, n, width, letters, p)) {
      return static_cast<int32_t>(p);
    }
  }
  return 0;
}

bool AppendPart(RunRule& rule, int64_t j, std::string& answer, std::size_t limit, bool* wrapped) {
  // The value each column would have without wrap-around, checked only when asked.
  const auto exact = [&](bool letters, int64_t value) {
    if (wrapped != nullptr && !FitsCode(letters, value)) *wrapped = true;
  };
  switch (rule.kind) {
    case RunRule::Kind::kNone:
      return true;

    case RunRule::Kind::kValue:
      exact(false, int64_t{rule.start} + (j + 1) * int64_t{rule.step});
      answer += NumToStr(WrapAdd(rule.start, WrapMul(Low32(j + 1), rule.step)));
      return answer.size() <= limit;

    case RunRule::Kind::kColumnCycle: {
      const int64_t n = static_cast<int64_t>(rule.cells.size() / rule.width);
      const int64_t p = rule.period;
      const int64_t t = n + j;
      // q: the last given term of t's residue class; it is at least p, as p <= n div 2.
      const int64_t q = (n - 1) - (n - 1 - t % p) % p;
      const int32_t k = Low32((t - q) / p);
      const char* runQ = rule.cells.data() + static_cast<std::size_t>(q) * rule.width;
      const char* runBefore = rule.cells.data() + static_cast<std::size_t>(q - p) * rule.width;
      for (std::size_t c = 0; c < rule.width; ++c) {
        const int32_t base = Code(rule.letters, runQ[c]);
        const int32_t step = StepOf(Code(rule.letters, runBefore[c]), base);
        exact(rule.letters, base + int64_t{k} * step);
        AppendColumn(rule.letters, WrapAdd(base, WrapMul(k, step)), answer);
        if (answer.size() > limit) return false;
      }
      return true;
    }

    case RunRule::Kind::kFirstChar:
    case RunRule::Kind::kCarryOver: {
      // L = len(last) + (j + 1) x dl columns; none when L is 0 or below.
      const int64_t columns = rule.length + SaturatingMul(j + 1, rule.lengthStep);
      const bool carry = rule.kind == RunRule::Kind::kCarryOver;
      const int32_t base = carry ? WrapAdd(rule.step, rule.cur)
                                 : WrapAdd(rule.start, WrapMul(Low32(j + 1), rule.step));
      const int64_t exactBase = carry ? int64_t{rule.step} + rule.cur
                                      : int64_t{rule.start} + (j + 1) * int64_t{rule.step};
      for (int64_t c = 0; c < columns; ++c) {
        exact(rule.letters, exactBase + c * rule.inner);
        // c stays below limit + 1, far inside 32 bits, since every column adds a character.
        AppendColumn(rule.letters, WrapAdd(base, WrapMul(Low32(c), rule.inner)), answer);
        if (answer.size() > limit) return false;
      }
      if (carry && columns > 0) {
        // The next answer carries on from the value just appended.
        const int32_t next = WrapAdd(base, WrapMul(Low32(columns - 1), rule.inner));
        rule.cur = rule.letters ? Signed8(next) : next;
      }
      return true;
    }
  }
  return true;
}

int32_t CycleStep(const RunRule& rule, int32_t r, std::size_t c) {
  const std::size_t from = static_cast<std::size_t>(r) * rule.width + c;
  const std::size_t to = from + static_cast<std::size_t>(rule.period) * rule.width;
  return StepOf(Code(rule.letters, rule.cells[from]), Code(rule.letters, rule.cells[to]));
}

std::size_t CycleWidth(const RunRule& rule) { return rule.width; }

}  // namespace sepra
