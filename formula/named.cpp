/*
 * Names a run of integers by looking for it, as an unbroken block, in tables of well-known
 * sequences computed here. WellKnownName turns away short runs, then walks the tables of List in
 * the order they were added, so the first table that holds the run gives the name. The tables are
 * built on the first call that gets that far and are kept for the rest of the program.
 */
#include "named.h"

#include <algorithm>
#include <utility>

#include "famous.h"

namespace formula {

namespace {

constexpr int kLength = 60;  // entries of each sequence kept
constexpr std::size_t kLeast = 5;

struct Named {
  std::string name;
  std::vector<Int> entries;
};

std::vector<Int> Linear(Int x, Int y, int p, int q) {
  std::vector<Int> v{x, y};
  while (v.size() < kLength) v.push_back(p * v[v.size() - 1] + q * v[v.size() - 2]);
  return v;
}

// i^k for i = 0, 1, ...
std::vector<Int> Powers(int k) {
  std::vector<Int> v;
  for (int i = 0; i < kLength; ++i) v.push_back(boost::multiprecision::pow(Int(i), k));
  return v;
}

// base^i for i = 0, 1, ...
std::vector<Int> PowersOf(int base) {
  std::vector<Int> v{1};
  while (v.size() < kLength) v.push_back(v.back() * base);
  return v;
}

const std::vector<Named>& List() {
  static const std::vector<Named> list = [] {
    std::vector<Named> l;
    l.push_back({"the Fibonacci numbers", Linear(0, 1, 1, 1)});
    l.push_back({"the Lucas numbers", Linear(2, 1, 1, 1)});
    l.push_back({"the Pell numbers", Linear(0, 1, 2, 1)});
    l.push_back({"the Jacobsthal numbers", Linear(0, 1, 1, 2)});
    std::vector<Int> catalan{1}, factorial{1}, triangular, tetrahedral, pentagonal, central{1},
        motzkin{1, 1}, tribonacci{0, 0, 1}, primes, bell, partitions;
    for (int n = 1; n < kLength; ++n) {
      // Multiplying before dividing keeps the division exact: for n = 3, 2·2·5 = 20 and 20/4 = 5.
      catalan.push_back(catalan.back() * 2 * (2 * n - 1) / (n + 1));
      factorial.push_back(factorial.back() * n);
      central.push_back(central.back() * 2 * (2 * n - 1) / n);
    }
    for (int n = 0; n < kLength; ++n) {
      triangular.push_back(Int(n) * (n + 1) / 2);
      tetrahedral.push_back(Int(n) * (n + 1) * (n + 2) / 6);
      pentagonal.push_back(Int(n) * (3 * n - 1) / 2);
    }
    for (int n = 2; motzkin.size() < kLength; ++n) {
      // This division is exact too: n = 3 gives (7·2 + 6·1)/5 = 4.
      motzkin.push_back(((2 * n + 1) * motzkin[n - 1] + (3 * n - 3) * motzkin[n - 2]) / (n + 2));
    }
    while (tribonacci.size() < kLength) {
      const std::size_t s = tribonacci.size();
      tribonacci.push_back(tribonacci[s - 1] + tribonacci[s - 2] + tribonacci[s - 3]);
    }
    for (uint64_t p = 2; primes.size() < 200; ++p) {
      if (IsPrime(p)) primes.emplace_back(p);
    }
    // The Bell triangle: a row starts with the last entry of the row before and adds that row's
    // entries one by one, so {1, 2} gives {2, 3, 5}. The first entry of each new row is the next
    // Bell number.
    std::vector<Int> row{1};
    bell.push_back(1);
    while (bell.size() < kLength) {
      std::vector<Int> next{row.back()};
      for (const Int& v : row) next.push_back(next.back() + v);
      row = std::move(next);
      bell.push_back(row.front());
    }
    partitions.push_back(1);
    for (int m = 1; m < 200; ++m) {
      Int v = 0;
      // Euler's recurrence over the pentagonal numbers, with signs alternating in k: p(5) = p(4) +
      // p(3) − p(0) = 5 + 3 − 1 = 7. g1 is below g2 and grows with k, so the first g1 above m ends
      // the sum.
      for (int k = 1;; ++k) {
        const int g1 = k * (3 * k - 1) / 2, g2 = k * (3 * k + 1) / 2;
        if (g1 > m) break;
        Int part = partitions[m - g1] + (g2 <= m ? partitions[m - g2] : Int(0));
        v += k % 2 ? part : Int(-part);
      }
      partitions.push_back(v);
    }
    l.push_back({"the Catalan numbers", catalan});
    l.push_back({"the Motzkin numbers", motzkin});
    l.push_back({"the factorials", factorial});
    l.push_back({"the central binomial coefficients", central});
    l.push_back({"the Bell numbers", bell});
    l.push_back({"the partition numbers", partitions});
    l.push_back({"the prime numbers", primes});
    l.push_back({"the tribonacci numbers", tribonacci});
    l.push_back({"the triangular numbers", triangular});
    l.push_back({"the tetrahedral numbers", tetrahedral});
    l.push_back({"the pentagonal numbers", pentagonal});
    l.push_back({"the squares", Powers(2)});
    l.push_back({"the cubes", Powers(3)});
    for (int base = 2; base <= 10; ++base) {
      l.push_back({"the powers of " + std::to_string(base), PowersOf(base)});
    }
    return l;
  }();
  return list;
}

}  // namespace

std::string WellKnownName(const std::vector<Int>& terms) {
  // This also keeps out an empty run, which std::search would find at the start of the first
  // table.
  if (terms.size() < kLeast) return "";
  // The order of List settles runs that several tables hold: 1, 1, 2, 3, 5 is in both the
  // Fibonacci and the partition tables, and Fibonacci comes first.
  for (const Named& named : List()) {
    const std::vector<Int>& e = named.entries;
    if (std::search(e.begin(), e.end(), terms.begin(), terms.end()) != e.end()) return named.name;
  }
  return "";
}

}  // namespace formula
