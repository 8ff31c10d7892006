#include "famous.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "text.h"

namespace formula {

namespace {

constexpr uint64_t kPrimeLimit = 1000000000000000000ULL;  // 10^18
constexpr int64_t kPartitionLimit = 2000;
constexpr int64_t kBellLimit = 300;
constexpr std::size_t kPiSearch = 200;
constexpr int64_t kLookAndSayLimit = 30;
constexpr int kLeastMatch = 5;
// Reading a long decimal text into a number costs its length squared: the look-and-say answer
// stops at terms of this many digits.
constexpr std::size_t kLongestSaid = 20000;

uint64_t MulMod(uint64_t x, uint64_t y, uint64_t m) {
  return static_cast<uint64_t>((static_cast<unsigned __int128>(x) * y) % m);
}

uint64_t PowMod(uint64_t x, uint64_t e, uint64_t m) {
  uint64_t r = 1;
  for (x %= m; e; e >>= 1, x = MulMod(x, x, m)) {
    if (e & 1) r = MulMod(r, x, m);
  }
  return r;
}

uint64_t NextPrime(uint64_t v) {
  do ++v;
  while (!IsPrime(v));
  return v;
}

uint64_t NextComposite(uint64_t v) {
  do ++v;
  while (v < 4 || IsPrime(v));
  return v;
}

// The partition numbers from p(0) = 1, one at a time (Euler's pentagonal recurrence).
class PartitionNumbers {
 public:
  Int Next() {
    const int64_t m = static_cast<int64_t>(p.size());
    Int v = m == 0 ? Int(1) : Int(0);
    for (int64_t k = 1;; ++k) {
      const int64_t g1 = k * (3 * k - 1) / 2;
      if (g1 > m) break;
      const int64_t g2 = k * (3 * k + 1) / 2;
      Int part = p[m - g1];
      if (g2 <= m) part += p[m - g2];
      if (k % 2 == 1) {
        v += part;
      } else {
        v -= part;
      }
    }
    p.push_back(v);
    return v;
  }

 private:
  std::vector<Int> p;
};

// The Bell numbers from B(0) = 1, one at a time (the Bell triangle).
class BellNumbers {
 public:
  Int Next() {
    if (row.empty()) {
      row = {1};
    } else {
      std::vector<Int> next{row.back()};
      for (const Int& v : row) next.push_back(next.back() + v);
      row = std::move(next);
    }
    return row.front();
  }

 private:
  std::vector<Int> row;  // the triangle's row that starts with the last number given
};

std::string Say(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t j = i;
    while (j < s.size() && s[j] == s[i]) ++j;
    out += std::to_string(j - i) + s[i];
    i = j;
  }
  return out;
}

// The entries of a classic that never decreases (partitions, Bell, look-and-say), from
// index 0, one at a time.
class Ascending {
 public:
  explicit Ascending(Classic which) : which(which) {}
  Int Next() {
    switch (which) {
      case Classic::kPartitions:
        return partitions.Next();
      case Classic::kBell:
        return bell.Next();
      default:
        said = said.empty() ? "1" : Say(said);
        return Int(said);
    }
  }

 private:
  Classic which;
  PartitionNumbers partitions;
  BellNumbers bell;
  std::string said;
};

// atan(1/x) times scale, truncated term by term.
Int ArcTanInverse(int64_t x, const Int& scale) {
  Int sum = 0;
  Int power = scale / x;
  const int64_t square = x * x;
  for (int64_t k = 0; power != 0; ++k) {
    const Int term = power / (2 * k + 1);
    if (k % 2 == 0) {
      sum += term;
    } else {
      sum -= term;
    }
    power /= square;
  }
  return sum;
}

std::vector<Int> PiList(std::size_t count) {
  const std::string digits = PiDigits(count);
  std::vector<Int> list;
  for (char c : digits) list.emplace_back(c - '0');
  return list;
}

// Where a sits in list, from its first entry on; -1 when nowhere.
int64_t Find(const std::vector<Int>& list, const std::vector<Int>& a) {
  for (std::size_t s = 0; s + a.size() <= list.size(); ++s) {
    if (std::equal(a.begin(), a.end(), list.begin() + s)) return static_cast<int64_t>(s);
  }
  return -1;
}

bool Increasing(const std::vector<Int>& a) {
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i] <= a[i - 1]) return false;
  }
  return true;
}

}  // namespace

