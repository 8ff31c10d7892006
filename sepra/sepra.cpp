// sepra: continues a sequence puzzle run by run. See sepra.h for the pieces.
#include "sepra.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
#include <utility>

#include "common/answer_file.h"

namespace {

// 32-bit results wrap, as the task files expect; unsigned arithmetic wraps by definition.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// The low 32 bits of a wide count, as a signed number.
int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// A byte as a signed 8-bit value, whatever the signedness of char.
int SignedByte(char c) {
  int v = static_cast<uint8_t>(c);
  return v < 128 ? v : v - 256;
}
// The low 8 bits of v, read as a signed 8-bit value.
int32_t Signed8(int32_t v) {
  return SignedByte(static_cast<char>(static_cast<uint32_t>(v) & 0xFFu));
}
// The character with the low 8 bits of v.
char LowByte(int32_t v) { return static_cast<char>(static_cast<uint32_t>(v) & 0xFFu); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a column's value came out without wrap-around: a number within 32 bits, a letter's
// code within a byte (signed or not, as the byte is written either way).
bool FitsCode(bool letters, int64_t value) {
  if (letters) return value >= -128 && value <= 255;
  return value >= std::numeric_limits<int32_t>::min() &&
         value <= std::numeric_limits<int32_t>::max();
}
bool IsDigitCode(int c) { return c >= '0' && c <= '9'; }

// Parses the number text begins with, as StrToNum does; false when it lies beyond 32 bits
// (value is then the nearest limit).
bool ParseNumber(std::string_view text, int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Stops growing just past the 32-bit range, so any number of digits is safe.
  const int64_t past = int64_t{std::numeric_limits<int32_t>::max()} + 2;
  int64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = std::min(past, magnitude * 10 + (text[i] - '0'));
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  const int64_t low = std::numeric_limits<int32_t>::min();
  const int64_t high = std::numeric_limits<int32_t>::max();
  value = static_cast<int32_t>(std::clamp(signedValue, low, high));
  return signedValue >= low && signedValue <= high;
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

// The number of runs of a term and the class of its first: a term's shape, since runs
// alternate. Calls each(run) for every run in order.
template <typename Each>
std::size_t ForEachRun(std::string_view term, Each each) {
  std::size_t runs = 0;
  std::size_t pos = 0;
  while (pos < term.size()) {
    const bool digit = IsDigit(term[pos]);
    std::size_t end = pos + 1;
    while (end < term.size() && IsDigit(term[end]) == digit) ++end;
    each(term.substr(pos, end - pos));
    pos = end;
    ++runs;
  }
  return runs;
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

int KirjainVaiNumero(const char& c) { return IsDigit(c) ? 0 : 1; }

void EtsiSeuraava(const std::string& text, std::size_t& pos, int flag) {
  const int wanted = flag != 0 ? 0 : 1;  // the class KirjainVaiNumero gives for the run
  while (pos < text.size() && KirjainVaiNumero(text[pos]) == wanted) ++pos;
}

int32_t CharToNum(char c) { return StrToNum(std::string(1, c)); }

int32_t StrToNum(std::string text) {
  int32_t value = 0;
  ParseNumber(text, value);
  return value;
}

std::string NumToStr(int32_t number) { return std::to_string(number); }

namespace {
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
constexpr int kEof = std::char_traits<char>::eof();
}  // namespace

TaskReader::TaskReader(std::istream& in) : in_(in) {
  // The header, one character at a time: the digits of N, spaces (a tab does not count), the
  // digits of M. The character that ends M is dropped, so a well-formed header line ends there;
  // anything else on it is read as the first term line. At the end of the file each scan
  // simply stops, and a number without digits is 0.
  std::string nText;
  std::string mText;
  int c = Get();
  for (; IsDigitCode(c); c = Get()) nText += static_cast<char>(c);
  while (c == ' ') c = Get();
  for (; IsDigitCode(c); c = Get()) mText += static_cast<char>(c);
  n_ = StrToNum(nText);
  m_ = StrToNum(mText);
}

bool TaskReader::Fill() {
  if (!in_.good()) return false;
  block_.resize(kBlockBytes);
  in_.read(&block_[0], static_cast<std::streamsize>(block_.size()));
  block_.resize(static_cast<std::size_t>(in_.gcount()));
  pos_ = 0;
  return !block_.empty();
}

int TaskReader::Get() {
  if (pos_ == block_.size() && !Fill()) return kEof;
  int c = static_cast<unsigned char>(block_[pos_++]);
  if (c == '\r') {
    if (pos_ == block_.size() && !Fill()) return c;
    if (block_[pos_] == '\n') c = static_cast<unsigned char>(block_[pos_++]);
  }
  return c;
}

bool TaskReader::NextTerm(std::string_view& term) {
  term = std::string_view();
  if (taken_ >= n_) return false;
  if (pos_ == block_.size() && !Fill()) return false;
  ++taken_;
  // The line up to its line feed; a carriage return just before the line feed belongs to the
  // line end. A line within the block is handed out where it lies; one that runs past the
  // block's end is gathered in spill_.
  spill_.clear();
  for (;;) {
    const char* begin = block_.data() + pos_;
    const std::size_t left = block_.size() - pos_;
    const void* found = std::memchr(begin, '\n', left);
    if (found != nullptr) {
      const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
      pos_ += length + 1;
      if (spill_.empty()) {
        term = std::string_view(begin, length);
      } else {
        spill_.append(begin, length);
        term = spill_;
      }
      if (!term.empty() && term.back() == '\r') term.remove_suffix(1);
      return true;
    }
    spill_.append(begin, left);
    pos_ = block_.size();
    if (!Fill()) {  // the last line has no line feed
      term = spill_;
      return true;
    }
  }
}

void TaskReader::GiveBackUnread() {
  const std::size_t unread = block_.size() - pos_;
  block_.clear();
  pos_ = 0;
  if (unread == 0 || in_.bad()) return;
  in_.clear(in_.rdstate() & ~(std::ios::eofbit | std::ios::failbit));
  in_.seekg(-static_cast<std::streamoff>(unread), std::ios::cur);
}

Task ReadTask(std::istream& in) {
  TaskReader reader(in);
  Task task;
  task.n = reader.n();
  task.m = reader.m();
  // Lines the file does not hold are not stored: a huge N with a short file costs nothing.
  std::string_view term;
  while (reader.NextTerm(term)) task.terms.emplace_back(term);
  reader.GiveBackUnread();
  return task;
}

std::string TermShape(const std::string& term) {
  std::string shape;
  std::size_t pos = 0;
  while (pos < term.size()) {
    const bool digit = KirjainVaiNumero(term[pos]) == 0;
    shape += digit ? 'i' : 's';
    EtsiSeuraava(term, pos, digit ? 1 : 0);
  }
  return shape;
}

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

void TaskSolver::AddTerm(std::string_view term) {
  if (present_ >= given_) return;
  ++present_;
  if (!sameShape_) return;
  if (present_ == 1) {
    shape_ = TermShape(std::string(term));
    wide_ = static_cast<int64_t>(shape_.size()) > given_;
    if (!wide_) {
      columns_.reserve(shape_.size());
      for (char kind : shape_) columns_.emplace_back(kind == 's');
    }
  }
  // Shapes alternate, so the same number of runs with the same first class is the same shape.
  const bool sameStart = term.empty() || shape_.empty() || IsDigit(term[0]) == (shape_[0] == 'i');
  std::size_t g = 0;
  const std::size_t runs = ForEachRun(term, [&](std::string_view run) {
    if (!wide_ && sameStart && g < columns_.size()) columns_[g].Add(run);
    ++g;
  });
  if (!sameStart || runs != shape_.size()) {
    sameShape_ = false;
    otherShape_ = TermShape(std::string(term));
    columns_.clear();
    std::vector<std::string>().swap(terms_);
    return;
  }
  if (wide_) terms_.emplace_back(term);
}

namespace {

// Rules packed one after another in a byte string, for tasks of millions of run positions:
// a kind byte and the rule's numbers in variable-length form, a column cycle with only the
// runs its answers are made from. Unpacked one at a time into a RunRule to make answers.
class PackedRules {
 public:
  void Add(const RunRule& rule) {
    bytes_ += static_cast<char>(static_cast<int>(rule.kind) | (rule.letters ? 8 : 0));
    switch (rule.kind) {
      case RunRule::Kind::kNone:
        return;
      case RunRule::Kind::kValue:
        PutSigned(rule.start);
        PutSigned(rule.step);
        return;
      case RunRule::Kind::kColumnCycle: {
        // An answer is made from a run among the last period runs (the last of its residue
        // class) and the run a period before it: the last two periods of runs find the same.
        const std::size_t n = rule.cells.size() / rule.width;
        const std::size_t p = static_cast<std::size_t>(rule.period);
        const std::size_t kept = 2 * p;  // at most n, as the period is at most n / 2
        PutUnsigned(rule.width);
        PutUnsigned(p);
        PutUnsigned(kept);
        bytes_.append(rule.cells, (n - kept) * rule.width, kept * rule.width);
        return;
      }
      case RunRule::Kind::kFirstChar:
      case RunRule::Kind::kCarryOver:
        PutSigned(rule.start);
        PutSigned(rule.step);
        PutSigned(rule.inner);
        PutSigned(rule.length);
        PutSigned(rule.lengthStep);
        // Last and of fixed size: the carry-over step changes it from answer to answer.
        for (int shift = 0; shift < 32; shift += 8) {
          bytes_ += static_cast<char>((static_cast<uint32_t>(rule.cur) >> shift) & 0xFFu);
        }
        return;
    }
  }

  // Calls each(RunRule&) with every rule in order while it returns true; a change it makes to
  // cur is kept for the next round. False when each returned false.
  template <class Each>
  bool ForEach(Each each) {
    std::size_t at = 0;
    while (at < bytes_.size()) {
      const int head = static_cast<unsigned char>(bytes_[at++]);
      rule_.kind = static_cast<RunRule::Kind>(head & 7);
      rule_.letters = (head & 8) != 0;
      switch (rule_.kind) {
        case RunRule::Kind::kNone:
          break;
        case RunRule::Kind::kValue:
          rule_.start = static_cast<int32_t>(GetSigned(at));
          rule_.step = static_cast<int32_t>(GetSigned(at));
          break;
        case RunRule::Kind::kColumnCycle: {
          rule_.width = static_cast<std::size_t>(GetUnsigned(at));
          rule_.period = static_cast<int32_t>(GetUnsigned(at));
          const std::size_t cells = static_cast<std::size_t>(GetUnsigned(at)) * rule_.width;
          rule_.cells.assign(bytes_, at, cells);
          at += cells;
          break;
        }
        case RunRule::Kind::kFirstChar:
        case RunRule::Kind::kCarryOver: {
          rule_.start = static_cast<int32_t>(GetSigned(at));
          rule_.step = static_cast<int32_t>(GetSigned(at));
          rule_.inner = static_cast<int32_t>(GetSigned(at));
          rule_.length = GetSigned(at);
          rule_.lengthStep = GetSigned(at);
          uint32_t cur = 0;
          for (int shift = 0; shift < 32; shift += 8) {
            cur |= static_cast<uint32_t>(static_cast<unsigned char>(bytes_[at + shift / 8]))
                   << shift;
          }
          rule_.cur = static_cast<int32_t>(cur);
          const bool more = each(rule_);
          for (int shift = 0; shift < 32; shift += 8) {
            bytes_[at++] = static_cast<char>((static_cast<uint32_t>(rule_.cur) >> shift) & 0xFFu);
          }
          if (!more) return false;
          continue;
        }
      }
      if (!each(rule_)) return false;
    }
    return true;
  }

 private:
  void PutUnsigned(uint64_t v) {
    while (v >= 0x80) {
      bytes_ += static_cast<char>((v & 0x7F) | 0x80);
      v >>= 7;
    }
    bytes_ += static_cast<char>(v);
  }
  void PutSigned(int64_t v) {
    PutUnsigned((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
  }
  uint64_t GetUnsigned(std::size_t& at) const {
    uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      const unsigned char byte = static_cast<unsigned char>(bytes_[at++]);
      v |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (byte < 0x80) return v;
    }
  }
  int64_t GetSigned(std::size_t& at) const {
    const uint64_t v = GetUnsigned(at);
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }

  std::string bytes_;
  RunRule rule_;  // the rule unpacked last; its cells keep their room
};

}  // namespace

Solution TaskSolver::Finish(int32_t m, std::size_t maxBytes, bool keepRules) {
  Solution solution;
  // Terms missing at the end of the file are empty and have the empty shape.
  if (sameShape_ && present_ < given_ && !shape_.empty()) {
    sameShape_ = false;
    otherShape_.clear();
    columns_.clear();
    std::vector<std::string>().swap(terms_);
  }
  solution.sameShape = sameShape_;
  solution.otherShape = otherShape_;
  std::vector<RunRule>& rules = solution.rules;
  PackedRules packed;
  const auto keep = [&](RunRule rule) {
    if (keepRules) {
      rules.push_back(std::move(rule));
    } else {
      packed.Add(rule);
    }
  };
  if (wide_ && sameShape_) {
    // Every kept term has the shape's runs: the g-th runs of all terms are taken together,
    // as the columns would have taken them term by term.
    if (keepRules) rules.reserve(shape_.size());
    std::vector<std::size_t> at(terms_.size(), 0);
    for (std::size_t g = 0; g < shape_.size(); ++g) {
      RunColumn column(shape_[g] == 's');
      for (std::size_t t = 0; t < terms_.size(); ++t) {
        const std::string& term = terms_[t];
        const std::size_t start = at[t];
        const bool digit = IsDigit(term[start]);
        std::size_t end = start + 1;
        while (end < term.size() && IsDigit(term[end]) == digit) ++end;
        column.Add(std::string_view(term).substr(start, end - start));
        at[t] = end;
      }
      keep(column.Fit());
    }
    std::vector<std::string>().swap(terms_);
  } else {
    if (keepRules) rules.reserve(columns_.size());
    for (RunColumn& column : columns_) keep(column.Fit());
  }
  columns_.clear();
  solution.shape = std::move(shape_);  // a wide term's shape is as long as the term

  // Answers are made one at a time, each run position appending its part in order; only
  // whole answers that fit in maxBytes (line ends included) are kept.
  std::string& text = solution.text;
  std::string answer;
  for (int64_t j = 0; j < m; ++j) {
    bool wrapped = false;  // in this answer; counts only when the answer is kept
    const std::size_t room = maxBytes - text.size();
    bool fits = room > 0;
    answer.clear();
    if (!fits) {
      // no room left, not even for a line end
    } else if (!sameShape_) {
      answer = "00";  // the fixed answer when the terms differ in shape; no rule is tried
    } else if (keepRules) {
      for (std::size_t g = 0; g < rules.size() && fits; ++g) {
        fits = AppendPart(rules[g], j, answer, room - 1, &wrapped);
      }
    } else {
      fits = packed.ForEach([&](RunRule& rule) { return AppendPart(rule, j, answer, room - 1); });
    }
    if (!fits || answer.size() > room - 1) {
      solution.cut = true;
      break;
    }
    text += answer;
    text += '\n';
    ++solution.answers;
    solution.wrapped = solution.wrapped || wrapped;
  }
  return solution;
}

Solution SolveTaskFully(int32_t n, int32_t m, const std::vector<std::string>& terms,
                        std::size_t maxBytes) {
  TaskSolver solver(n);
  const std::size_t given = n > 0 ? static_cast<std::size_t>(n) : 0;
  for (std::size_t t = 0; t < terms.size() && t < given; ++t) solver.AddTerm(terms[t]);
  return solver.Finish(m, maxBytes);
}

std::string SolveTask(int32_t n, int32_t m, const std::vector<std::string>& terms,
                      std::size_t maxBytes) {
  return SolveTaskFully(n, m, terms, maxBytes).text;
}

bool WriteAnswer(const std::string& path, const std::string& text) {
  // As a text-mode stream writes it: "\n" becomes the platform's line end. A failed write
  // leaves the old answer file as it was.
  return answerfile::WriteAnswerFile(path, text, answerfile::LineEnds::kPlatform);
}

int SepraMain(int /*argc*/, char** /*argv*/) {
  std::ifstream file("sepra.luk", std::ios::binary);
  if (!file) return 1;
  // The terms go straight to the solver as they are read; none is kept.
  TaskReader reader(file);
  TaskSolver solver(reader.n());
  std::string_view term;
  while (reader.NextTerm(term)) solver.AddTerm(term);
  if (file.bad()) return 1;  // opened but unreadable, such as a folder of that name
  file.close();
  return WriteAnswer("sepra.kir", solver.Finish(reader.m(), kMaxAnswerBytes, false).text) ? 0 : 2;
}
