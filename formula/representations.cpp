/*
 * Recognises terms that count the ways to write a number in some form, read at the places step·n −
 * back and divided by a small scale. Catalogue lists the counters, Count evaluates one of them at
 * k, and Tables keeps the small values, in the catalogue's order, so that one entry number serves
 * both. FitRepresentations screens the terms, Fits tries each counter with its progressions and
 * scales, and the cheapest fit is stated if all fits agree on the next term. Further terms come
 * from Next, as long as the place stays inside the prime sieve.
 */
#include "representations.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include "common/bits.h"
#include "core.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

// Counts are tabled up to this for matching; further ones are counted when asked for, up to
// the sieve's end.
constexpr int64_t kTable = 200;
constexpr int64_t kSieve = 1 << 16;
// Runs of zeros or of one repeated value would fit many counters by chance, so the terms must show
// this many nonzero entries and this many different values.
constexpr int kLeastNonzero = 6;
constexpr int kLeastValues = 3;
constexpr int kLeastSpare = 4;
// Counts over all integer pairs often share a factor from symmetry: x² + y² = 1 has 4 solutions,
// so a sequence may list the counts divided by 4.
constexpr int64_t kScales[] = {1, 2, 4, 6};
constexpr int64_t kMaxStep = 8;

enum class Kind {
  kForm,               // A·x² + B·xy + C·y², (x, y) ∈ ℤ²
  kPrimePairs,         // p + q, ordered pairs of primes
  kPrimeSums,          // p + q, primes p <= q
  kSquareSums,         // x² + y², 0 <= x <= y
  kTriangularSums,     // T(i) + T(j), 0 <= i <= j
  kSquareTriangular,   // x² + T(y), x, y >= 0
  kConsecutivePrimes,  // p(i) + p(i+1) + ... + p(j)
  kSquareDifferences,  // x² − y², x > y >= 0
};

struct Counter {
  Kind kind;
  // These stay 0 for the other kinds, which do not read them.
  int64_t a = 0, b = 0, c = 0;  // the form's coefficients
};

const std::vector<Counter>& Catalogue() {
  static const std::vector<Counter> all = [] {
    std::vector<Counter> c;
    for (int64_t a = 1; a <= 4; ++a) {
      // Changing the sign of x turns b into −b without changing the counts, so negative b is left
      // out. With 0 <= b <= a <= c the value 4ac − b² is positive, and FormCount relies on that
      // when it divides by it.
      for (int64_t b = 0; b <= a; ++b) {
        for (int64_t cc = a; cc <= 10; ++cc) {
          if (b * b < 4 * a * cc) c.push_back({Kind::kForm, a, b, cc});
        }
      }
    }
    for (Kind k : {Kind::kPrimePairs, Kind::kPrimeSums, Kind::kSquareSums, Kind::kTriangularSums,
                   Kind::kSquareTriangular, Kind::kConsecutivePrimes, Kind::kSquareDifferences}) {
      c.push_back({k});
    }
    return c;
  }();
  return all;
}

// The primes below kSieve, and which numbers are prime.
struct Primes {
  std::vector<bool> prime;
  std::vector<int64_t> list;
};

const Primes& Sieve() {
  static const Primes primes = [] {
    Primes p;
    p.prime.assign(kSieve, true);
    p.prime[0] = p.prime[1] = false;
    for (int64_t i = 2; i < kSieve; ++i) {
      if (!p.prime[i]) continue;
      p.list.push_back(i);
      // Smaller multiples of i have a smaller prime factor and are already struck out, so the
      // strike can start at i².
      for (int64_t j = i * i; j < kSieve; j += i) p.prime[j] = false;
    }
    return p;
  }();
  return primes;
}

// The sign is tested first, so ISqrt is not called on a negative number.
bool IsSquare(int64_t v) { return v >= 0 && ISqrt(v) * ISqrt(v) == v; }
// 8·y(y+1)/2 + 1 = (2y + 1)²: 6 gives 49 = 7², while 5 gives 41, which is no square.
bool IsTriangular(int64_t v) { return v >= 0 && IsSquare(8 * v + 1); }

