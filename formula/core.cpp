#include "core.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numeric>
#include <utility>

#include "common/bits.h"
#include "famous.h"
#include "text.h"

namespace formula {

// The floating-point root is only a first guess, since a double may round across an integer; the
// two loops then correct it in exact arithmetic. Zero and negative v give 0.
int64_t ISqrt(int64_t v) {
  if (v <= 0) return 0;
  int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

namespace {

// Values kept per entry for matching: indices up to this, and shifts up to kMaxShift.
constexpr int64_t kTable = 160;
// A window of n terms must satisfy n + shift <= kTable, so lists of up to 120 terms can use each
// shift up to 40 and longer lists lose the larger ones.
constexpr int64_t kMaxShift = 40;
// The least number of terms that must remain beyond the parameters of a match; a caller of
// MatchCore can ask for more but not for less.
constexpr int kLeastSpare = 4;

using Factors = std::vector<std::pair<int64_t, int>>;

// Trial division into (prime, exponent) pairs, in increasing order of primes, as the largest and
// smallest prime factor entries need. Factor(360) takes out 2 three times (45 left), 3 twice (5
// left), then adds 5 from the remainder: (2,3), (3,2), (5,1). Both 1 and 0 give an empty list, so
// callers that admit 0 must tell them apart.
Factors Factor(int64_t n) {
  Factors f;
  for (int64_t p = 2; p * p <= n; p += (p == 2 ? 1 : 2)) {
    if (n % p != 0) continue;
    int e = 0;
    while (n % p == 0) {
      n /= p;
      ++e;
    }
    f.emplace_back(p, e);
  }
  // What remains above 1 has no divisor up to its root, so it is a prime, and larger than those
  // already listed.
  if (n > 1) f.emplace_back(n, 1);
  return f;
}

// Like ISqrt, a floating-point guess put right by exact comparisons, so that perfect cubes do not
// come out one too low. Meant for v >= 0.
int64_t ICbrt(int64_t v) {
  int64_t r = static_cast<int64_t>(std::cbrt(static_cast<double>(v)));
  while (r > 0 && r * r * r > v) --r;
  while ((r + 1) * (r + 1) * (r + 1) <= v) ++r;
  return r;
}

// Counts whole divisions, which avoids the rounding of a real logarithm at exact powers: 1000 in
// base 10 goes 1000, 100, 10, 1 and gives 3. Any v below the base gives 0, including 0 itself.
int64_t FloorLog(int64_t v, int64_t base) {
  int64_t e = 0;
  for (; v >= base; v /= base) ++e;
  return e;
}

int64_t DigitSum(int64_t v, int64_t base) {
  int64_t s = 0;
  for (; v > 0; v /= base) s += v % base;
  return s;
}

// Trailing zeros vanish: 120 gives 0, 2, 21. A positive number ending in 0 therefore never equals
// its reversal, which the palindrome entries rely on.
int64_t Reverse(int64_t v, int64_t base) {
  int64_t r = 0;
  for (; v > 0; v /= base) r = r * base + v % base;
  return r;
}

// The digits of v in base, read as a decimal number.
int64_t ReadAsDecimal(int64_t v, int64_t base) {
  // Each digit gets a decimal place of its own: 5 in base 2 has the digits 1, 0, 1 and becomes 1 +
  // 0 + 100 = 101.
  int64_t r = 0, place = 1;
  for (; v > 0; v /= base, place *= 10) r += (v % base) * place;
  return r;
}

bool IsSquare(int64_t v) { return v >= 0 && ISqrt(v) * ISqrt(v) == v; }

bool IsSquarefree(int64_t v) {
  for (const auto& [p, e] : Factor(v)) {
    if (e > 1) return false;
  }
  // Zero has no factors listed and would pass the loop, so it is turned away here.
  return v >= 1;
}

// σ_e(k): the sum of the e-th powers of the divisors.
int64_t Sigma(int64_t k, int e) {
  int64_t r = 1;
  // The sum splits into one factor 1 + p^e + p^2e + ... per prime. For k = 12 and e = 2: (1 + 4 +
  // 16)·(1 + 9) = 210.
  for (const auto& [p, m] : Factor(k)) {
    int64_t pe = 1;
    for (int i = 0; i < e; ++i) pe *= p;
    int64_t s = 1, q = 1;
    for (int i = 0; i < m; ++i) s += (q *= pe);
    r *= s;
  }
  return r;
}

// Answers 1 or 0, not the number of ways. 45 = 3²·5 passes (36 + 9), while 21 = 3·7 fails at 3.
// Squares pass too, with 0² as the other part.
int64_t SumOfTwoSquares(int64_t k) {
  // Every prime 3 mod 4 to an even power.
  if (k < 0) return 0;
  if (k == 0) return 1;
  for (const auto& [p, e] : Factor(k)) {
    if (p % 4 == 3 && e % 2 == 1) return 0;
  }
  return 1;
}

// How an entry is computed.
enum class Kind {
  kAt,     // f(k) from k alone
  kNth,    // the k-th number (from k = 1) with a property
  kCount,  // how many numbers from 1 to k have a property
};

// Whether a linear term may stand beside an entry: by default when its values do not rise,
// or when it counts (SlopeMayFit).
enum class Slope { kByShape, kAlways, kNever };

struct Entry {
  const char* name;    // stable, for scripts
  const char* symbol;  // with % for the index
  const char* words;
  int64_t first;  // the least index
  Kind kind;
  int64_t (*f)(int64_t);  // kAt: the value; kNth, kCount: 1 when k has the property
  Slope slope = Slope::kByShape;
};

// IsPrime in the shape of Entry::f, so that one predicate serves the 0/1 entry, the k-th prime and
// the count π.
int64_t Prime(int64_t k) { return IsPrime(static_cast<uint64_t>(k)) ? 1 : 0; }

const Entry kEntries[] = {
    {"totient", "φ(%)", "Euler's totient φ(k), how many of 1 to k are prime to k", 1, Kind::kAt,
     Totient},
    {"sigma", "σ(%)", "the sum of the divisors σ(k)", 1, Kind::kAt, DivisorSum},
    {"divisors", "d(%)", "the number of divisors d(k)", 1, Kind::kAt, DivisorCount},
    {"moebius", "μ(%)", "the Möbius function μ(k)", 1, Kind::kAt,
     [](int64_t k) { return static_cast<int64_t>(Moebius(k)); }},
    {"omega", "ω(%)", "the number of distinct primes dividing k, ω(k)", 1, Kind::kAt,
     [](int64_t k) { return static_cast<int64_t>(Factor(k).size()); }},
    {"bigomega", "Ω(%)", "the number of prime factors of k with multiplicity, Ω(k)", 1, Kind::kAt,
     [](int64_t k) {
       int64_t r = 0;
       for (const auto& f : Factor(k)) r += f.second;
       return r;
     }},
    {"odd-part", "oddpart(%)", "the odd part of k, k without its factors 2", 1, Kind::kAt,
     [](int64_t k) {
       while (k % 2 == 0) k /= 2;
       return k;
     }},
    {"valuation-2", "ν₂(%)", "the exponent of 2 in k, ν₂(k)", 1, Kind::kAt,
     [](int64_t k) { return FloorLog(k & -k, 2); }},
    {"valuation-3", "ν₃(%)", "the exponent of 3 in k, ν₃(k)", 1, Kind::kAt,
     [](int64_t k) {
       int64_t e = 0;
       for (; k % 3 == 0; k /= 3) ++e;
       return e;
     }},
    {"power-of-2-part", "2^ν₂(%)", "the largest power of 2 dividing k", 1, Kind::kAt,
     [](int64_t k) { return k & -k; }},
    {"radical", "rad(%)", "the product of the distinct primes dividing k, rad(k)", 1, Kind::kAt,
     [](int64_t k) {
       int64_t r = 1;
       for (const auto& f : Factor(k)) r *= f.first;
       return r;
     }},
    {"squarefree-part", "core(%)", "the squarefree part of k, k over its largest square divisor", 1,
     Kind::kAt,
     [](int64_t k) {
       int64_t r = 1;
       for (const auto& [p, e] : Factor(k)) {
         if (e % 2) r *= p;
       }
       return r;
     }},
    {"largest-prime-factor", "gpf(%)", "the largest prime factor of k (1 for 1)", 1, Kind::kAt,
     [](int64_t k) {
       const Factors f = Factor(k);
       return f.empty() ? int64_t{1} : f.back().first;
     }},
    {"smallest-prime-factor", "lpf(%)", "the smallest prime factor of k (1 for 1)", 1, Kind::kAt,
     [](int64_t k) {
       const Factors f = Factor(k);
       return f.empty() ? int64_t{1} : f.front().first;
     }},
    {"sopfr", "sopfr(%)", "the sum of the prime factors of k with multiplicity", 1, Kind::kAt,
     [](int64_t k) {
       int64_t r = 0;
       for (const auto& [p, e] : Factor(k)) r += p * e;
       return r;
     }},
    {"sopf", "sopf(%)", "the sum of the distinct prime factors of k", 1, Kind::kAt,
     [](int64_t k) {
       int64_t r = 0;
       for (const auto& f : Factor(k)) r += f.first;
       return r;
     }},
    {"liouville", "λ(%)", "Liouville's λ(k) = (−1)^Ω(k)", 1, Kind::kAt,
     [](int64_t k) {
       int64_t r = 1;
       for (const auto& f : Factor(k)) r *= f.second % 2 ? -1 : 1;
       return r;
     }},
    {"is-prime", "isprime(%)", "1 where k is prime, else 0", 0, Kind::kAt, Prime},
    {"is-square", "issquare(%)", "1 where k is a square, else 0", 0, Kind::kAt,
     [](int64_t k) { return IsSquare(k) ? int64_t{1} : int64_t{0}; }},
    {"is-squarefree", "μ(%)²", "1 where k is squarefree, else 0", 1, Kind::kAt,
     [](int64_t k) { return IsSquarefree(k) ? int64_t{1} : int64_t{0}; }},
    {"prime", "prime(%)", "the k-th prime", 1, Kind::kNth, Prime},
    {"composite", "composite(%)", "the k-th composite number", 1, Kind::kNth,
     [](int64_t k) { return k >= 4 && !Prime(k) ? int64_t{1} : int64_t{0}; }},
    {"squarefree", "squarefree(%)", "the k-th squarefree number", 1, Kind::kNth,
     [](int64_t k) { return IsSquarefree(k) ? int64_t{1} : int64_t{0}; }},
    {"nonsquare", "nonsquare(%)", "the k-th number that is not a square", 1, Kind::kNth,
     [](int64_t k) { return IsSquare(k) ? int64_t{0} : int64_t{1}; }},
    {"semiprime", "semiprime(%)", "the k-th product of two primes", 1, Kind::kNth,
     [](int64_t k) {
       int64_t r = 0;
       for (const auto& f : Factor(k)) r += f.second;
       return r == 2 ? int64_t{1} : int64_t{0};
     }},
    {"prime-power", "primepower(%)", "the k-th prime power p^e, e ≥ 1", 1, Kind::kNth,
     [](int64_t k) { return IsPrimePower(k) ? int64_t{1} : int64_t{0}; }},
    {"prime-count", "π(%)", "the number of primes up to k, π(k)", 0, Kind::kCount, Prime},
    {"floor-sqrt", "⌊√%⌋", "the square root of k rounded down", 0, Kind::kAt, ISqrt},
    {"floor-cbrt", "⌊∛%⌋", "the cube root of k rounded down", 0, Kind::kAt, ICbrt},
    {"floor-log2", "⌊log₂ %⌋", "the base-2 logarithm of k rounded down", 1, Kind::kAt,
     [](int64_t k) { return FloorLog(k, 2); }},
    {"floor-log3", "⌊log₃ %⌋", "the base-3 logarithm of k rounded down", 1, Kind::kAt,
     [](int64_t k) { return FloorLog(k, 3); }},
    {"floor-log10", "⌊log₁₀ %⌋", "the base-10 logarithm of k rounded down", 1, Kind::kAt,
     [](int64_t k) { return FloorLog(k, 10); }},
    {"floor-ln", "⌊ln %⌋", "the natural logarithm of k rounded down", 1, Kind::kAt,
     [](int64_t k) {
       // e^j for j up to 43 stays exact enough in a double next to integers.
       int64_t j = 0;
       while (std::exp(static_cast<double>(j + 1)) <= static_cast<double>(k)) ++j;
       return j;
     }},
    {"beatty-golden", "⌊%·φ⌋", "k times the golden ratio (1+√5)/2, rounded down", 0, Kind::kAt,
     [](int64_t k) { return (k + ISqrt(5 * k * k)) / 2; }, Slope::kAlways},
    {"beatty-sqrt2", "⌊%·√2⌋", "k times √2, rounded down", 0, Kind::kAt,
     [](int64_t k) { return ISqrt(2 * k * k); }},
    {"beatty-sqrt3", "⌊%·√3⌋", "k times √3, rounded down", 0, Kind::kAt,
     [](int64_t k) { return ISqrt(3 * k * k); }},
    {"beatty-sqrt5", "⌊%·√5⌋", "k times √5, rounded down", 0, Kind::kAt,
     [](int64_t k) { return ISqrt(5 * k * k); }},
    {"digit-sum", "digitsum(%)", "the sum of the decimal digits of k", 0, Kind::kAt,
     [](int64_t k) { return DigitSum(k, 10); }},
    {"binary-weight", "wt(%)", "the number of 1s in k written in binary", 0, Kind::kAt,
     [](int64_t k) { return DigitSum(k, 2); }},
    {"ternary-digit-sum", "digitsum₃(%)", "the sum of the digits of k in base 3", 0, Kind::kAt,
     [](int64_t k) { return DigitSum(k, 3); }},
    {"digital-root", "droot(%)", "the digital root of k", 0, Kind::kAt,
     [](int64_t k) { return k == 0 ? int64_t{0} : 1 + (k - 1) % 9; }},
    {"digital-root-square", "droot(%²)", "the digital root of k²", 0, Kind::kAt,
     [](int64_t k) { return k == 0 ? int64_t{0} : 1 + (k % 9 * (k % 9) + 8) % 9; }},
    {"digit-product", "digitproduct(%)", "the product of the decimal digits of k", 0, Kind::kAt,
     [](int64_t k) {
       int64_t r = 1;
       do r *= k % 10;
       while ((k /= 10) > 0);
       return r;
     }},
    {"reversal", "reverse(%)", "k with its decimal digits reversed", 0, Kind::kAt,
     [](int64_t k) { return Reverse(k, 10); }},
    {"binary-reversal", "reverse₂(%)", "k with its binary digits reversed", 0, Kind::kAt,
     [](int64_t k) { return Reverse(k, 2); }},
    {"binary", "binary(%)", "k written in binary, read as a decimal number", 0, Kind::kAt,
     [](int64_t k) { return ReadAsDecimal(k, 2); }},
    {"ternary", "ternary(%)", "k written in base 3, read as a decimal number", 0, Kind::kAt,
     [](int64_t k) { return ReadAsDecimal(k, 3); }},
    {"binary-zeros", "zeros₂(%)", "the number of 0s in k written in binary", 1, Kind::kAt,
     [](int64_t k) { return FloorLog(k, 2) + 1 - DigitSum(k, 2); }},
    {"gray-code", "gray(%)", "the Gray code of k, k XOR ⌊k/2⌋", 0, Kind::kAt,
     [](int64_t k) { return k ^ (k >> 1); }},
    {"thue-morse", "t(%)", "the Thue–Morse sequence, the parity of the 1s of k in binary", 0,
     Kind::kAt, [](int64_t k) { return DigitSum(k, 2) % 2; }},
    {"decimal-digits", "len(%)", "the number of decimal digits of k", 1, Kind::kAt,
     [](int64_t k) { return FloorLog(k, 10) + 1; }},
    {"aliquot", "s(%)", "the sum of the proper divisors of k, σ(k) − k", 1, Kind::kAt,
     [](int64_t k) { return Sigma(k, 1) - k; }},
    {"sigma-2", "σ₂(%)", "the sum of the squares of the divisors of k", 1, Kind::kAt,
     [](int64_t k) { return Sigma(k, 2); }},
    {"odd-divisors", "dodd(%)", "the number of odd divisors of k", 1, Kind::kAt,
     [](int64_t k) {
       int64_t r = 1;
       for (const auto& f : Factor(k)) r *= f.first == 2 ? 1 : f.second + 1;
       return r;
     }},
    {"odd-divisor-sum", "σodd(%)", "the sum of the odd divisors of k", 1, Kind::kAt,
     [](int64_t k) {
       while (k % 2 == 0) k /= 2;
       return Sigma(k, 1);
     }},
    {"unitary-divisors", "2^ω(%)", "the number of unitary divisors of k, 2^ω(k)", 1, Kind::kAt,
     [](int64_t k) { return int64_t{1} << Factor(k).size(); }},
    {"square-divisors", "dsq(%)", "the number of squares dividing k", 1, Kind::kAt,
     [](int64_t k) {
       int64_t r = 1;
       for (const auto& f : Factor(k)) r *= f.second / 2 + 1;
       return r;
     }},
    {"largest-square-divisor", "sqpart(%)", "the largest square dividing k", 1, Kind::kAt,
     [](int64_t k) {
       int64_t r = 1;
       for (const auto& [p, e] : Factor(k)) {
         for (int i = 0; i < e / 2 * 2; ++i) r *= p;
       }
       return r;
     }},
    {"dedekind-psi", "ψ(%)", "Dedekind's ψ(k), k times the product of 1 + 1/p over its primes", 1,
     Kind::kAt,
     [](int64_t k) {
       int64_t r = k;
       for (const auto& f : Factor(k)) r = r / f.first * (f.first + 1);
       return r;
     }},
    {"carmichael", "λ(%)", "Carmichael's λ(k), the exponent of the units mod k", 1, Kind::kAt,
     [](int64_t k) {
       int64_t r = 1;
       for (const auto& [p, e] : Factor(k)) {
         int64_t l = p - 1;
         for (int i = 1; i < e; ++i) l *= p;
         if (p == 2 && e >= 3) l /= 2;
         r = std::lcm(r, l);
       }
       return r;
     }},
    {"sum-of-two-squares", "r₂(%)", "the ways to write k as a sum of two squares, signs and order counted", 0, Kind::kAt,
     [](int64_t k) {
       if (k == 0) return int64_t{1};
       int64_t r = 4;
       for (const auto& [p, e] : Factor(k)) {
         if (p % 4 == 3 && e % 2 == 1) return int64_t{0};
         if (p % 4 == 1) r *= e + 1;
       }
       return r;
     }},
    {"is-triangular", "istriangular(%)", "1 where k is a triangular number, else 0", 0, Kind::kAt,
     [](int64_t k) { return IsSquare(8 * k + 1) ? int64_t{1} : int64_t{0}; }},
    {"is-power-of-2", "ispow2(%)", "1 where k is a power of 2, else 0", 1, Kind::kAt,
     [](int64_t k) { return (k & (k - 1)) == 0 ? int64_t{1} : int64_t{0}; }},
    {"is-fibonacci", "isfib(%)", "1 where k is a Fibonacci number, else 0", 0, Kind::kAt,
     [](int64_t k) {
       return IsSquare(5 * k * k + 4) || IsSquare(5 * k * k - 4) ? int64_t{1} : int64_t{0};
     }},
    {"is-sum-of-two-squares", "issos(%)", "1 where k is a sum of two squares, else 0", 0,
     Kind::kAt, [](int64_t k) { return SumOfTwoSquares(k); }},
    {"evil", "evil(%)", "the k-th evil number, with an even number of 1s in binary", 1, Kind::kNth,
     [](int64_t k) { return 1 - DigitSum(k, 2) % 2; }},
    {"odious", "odious(%)", "the k-th odious number, with an odd number of 1s in binary", 1,
     Kind::kNth, [](int64_t k) { return DigitSum(k, 2) % 2; }},
    {"palindrome", "palindrome(%)", "the k-th decimal palindrome", 1, Kind::kNth,
     [](int64_t k) { return Reverse(k, 10) == k ? int64_t{1} : int64_t{0}; }},
    {"binary-palindrome", "palindrome₂(%)", "the k-th number that is a palindrome in binary", 1,
     Kind::kNth, [](int64_t k) { return Reverse(k, 2) == k ? int64_t{1} : int64_t{0}; }},
    {"sums-of-two-squares", "sos(%)", "the k-th sum of two squares", 1, Kind::kNth,
     [](int64_t k) { return SumOfTwoSquares(k); }},
    {"prime-1-mod-4", "prime₄₊₁(%)", "the k-th prime of the form 4m + 1", 1, Kind::kNth,
     [](int64_t k) { return Prime(k) && k % 4 == 1 ? int64_t{1} : int64_t{0}; }},
    {"prime-3-mod-4", "prime₄₋₁(%)", "the k-th prime of the form 4m + 3", 1, Kind::kNth,
     [](int64_t k) { return Prime(k) && k % 4 == 3 ? int64_t{1} : int64_t{0}; }},
    {"prime-1-mod-3", "prime₃₊₁(%)", "the k-th prime of the form 3m + 1", 1, Kind::kNth,
     [](int64_t k) { return Prime(k) && k % 3 == 1 ? int64_t{1} : int64_t{0}; }},
    {"prime-2-mod-3", "prime₃₋₁(%)", "the k-th prime of the form 3m + 2", 1, Kind::kNth,
     [](int64_t k) { return Prime(k) && k % 3 == 2 ? int64_t{1} : int64_t{0}; }},
    {"twin-prime", "twin(%)", "the k-th lesser of twin primes", 1, Kind::kNth,
     [](int64_t k) { return Prime(k) && Prime(k + 2) ? int64_t{1} : int64_t{0}; }},
    {"prime-square", "prime(%)²", "the square of the k-th prime", 1, Kind::kNth,
     [](int64_t k) { return IsSquare(k) && Prime(ISqrt(k)) ? int64_t{1} : int64_t{0}; }},
    {"abundant", "abundant(%)", "the k-th abundant number, σ(m) > 2m", 1, Kind::kNth,
     [](int64_t k) { return Sigma(k, 1) > 2 * k ? int64_t{1} : int64_t{0}; }},
    {"deficient", "deficient(%)", "the k-th deficient number, σ(m) < 2m", 1, Kind::kNth,
     [](int64_t k) { return Sigma(k, 1) < 2 * k ? int64_t{1} : int64_t{0}; }},
    {"powerful", "powerful(%)", "the k-th powerful number, every prime in it squared", 1,
     Kind::kNth,
     [](int64_t k) {
       for (const auto& f : Factor(k)) {
         if (f.second < 2) return int64_t{0};
       }
       return int64_t{1};
     }},
    {"3-smooth", "smooth₃(%)", "the k-th number of the form 2^i·3^j", 1, Kind::kNth,
     [](int64_t k) {
       while (k % 2 == 0) k /= 2;
       while (k % 3 == 0) k /= 3;
       return k == 1 ? int64_t{1} : int64_t{0};
     }},
    {"5-smooth", "smooth₅(%)", "the k-th number of the form 2^i·3^j·5^l", 1, Kind::kNth,
     [](int64_t k) {
       for (int64_t p : {2, 3, 5}) {
         while (k % p == 0) k /= p;
       }
       return k == 1 ? int64_t{1} : int64_t{0};
     }},
    {"perfect-power", "perfectpower(%)", "the k-th perfect power m^e, e ≥ 2 (1 first)", 1,
     Kind::kNth,
     [](int64_t k) {
       if (k == 1) return int64_t{1};
       int g = 0;
       for (const auto& f : Factor(k)) g = std::gcd(g, f.second);
       return g >= 2 ? int64_t{1} : int64_t{0};
     }},
    {"square-distance", "sqdist(%)", "the distance from k up to the next square, ⌈√k⌉² − k", 0,
     Kind::kAt,
     [](int64_t k) {
       const int64_t r = ISqrt(k);
       return r * r == k ? int64_t{0} : (r + 1) * (r + 1) - k;
     },
     Slope::kNever},
    {"power-of-2-distance", "dist₂(%)", "the distance from k to the nearest power of 2", 1,
     Kind::kAt,
     [](int64_t k) {
       const int64_t low = int64_t{1} << FloorLog(k, 2);
       return std::min(k - low, 2 * low - k);
     },
     Slope::kNever},
};

constexpr int kEntryCount = static_cast<int>(sizeof(kEntries) / sizeof(kEntries[0]));

// Values of an entry from index from on, one at a time.
class Walker {
 public:
  // Sets up the state so that the first Next() returns the value at from. A kAt entry starts there
  // at once; the other kinds have to examine the numbers from 1 up, so a far start costs time.
  Walker(const Entry& e, int64_t from) : e(e), k(from) {
    if (e.kind == Kind::kNth) {
      // v ends on the (from − 1)-th member, 0 before the first.
      while (seen < from - 1 && v < kMaxExamined) {
        // For primes and from = 3 this stops at v = 3 with two members seen, and Next() then finds
        // 5.
        if (e.f(++v)) ++seen;
      }
    } else if (e.kind == Kind::kCount) {
      for (v = 1; v < from; ++v) seen += e.f(v) ? 1 : 0;
      // With from = 0, v becomes −1, so the first Next() lands on 0 and returns the count 0.
      v = from - 1;
    }
  }
  int64_t Next() {
    switch (e.kind) {
      case Kind::kAt:
        return e.f(k++);
      case Kind::kNth:
        // At least one step is taken, or the same member would come back on each call. The walk
        // also stops at kMaxExamined, where v need not be a member, so callers going far must
        // check Exhausted() before they use the value.
        do ++v;
        while (!e.f(v) && v < kMaxExamined);
        return v;
      case Kind::kCount:
        ++v;
        // Counts run from 1, so f is not asked about 0.
        if (v >= 1 && e.f(v)) ++seen;
        return seen;
    }
    return 0;
  }

 private:
  // A reference only: the entry must outlive the walker, as the static rows of kEntries do.
  const Entry& e;
  // The next index, used by kAt alone.
  int64_t k;
  int64_t v = 0;     // kNth: the last member passed; kCount: the last number counted
  int64_t seen = 0;  // members passed

 public:
  // A sparse set (3-smooth numbers, squares of primes) far out would take long to walk
  // through: the walk stops there, and the terms wanted beyond are refused.
  static constexpr int64_t kMaxExamined = 4000000;
  // Reaching the limit counts as exhausted even if that last number has the property, since the
  // two cases are not told apart. A kAt entry computes each value directly and has no such limit.
  bool Exhausted() const { return e.kind != Kind::kAt && v >= kMaxExamined; }
};

// One list per row, in the order of kEntries, holding f(first) to f(kTable); position 0 is thus
// index first, not index 0. The static initializer runs once even if several threads arrive
// together.
const std::vector<std::vector<int64_t>>& Tables() {
  static const std::vector<std::vector<int64_t>> tables = [] {
    std::vector<std::vector<int64_t>> all;
    for (const Entry& e : kEntries) {
      Walker walk(e, e.first);
      std::vector<int64_t> t;
      for (int64_t k = e.first; k <= kTable; ++k) t.push_back(walk.Next());
      all.push_back(std::move(t));
    }
    return all;
  }();
  return tables;
}

}  // namespace

// Starts at 1 and changes sign per distinct prime, with 0 as soon as a prime repeats: 1 gives 1,
// 30 gives −1, 12 gives 0.
int Moebius(int64_t k) {
  int r = 1;
  for (const auto& f : Factor(k)) {
    if (f.second > 1) return 0;
    r = -r;
  }
  return r;
}

int64_t Totient(int64_t k) {
  int64_t r = k;
  for (const auto& f : Factor(k)) r = r / f.first * (f.first - 1);
  return r;
}

int64_t DivisorSum(int64_t k) {
  int64_t r = 1;
  for (const auto& [p, e] : Factor(k)) {
    int64_t s = 1, q = 1;
    for (int i = 0; i < e; ++i) s += (q *= p);
    r *= s;
  }
  return r;
}

int64_t DivisorCount(int64_t k) {
  int64_t r = 1;
  for (const auto& f : Factor(k)) r *= f.second + 1;
  return r;
}

bool IsPrimePower(int64_t k) { return k > 1 && Factor(k).size() == 1; }

int CoreCount() { return kEntryCount; }

// No range check: entry must be from 0 to CoreCount() − 1.
std::string CoreName(int entry) { return kEntries[entry].name; }

// log2(|v| + 1), the size that the shared coding of an integer goes by.
double Log2Abs(const Int& v) { return std::log2(abs(v).convert_to<double>() + 1); }

namespace {

using Wide = __int128;  // values below 2^62: sums of a few products stay in range

// The second difference of x at i.
Wide SecondDifference(const int64_t* x, int i) {
  // Widened before doubling, because twice a value near 2^62 may leave 64 bits. Reads up to x[i +
  // 2], so callers keep i + 2 inside the window.
  return Wide(x[i + 2]) - 2 * Wide(x[i + 1]) + x[i];
}

// a(i) = c·f(i) + s·i + b with a slope s other than 0, c and b integers: the second
// differences of the terms are c times those of f. j is the first place where f's second
// difference is not 0 (Window::slopeFrom). False when no such c, s and b fit.
bool FitWithSlope(const int64_t* f, int j, const std::vector<int64_t>& v, CoreMatch& m) {
  // Second differences cancel s·i + b, which leaves c to be found alone. With f = 1, 1, 2, 2, 4
  // and v = 10, 12, 17, 19, 27, place 0 gives 1 and 3, so c = 3; then s = 12 − 10 − 3·0 = 2 and b
  // = 10 − 3·1 − 2 = 5.
  const int n = static_cast<int>(v.size());
  if (j < 0) return false;
  const Wide df = SecondDifference(f, j), da = SecondDifference(v.data(), j);
  // This would make c = 0, a straight line with nothing of f in it.
  if (da == 0) return false;
  Wide c = 0;
  // The same quotient in 64 bits when both fit there, as they nearly always do: a 128-bit
  // division is a library call.
  constexpr Wide kNarrow = Wide(1) << 62;
  if (da < kNarrow && da > -kNarrow && df < kNarrow && df > -kNarrow) {
    const int64_t narrowA = static_cast<int64_t>(da), narrowF = static_cast<int64_t>(df);
    if (narrowA % narrowF != 0) return false;
    c = narrowA / narrowF;
  } else {
    if (da % df != 0) return false;
    c = da / df;
  }
  // The first step of the terms is c times the first step of f, plus s. As i counts from 1, b then
  // takes one s off the first term.
  const Wide s = Wide(v[1]) - v[0] - c * (Wide(f[1]) - f[0]);
  const Wide b = Wide(v[0]) - c * f[0] - s;
  // A slope of 0 belongs to FitPlain. The bounds are tested while the values are still wide,
  // because the casts below would silently cut larger ones.
  if (s == 0 || c > INT64_MAX || c < -INT64_MAX || s > INT64_MAX || s < -INT64_MAX ||
      b > INT64_MAX || b < -INT64_MAX) {
    return false;
  }
  // So far only the first two terms and the three at j have been used; the rest must agree as
  // well.
  for (int i = 0; i < n; ++i) {
    if (c * f[i] + s * (i + 1) + b != v[i]) return false;
  }
  // m is written only after full success, so a failed fit leaves it clean for another try.
  m.scale = static_cast<int64_t>(c);
  m.slope = static_cast<int64_t>(s);
  m.add = static_cast<int64_t>(b);
  return true;
}

// a(i) = c·f(i) + b with c other than 0: c from the first place j where f changes.
bool FitPlain(const int64_t* f, int j, const std::vector<int64_t>& v, CoreMatch& m) {
  const int n = static_cast<int>(v.size());
  const int64_t df = f[j] - f[0];
  const int64_t da = v[j] - v[0];
  if (da % df != 0) return false;
  const int64_t c = da / df;
  if (c == 0) return false;
  // Terms near 2^62 over a small step of f make c large, and c·f then passes 64 bits.
  const Wide b = Wide(v[0]) - Wide(c) * f[0];
  if (b > INT64_MAX || b < -INT64_MAX) return false;
  for (int i = 1; i < n; ++i) {
    if (Wide(c) * f[i] + b != v[i]) return false;
  }
  m.scale = c;
  m.add = static_cast<int64_t>(b);
  return true;
}

// Whether a slope beside f can say something: measured on known sequences, a rising f (a
// floor, the k-th number that is not a square) less a slope leaves a slow or stepped part
// that fits sawtooth sequences and noise, except a count such as π(k) taken once, and the
// golden Beatty sequence: ⌊kφ⌋ + s·k is the Beatty sequence of φ + s, and combinations such as
// 4⌊kφ⌋ + 2k come with the Wythoff pairs. Measured, it won more than it lost even from ten
// terms, where ⌊k√2⌋ and the other floors lost more.
// The distances to the next square and to the nearest power of 2 take no slope at all: far
// along they run in long straight pieces, and a slope turns them into any broken line. The
// entries that differ from the rising rule say so by their slope.
bool SlopeMayFit(const Entry& e, const int64_t* f, int n) {
  if (e.slope != Slope::kByShape) return e.slope == Slope::kAlways;
  bool rising = true;
  for (int i = 1; i < n && rising; ++i) rising = f[i] >= f[i - 1];
  return !rising || e.kind == Kind::kCount;
}

// What MatchCore needs of one window of n values of an entry, from its shift on: it depends on
// the catalogue alone, so it is worked out once per n and kept.
struct Window {
  int entry = 0;
  int64_t shift = 0;
  int64_t base = 0;    // f(1 + shift) sits at t[base]
  int plainFrom = 0;   // the first place where f differs from f(1 + shift)
  int slopeFrom = -1;  // the first place where f's second difference is not 0; -1: none
  bool slope = false;  // SlopeMayFit
};

// The windows of n values that MatchCore tries, in its order: entries, then shifts. Those
// that step once or twice between two values (⌊ln n⌋ far out, the digit count, a lone square)
// are left out: nearly constant, they would fit too much by chance; and so are windows of
// two values only (a characteristic function) far along, where one of many windows of noughts
// and ones would match.
std::vector<Window> MakeWindows(int n) {
  const auto& tables = Tables();
  std::vector<Window> windows;
  for (int entry = 0; entry < kEntryCount; ++entry) {
    const Entry& e = kEntries[entry];
    const std::vector<int64_t>& t = tables[entry];
    for (int64_t shift = e.first - 1; shift <= kMaxShift; ++shift) {
      // f(i + shift) for i = 1 .. n sits at t[i + shift − first].
      const int64_t base = 1 + shift - e.first;
      // The window must end inside the table, which comes to n + shift <= kTable whatever the
      // entry's first index.
      if (base < 0 || base + n > static_cast<int64_t>(t.size())) continue;
      const int64_t* f = t.data() + base;
      int changes = 0;
      int64_t other = f[0];  // a value other than f[0], once there is one
      bool third = false;
      for (int i = 1; i < n; ++i) {
        changes += f[i] != f[i - 1] ? 1 : 0;
        // Once a value other than f[0] is held here it stays, so that the next line can notice a
        // third.
        if (other == f[0]) other = f[i];
        third = third || (f[i] != f[0] && f[i] != other);
      }
      // Two steps are enough only if they lead through three values: 0, 0, 1, 1, 2 is kept, while
      // 0, 0, 1, 0, 0 is dropped.
      if (changes < 3 && !(changes == 2 && third)) continue;
      if (!third && shift > 2) continue;
      // At least two changes are known by now, so the search for plainFrom below ends inside the
      // window without a bound of its own.
      Window w;
      w.entry = entry;
      w.shift = shift;
      w.base = base;
      while (f[w.plainFrom] == f[0]) ++w.plainFrom;
      int j = 0;
      while (j + 2 < n && SecondDifference(f, j) == 0) ++j;
      // Stays −1 when f runs in a straight line over the whole window: a slope could then not be
      // told from f, and FitWithSlope refuses.
      w.slopeFrom = j + 2 < n ? j : -1;
      w.slope = SlopeMayFit(e, f, n);
      windows.push_back(w);
    }
  }
  return windows;
}

// MakeWindows(n), made once per n (from any thread) for the n that have windows at all.
const std::vector<Window>& Windows(int n) {
  // An entry starting at index 0 has kTable + 1 values, the longest window there can be; longer
  // lists get the empty result.
  constexpr int kMost = static_cast<int>(kTable) + 1;
  static std::once_flag once[kMost + 1];
  static std::vector<Window> kept[kMost + 1];
  static const std::vector<Window> none;
  if (n > kMost) return none;
  // Each length has its own flag, so building one does not hold up another. The array never moves,
  // so the returned reference stays valid.
  std::call_once(once[n], [n] { kept[n] = MakeWindows(n); });
  return kept[n];
}

}  // namespace

std::optional<CoreMatch> MatchCore(const std::vector<Int>& a, int minSpare) {
  const int n = static_cast<int>(a.size());
  if (n < kLeastSpare + 1) return std::nullopt;
  std::vector<int64_t> v;
  // Terms below 2^62 in size keep the difference of two of them within 64 bits, as FitPlain needs.
  const Int limit = Int(1) << 62;
  for (const Int& x : a) {
    if (x >= limit || x <= -limit) return std::nullopt;
    v.push_back(x.convert_to<int64_t>());
  }
  const auto& tables = Tables();
  std::optional<CoreMatch> best;
  // Includes the bits that pick one row out of the catalogue, so adding rows makes each match
  // dearer.
  const double naming = 3 + std::log2(static_cast<double>(kEntryCount));
  for (const Window& w : Windows(n)) {
    const Entry& e = kEntries[w.entry];
    const int64_t* f = tables[w.entry].data() + w.base;
    CoreMatch m;
    m.entry = w.entry;
    m.shift = w.shift;
    // The plain form is tried first, and a slope only when it fails. A count such as π with a
    // slope is taken with scale 1 or −1 only. A fit refused on that ground has already filled m,
    // which does no harm as m is new for each window.
    if (!FitPlain(f, w.plainFrom, v, m) && !(w.slope && FitWithSlope(f, w.slopeFrom, v, m) &&
                                             (e.kind != Kind::kCount || abs(m.scale) == 1))) {
      continue;
    }
    // The entry counts as one parameter, and each part that is not at its neutral value as one
    // more; the shift is charged in bits alone. 2·prime(n) + 1 has 3, so it needs at least 7
    // terms.
    m.params = 1 + (m.scale != 1 ? 1 : 0) + (m.slope != 0 ? 1 : 0) + (m.add != 0 ? 1 : 0);
    if (n - m.params < std::max(minSpare, kLeastSpare)) continue;
    m.bits = naming + engine::IntegerBits(w.shift) +
             (m.scale != 1 ? engine::IntegerBitsFromLog2(Log2Abs(m.scale)) : 1) +
             (m.slope != 0 ? engine::IntegerBitsFromLog2(Log2Abs(m.slope)) : 0) +
             engine::IntegerBitsFromLog2(Log2Abs(m.add));
    // Strictly less, so among equals the earlier entry and the smaller shift win.
    if (!best || m.bits < best->bits) best = m;
  }
  return best;
}

// The list must hold just the terms that were matched, because its length fixes the next index: 8
// terms and shift 2 start the walk at 8 + 1 + 2 = 11. New terms are appended in place, and those
// added before a kTooLong stay in the list.
Grow ExtendCore(const CoreMatch& match, std::vector<Int>& a, int64_t count, std::size_t maxDigits) {
  const Entry& e = kEntries[match.entry];
  Walker walk(e, static_cast<int64_t>(a.size()) + 1 + match.shift);
  std::size_t digits = 0;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t value = walk.Next();
    // Tested before the value is used, since a walk stopped by the limit may have returned a
    // number that is not a member.
    if (walk.Exhausted()) return Grow::kTooLong;
    // The size is read before the append, so size + 1 is the index n of the new term.
    a.push_back(match.scale * value + match.slope * static_cast<int64_t>(a.size() + 1) + match.add);
    // One is added per term on top of its digits. Only new terms count toward maxDigits, and the
    // one that exceeds it is already in the list.
    digits += DigitCount(a.back()) + 1;
    if (digits > maxDigits) return Grow::kTooLong;
  }
  return Grow::kDone;
}

std::string CoreText(const CoreMatch& match, const std::string& name, const std::string& var) {
  std::string index = var;
  if (match.shift > 0) index += " + " + std::to_string(match.shift);
  if (match.shift < 0) index += std::string(" ") + kMinus + " " + std::to_string(-match.shift);
  std::string f = kEntries[match.entry].symbol;
  const std::size_t at = f.find('%');
  // Parentheses are needed only when the shift puts a sum where the symbol has none: ⌊√%⌋ becomes
  // ⌊√(n + 1)⌋, while φ(%) becomes φ(n + 1) as it is.
  const bool wrap = match.shift != 0 && f.find('(') == std::string::npos;
  f.replace(at, 1, wrap ? "(" + index + ")" : index);
  std::string text;
  // A scale of −1 shows as a bare sign and a scale of 1 not at all; others are written as a factor
  // before f.
  if (match.scale == -1) {
    text = kMinus + f;
  } else if (match.scale != 1) {
    text = SignedText(match.scale) + kDot + f;
  } else {
    text = f;
  }
  if (match.slope != 0) {
    // The sign goes into the joining operator, so only the size is printed, and a size of 1 is
    // left out: " + n", not " + 1n".
    const Int size = abs(match.slope);
    text += std::string(match.slope > 0 ? " + " : std::string(" ") + kMinus + " ") +
            (size == 1 ? var : size.str() + var);
  }
  if (match.add > 0) text += " + " + match.add.str();
  if (match.add < 0) text += std::string(" ") + kMinus + " " + Int(-match.add).str();
  return name + "(" + var + ") = " + text;
}

// Describes the bare entry in its own index k; the scale, shift, slope and added constant of the
// match appear only in CoreText.
std::string CoreWords(const CoreMatch& match) { return kEntries[match.entry].words; }

}  // namespace formula