std::vector<Int> PartitionNumbersTo(int64_t count) {
  PartitionNumbers partitions;
  std::vector<Int> p;
  for (int64_t m = 0; m < count; ++m) p.push_back(partitions.Next());
  return p;
}

bool IsPrime(uint64_t v) {
  if (v < 2) return false;
  for (uint64_t p : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
    if (v % p == 0) return v == p;
  }
  uint64_t d = v - 1;
  int s = 0;
  for (; d % 2 == 0; d /= 2) ++s;
  // These bases decide every v below 2^64.
  for (uint64_t base : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
    uint64_t x = PowMod(base, d, v);
    if (x == 1 || x == v - 1) continue;
    bool composite = true;
    for (int r = 1; r < s && composite; ++r) {
      x = MulMod(x, x, v);
      if (x == v - 1) composite = false;
    }
    if (composite) return false;
  }
  return true;
}

std::string PiDigits(std::size_t count) {
  // Machin: π = 16·atan(1/5) − 4·atan(1/239), with ten guard digits.
  Int scale = 1;
  for (std::size_t i = 0; i + 1 < count + 10; ++i) scale *= 10;
  const Int pi = 16 * ArcTanInverse(5, scale) - 4 * ArcTanInverse(239, scale);
  return pi.str().substr(0, count);
}

std::optional<ClassicMatch> MatchClassic(const std::vector<Int>& a) {
  if (static_cast<int>(a.size()) < kLeastMatch) return std::nullopt;
  const auto [low, high] = std::minmax_element(a.begin(), a.end());
  ClassicMatch match;
  match.params = 1;
  // Naming one of six classics; they are tried after every rule of the searched shapes, so a
  // prefix code over the families in that order gives them 3 bits more than a first-tried one.
  const double naming = 3 + std::log2(6.0);
  if (*low >= 2 && *high <= kPrimeLimit && Increasing(a)) {
    std::vector<uint64_t> v;
    for (const Int& x : a) v.push_back(x.convert_to<uint64_t>());
    auto follows = [&](uint64_t (*next)(uint64_t), bool (*first)(uint64_t)) {
      if (!first(v[0])) return false;
      for (std::size_t i = 1; i < v.size(); ++i) {
        if (next(v[i - 1]) != v[i]) return false;
      }
      return true;
    };
    for (Classic which : {Classic::kPrimes, Classic::kComposites}) {
      const bool primes = which == Classic::kPrimes;
      if (primes ? follows(NextPrime, IsPrime)
                 : follows(NextComposite, [](uint64_t x) { return x >= 4 && !IsPrime(x); })) {
        match.which = which;
        match.start = static_cast<int64_t>(v[0]);
        match.bits = naming + ParameterBits(Rat(a[0]));
        return match;
      }
    }
  }
  if (*low < 0) return std::nullopt;
  struct Candidate {
    Classic which;
    int64_t last;
  };
  const int64_t n = static_cast<int64_t>(a.size());
  std::vector<Candidate> candidates;
  if (*high <= 9) candidates.push_back({Classic::kPiDigits, static_cast<int64_t>(kPiSearch)});
  if (*low >= 1) {
    candidates.push_back({Classic::kPartitions, kPartitionLimit});
    candidates.push_back({Classic::kBell, kBellLimit});
    candidates.push_back({Classic::kLookAndSay, kLookAndSayLimit});
  }
  for (const Candidate& c : candidates) {
    match.which = c.which;
    if (c.which == Classic::kPiDigits) {
      const int64_t s = Find(PiList(static_cast<std::size_t>(c.last + n)), a);
      if (s < 0 || s > c.last) continue;
      match.start = s;
    } else {
      // A window of values up to the largest term lies before the first entry above it.
      Ascending stream(c.which);
      std::vector<Int> list;
      while (static_cast<int64_t>(list.size()) <= c.last) {
        list.push_back(stream.Next());
        if (list.back() > *high) break;
      }
      const int64_t s = Find(list, a);
      if (s < 0) continue;
      match.start = s;
    }
    match.bits = naming + ParameterBits(Rat(match.start));
    return match;
  }
  return std::nullopt;
}