// Integer pairs (x, y) with A·x² + B·xy + C·y² = k: for each y, x solves a quadratic whose
// discriminant is 4A·k − D·y², D = 4AC − B².
int64_t FormCount(const Counter& f, int64_t k) {
  const int64_t d = 4 * f.a * f.c - f.b * f.b;
  int64_t r = 0;
  // The extra 1 covers the rounding down of the quotient and the root; a y too large gives a
  // negative discriminant and is skipped.
  const int64_t most = ISqrt(4 * f.a * k / d) + 1;
  for (int64_t y = -most; y <= most; ++y) {
    const int64_t disc = 4 * f.a * k - d * y * y;
    if (disc < 0 || !IsSquare(disc)) continue;
    const int64_t s = ISqrt(disc);
    for (int64_t root : {s, -s}) {
      // x = (root − B·y)/(2A) must be whole. For x² + y² = 1, y = 0 gives the roots 2 and −2, so x
      // = ±1, and y = ±1 gives the root 0 once each: 4 in all.
      if ((root - f.b * y) % (2 * f.a) == 0) ++r;
      // A zero discriminant has one root, not two, and must not be counted twice.
      if (s == 0) break;
    }
  }
  return r;
}

int64_t PrimeSumCount(int64_t k, bool ordered) {
  const Primes& p = Sieve();
  int64_t r = 0;
  for (int64_t q : p.list) {
    // Unordered pairs stop at q = k/2, so that q is the smaller prime. For k = 10 the ordered
    // count is 3 (3 + 7, 5 + 5, 7 + 3) and the unordered one is 2.
    if (q > k || (!ordered && 2 * q > k)) break;
    // k must lie below kSieve, or this reads past the table.
    if (p.prime[k - q]) ++r;
  }
  return r;
}

// Slides a window over the primes: hi adds a prime, and lo drops primes while the sum is too
// large. Primes are positive, so each hi ends at most one run with sum k. For k = 5 the runs 2 + 3
// and 5 are found, giving 2. A single prime counts as a run.
int64_t ConsecutivePrimeCount(int64_t k) {
  const std::vector<int64_t>& list = Sieve().list;
  int64_t r = 0, sum = 0;
  std::size_t lo = 0;
  for (std::size_t hi = 0; hi < list.size() && list[hi] <= k; ++hi) {
    sum += list[hi];
    while (sum > k) sum -= list[lo++];
    if (sum == k) ++r;
  }
  return r;
}

int64_t Count(const Counter& f, int64_t k) {
  int64_t r = 0;
  switch (f.kind) {
    case Kind::kForm:
      return FormCount(f, k);
    case Kind::kPrimePairs:
      return PrimeSumCount(k, true);
    case Kind::kPrimeSums:
      return PrimeSumCount(k, false);
    case Kind::kSquareSums:
      // 2x² <= k keeps x the smaller of the two, so each unordered pair is counted once; 25 gives
      // 0² + 5² and 3² + 4².
      for (int64_t x = 0; 2 * x * x <= k; ++x) r += IsSquare(k - x * x) ? 1 : 0;
      return r;
    case Kind::kTriangularSums:
      // i(i + 1) <= k says that T(i) is at most half of k, so i is the smaller index.
      for (int64_t i = 0; i * (i + 1) <= k; ++i) r += IsTriangular(k - i * (i + 1) / 2) ? 1 : 0;
      return r;
    case Kind::kSquareTriangular:
      for (int64_t x = 0; x * x <= k; ++x) r += IsTriangular(k - x * x) ? 1 : 0;
      return r;
    case Kind::kConsecutivePrimes:
      return ConsecutivePrimeCount(k);
    // x = (d + e)/2 and y = (e − d)/2 are whole only when d and e have the same parity: 15 = 1·15
    // = 3·5 gives 8² − 7² and 4² − 1², while 6 gives none. For k = 0 the loop does not run and the
    // count is 0.
    case Kind::kSquareDifferences:
      // k = (x − y)(x + y): divisor pairs d <= e of one parity.
      for (int64_t d = 1; d * d <= k; ++d) r += k % d == 0 && (k / d - d) % 2 == 0 ? 1 : 0;
      return r;
  }
  return 0;
}

const std::vector<std::vector<int64_t>>& Tables() {
  static const std::vector<std::vector<int64_t>> tables = [] {
    std::vector<std::vector<int64_t>> all;
    for (const Counter& f : Catalogue()) {
      std::vector<int64_t> t;
      // Filled once, on first use, for the whole catalogue, so the many trials in Fits mostly look
      // values up.
      for (int64_t k = 0; k < kTable; ++k) t.push_back(Count(f, k));
      all.push_back(std::move(t));
    }
    return all;
  }();
  return tables;
}

int64_t Value(int entry, int64_t k) {
  return k < kTable ? Tables()[entry][k] : Count(Catalogue()[entry], k);
}

// One counter, progression and scale that every term follows.
struct Fit {
  int entry = 0;
  // Step 3 and back 2 read the places 1, 4, 7, ...; back = step starts at place 0.
  int64_t step = 1, back = 0;  // a(n) = r(step·n − back)/s, n = 1 for the first term
  int64_t scale = 1;
  int params = 0;
  double bits = 0;
};

bool Follows(const Fit& fit, const std::vector<int64_t>& v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    const int64_t k = fit.step * (static_cast<int64_t>(i) + 1) - fit.back;
    // Multiplying the term by the scale avoids a division, so a count that is not a multiple of
    // the scale simply fails to match.
    if (Value(fit.entry, k) != v[i] * fit.scale) return false;
  }
  return true;
}

// The next term after n given ones, or −1 when the count is not a multiple of the scale.
int64_t Next(const Fit& fit, int64_t n) {
  // n is the number of terms before the wanted one, hence n + 1.
  const int64_t r = Value(fit.entry, fit.step * (n + 1) - fit.back);
  return r % fit.scale == 0 ? r / fit.scale : -1;
}

// Each text holds one %, which Rule replaces by the place read. A new kind needs its % here and in
// Words, since the replacement has to find one.
std::string Symbols(const Counter& f) {
  auto coefficient = [](int64_t c, const char* var) {
    return (c == 1 ? std::string() : std::to_string(c)) + var;
  };
  switch (f.kind) {
    case Kind::kForm: {
      std::string s = coefficient(f.a, "x²");
      if (f.b != 0) s += " + " + coefficient(f.b, "xy");
      return "#{(x, y) ∈ ℤ²: " + s + " + " + coefficient(f.c, "y²") + " = %}";
    }
    case Kind::kPrimePairs:
      return "#{(p, q) primes: p + q = %}";
    case Kind::kPrimeSums:
      return "#{p <= q primes: p + q = %}";
    case Kind::kSquareSums:
      return "#{0 <= x <= y: x² + y² = %}";
    case Kind::kTriangularSums:
      return "#{0 <= i <= j: i(i+1)/2 + j(j+1)/2 = %}";
    case Kind::kSquareTriangular:
      return "#{x, y >= 0: x² + y(y+1)/2 = %}";
    case Kind::kConsecutivePrimes:
      return "#{runs of consecutive primes summing to %}";
    case Kind::kSquareDifferences:
      return "#{x > y >= 0: x² " + std::string(kMinus) + " y² = %}";
  }
  return "";
}

const char* Words(Kind kind) {
  switch (kind) {
    case Kind::kForm:
      return "the ways to write % by the binary quadratic form, over all integer pairs (x, y)";
    case Kind::kPrimePairs:
      return "the ways to write % as a sum of two primes, order counted";
    case Kind::kPrimeSums:
      return "the ways to write % as a sum of two primes";
    case Kind::kSquareSums:
      return "the ways to write % as a sum of two squares, order not counted";
    case Kind::kTriangularSums:
      return "the ways to write % as a sum of two triangular numbers";
    case Kind::kSquareTriangular:
      return "the ways to write % as a square plus a triangular number";
    case Kind::kConsecutivePrimes:
      return "the ways to write % as a sum of consecutive primes";
    case Kind::kSquareDifferences:
      return "the ways to write % as a difference of two squares";
  }
  return "";
}

// The kinds of counter, and the bits of a form's coefficients.
constexpr int kKinds = 8;
double FormBits(const Counter& f) {
  return engine::IntegerBits(f.a) + engine::IntegerBits(f.b) + engine::IntegerBits(f.c);
}