Grow ExtendClassic(const ClassicMatch& match, std::vector<Int>& a, int64_t count,
                   std::size_t maxDigits) {
  std::size_t digits = 0;
  auto add = [&](const Int& v) {
    a.push_back(v);
    digits += DigitCount(v) + 1;
    return digits <= maxDigits;
  };
  if (match.which == Classic::kPrimes || match.which == Classic::kComposites) {
    uint64_t v = a.back().convert_to<uint64_t>();
    for (int64_t k = 0; k < count; ++k) {
      v = match.which == Classic::kPrimes ? NextPrime(v) : NextComposite(v);
      if (!add(Int(v))) return Grow::kTooLong;
    }
    return Grow::kDone;
  }
  const int64_t first = match.start + static_cast<int64_t>(a.size());
  if (match.which == Classic::kPiDigits) {
    const std::vector<Int> list = PiList(static_cast<std::size_t>(first + count));
    for (int64_t k = 0; k < count; ++k) {
      if (!add(list[first + k])) return Grow::kTooLong;
    }
    return Grow::kDone;
  }
  if (match.which == Classic::kLookAndSay) {
    // Each term is about 30% longer than the one before: the bound is checked on the text,
    // before any long number is made of it.
    std::string said = a.back().str();
    for (int64_t k = 0; k < count; ++k) {
      said = Say(said);
      if (said.size() > kLongestSaid || digits + said.size() + 1 > maxDigits) return Grow::kTooLong;
      add(Int(said));
    }
    return Grow::kDone;
  }
  // These grow fast: the digit bound ends a long answer while each entry is still cheap.
  Ascending stream(match.which);
  for (int64_t i = 0; i < first; ++i) stream.Next();
  for (int64_t k = 0; k < count; ++k) {
    if (!add(stream.Next())) return Grow::kTooLong;
  }
  return Grow::kDone;
}

std::string ClassicText(const ClassicMatch& match, const std::string& name,
                        const std::string& var) {
  const std::string lhs = name + "(" + var + ") = ";
  const std::string earlier = name + "(" + var + kMinus + "1)";
  // The index of a(n) in the classic, from its index 0: n + start − 1.
  const int64_t shift = match.start - 1;
  std::string index = var;
  if (shift > 0) index += "+" + std::to_string(shift);
  if (shift < 0) index += kMinus + std::to_string(-shift);
  switch (match.which) {
    case Classic::kPrimes:
      return lhs + "nextprime(" + earlier + ")";
    case Classic::kComposites:
      return lhs + "nextcomposite(" + earlier + ")";
    case Classic::kPartitions:
      return lhs + "p(" + index + ")";
    case Classic::kBell:
      return lhs + "B(" + index + ")";
    case Classic::kPiDigits:
      return lhs + "⌊π" + kDot + "10^(" + index + ")⌋ mod 10";
    case Classic::kLookAndSay:
      return lhs + "say(" + earlier + ")";
  }
  return lhs;
}

std::string ClassicWords(const ClassicMatch& match) {
  const std::string from = std::to_string(match.start);
  switch (match.which) {
    case Classic::kPrimes:
      return "the prime numbers in order, from " + from + " on";
    case Classic::kComposites:
      return "the composite numbers in order, from " + from + " on";
    case Classic::kPartitions:
      return "the partition numbers p(k), the ways to write k as a sum, from k = " + from;
    case Classic::kBell:
      return "the Bell numbers B(k), the ways to split k things into groups, from k = " + from;
    case Classic::kPiDigits:
      return "the decimal digits of π, from digit " + std::to_string(match.start + 1);
    case Classic::kLookAndSay:
      return "the look-and-say sequence: each term reads the one before aloud, digit runs as "
             "count and digit";
  }
  return "";
}

}  // namespace formula