// Every fit of the catalogue to the terms v, with its cost.
std::vector<Fit> Fits(const std::vector<int64_t>& v, Watch& watch) {
  const auto n = static_cast<int64_t>(v.size());
  const int entries = static_cast<int>(Catalogue().size());
  std::vector<Fit> fits;
  for (int entry = 0; entry < entries; ++entry) {
    if (watch.Tick()) return {};
    const bool form = Catalogue()[entry].kind == Kind::kForm;
    // A form's counts along a progression: the theta series of a coset of its lattice.
    for (int64_t step = 1; step <= (form ? kMaxStep : 1); ++step) {
      // back goes no further than step, so that the first place, step − back, is not negative.
      for (int64_t back = 0; back <= step; ++back) {
        for (int64_t scale : kScales) {
          Fit fit{entry, step, back, scale};
          // Counts the entry, a form's three coefficients, a scale other than 1, and two for a
          // step other than 1. A form with step 3 and scale 2 has 1 + 3 + 1 + 2 = 7 and so needs
          // 11 terms.
          fit.params = 1 + (form ? 3 : 0) + (scale != 1 ? 1 : 0) + (step != 1 ? 2 : 0);
          if (n - fit.params < kLeastSpare || !Follows(fit, v)) continue;
          // The shift back is paid for here even at step 1, where the parameter count leaves it
          // out.
          fit.bits = kFamilyBits + kTransformBits + engine::ChoiceBits(kKinds) +
                     engine::IntegerBits(step - 1) + engine::IntegerBits(back) +
                     engine::IntegerBits(scale);
          if (form) fit.bits += FormBits(Catalogue()[entry]);
          fits.push_back(fit);
        }
      }
    }
  }
  return fits;
}

// "n", "n − 1", "3n − 2": where the counter is read.
std::string Place(const Fit& fit) {
  const std::string n = (fit.step == 1 ? "" : std::to_string(fit.step)) + "n";
  return fit.back == 0 ? n : n + " " + kMinus + " " + std::to_string(fit.back);
}

std::string Rule(const Fit& fit) {
  std::string count = Symbols(Catalogue()[fit.entry]);
  count.replace(count.find('%'), 1, Place(fit));
  return "a(n) = " + count + (fit.scale != 1 ? "/" + std::to_string(fit.scale) : "");
}

}  // namespace

std::optional<Found> FitRepresentations(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  std::vector<int64_t> v;
  int nonzero = 0;
  for (const Int& x : a) {
    // Keeps the conversion to int64_t in range, and leaves sequences with large values to fail at
    // once.
    if (x < 0 || x > kTable) return std::nullopt;
    v.push_back(x.convert_to<int64_t>());
    nonzero += v.back() != 0 ? 1 : 0;
  }
  std::vector<int64_t> values = v;
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  if (nonzero < kLeastNonzero || static_cast<int>(values.size()) < kLeastValues) {
    return std::nullopt;
  }
  const std::vector<Fit> fits = Fits(v, watch);
  // A stop makes Fits return nothing or a list that may lack a rival, so neither is used.
  if (fits.empty() || watch.Stopped()) return std::nullopt;
  const Fit& best = *std::min_element(fits.begin(), fits.end(),
                                      [](const Fit& x, const Fit& y) { return x.bits < y.bits; });
  // A fit that continues the terms otherwise leaves the rule open.
  for (const Fit& other : fits) {
    // Only the next term is compared. A count that the scale does not divide gives −1, which
    // differs from any real continuation.
    if (Next(other, n) != Next(best, n)) return std::nullopt;
  }
  Found found;
  for (int64_t k = n; static_cast<int64_t>(found.answer.size()) < count; ++k) {
    // back only lowers the place, so this bound keeps the prime counters inside the sieve. The
    // terms already found are kept.
    if (best.step * (k + 1) >= kSieve) {
      found.tooLong = true;
      break;
    }
    const int64_t next = Next(best, k);
    // The scale no longer divides the count, so the answer ends here, shorter than asked for and
    // without the tooLong mark.
    if (next < 0) break;
    found.answer.emplace_back(next);
  }
  // A fit that yields no new term at all is no answer, whichever way the loop ended.
  if (found.answer.empty() && count > 0) return std::nullopt;
  const Counter& f = Catalogue()[best.entry];
  found.params = best.params;
  found.bits = best.bits;
  found.rule = Rule(best);
  std::string words = Words(f.kind);
  words.replace(words.find('%'), 1, Place(best));
  found.words = found.rule + ": " + words +
                (best.scale != 1 ? ", over " + std::to_string(best.scale) : "") + ".";
  found.tree.family = static_cast<int>(Family::kRepresentations);
  found.tree.name = FamilyName(Family::kRepresentations);
  found.tree.params = {{"formula", found.rule},
                       {"step", std::to_string(best.step)},
                       {"back", std::to_string(best.back)},
                       {"scale", std::to_string(best.scale)}};
  if (f.kind == Kind::kForm) {
    found.tree.params.emplace_back(
        "form", std::to_string(f.a) + "," + std::to_string(f.b) + "," + std::to_string(f.c));
  }
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

}  // namespace formula
