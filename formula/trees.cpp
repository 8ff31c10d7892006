#include "trees.h"

#include <cmath>
#include <cstddef>
#include <mutex>

#include "bounds.h"
#include "common/bits.h"
#include "core.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int kMostShift = 4;
constexpr int kLeastSpare = 4;
constexpr int kLeastNonZero = 6;
constexpr int64_t kMostCount = 500;
// The terms kept for matching: the most given terms and the largest shift.
constexpr int64_t kKept = 64 + kMostShift + 1;

// Π_k (1 − x^k)^(−b(k)), or Π_k (1 + x^k)^b(k) when distinct, one factor at a time: once
// b(1), ..., b(m) are pushed, the coefficients e(0), ..., e(m) are final.
class Product {
 public:
  explicit Product(bool distinct) : distinct_(distinct) {}
  const Int& At(std::size_t m) const { return e_[m]; }
  void Push(const Int& bk) {
    b_.push_back(bk);
    const int64_t m = static_cast<int64_t>(b_.size()) - 1;
    // m·e(m) = Σ_{k=1..m} c(k)·e(m−k), c(k) = Σ_{d|k} d·b(d), signed (−1)^(k/d+1) if distinct.
    Int c = 0;
    for (int64_t d = 1; d <= m; ++d) {
      if (m % d != 0) continue;
      if (distinct_ && (m / d) % 2 == 0) {
        c -= d * b_[d];
      } else {
        c += d * b_[d];
      }
    }
    c_.push_back(c);
    Int v = 0;
    for (int64_t k = 1; k <= m; ++k) v += c_[k] * e_[m - k];
    e_.push_back(v / m);
  }
  // Sets the last pushed b(m) to bk: c(m) and e(m) move with it (e(0) = 1).
  void SetLast(const Int& bk) {
    const int64_t m = static_cast<int64_t>(b_.size()) - 1;
    const Int step = bk - b_[m];
    b_[m] = bk;
    c_[m] += m * step;
    e_[m] += step;
  }

 private:
  bool distinct_;
  std::vector<Int> b_{0}, c_{0}, e_{1};
};

// Σ_i p(i)·q(m−i).
Int Convolution(const std::vector<Int>& p, const std::vector<Int>& q, int64_t m) {
  Int v = 0;
  for (int64_t i = 0; i <= m; ++i) v += p[i] * q[m - i];
  return v;
}

// The rooted trees, or with distinct the rooted trees without symmetry (the children of a
// node all unlike).
std::vector<Int> Rooted(int64_t count, bool distinct) {
  std::vector<Int> r{0};
  Product p(distinct);
  for (int64_t n = 1; n < count; ++n) {
    r.push_back(p.At(n - 1));
    p.Push(r[n]);
  }
  r.resize(count);
  return r;
}

// Otter: the unrooted ones 1 + R(x) − (R(x)² ∓ R(x²))/2, minus for the plain trees and plus
// for those without symmetry.
std::vector<Int> Unrooted(int64_t count, bool distinct) {
  const std::vector<Int> r = Rooted(count, distinct);
  std::vector<Int> u;
  for (int64_t n = 0; n < count; ++n) {
    Int square = Convolution(r, r, n);
    if (n % 2 == 0) square += distinct ? r[n / 2] : Int(-r[n / 2]);
    u.push_back((n == 0 ? 1 : 0) + r[n] - square / 2);
  }
  return u;
}

std::vector<Int> RootedTrees(int64_t count) { return Rooted(count, false); }
std::vector<Int> Trees(int64_t count) { return Unrooted(count, false); }
std::vector<Int> IdentityRooted(int64_t count) { return Rooted(count, true); }
std::vector<Int> IdentityTrees(int64_t count) { return Unrooted(count, true); }

// A(x) = x·Π_k (1 − x^k)^(−A(k))/(1 − x): a node's children are trees or leaves of a second
// kind.
std::vector<Int> TwoLeafKinds(int64_t count) {
  std::vector<Int> a{0};
  Product p(false);
  for (int64_t n = 1; n < count; ++n) {
    a.push_back(p.At(n - 1));
    p.Push(a[n] + (n == 1 ? 1 : 0));
  }
  a.resize(count);
  return a;
}

// 1/(1 − R(x)) with R(0) = 0.
std::vector<Int> Lists(const std::vector<Int>& r) {
  std::vector<Int> q{1};
  for (std::size_t n = 1; n < r.size(); ++n) {
    Int v = 0;
    for (std::size_t k = 1; k <= n; ++k) v += r[k] * q[n - k];
    q.push_back(v);
  }
  return q;
}

std::vector<Int> TreeLists(int64_t count) {
  std::vector<Int> q = Lists(RootedTrees(count));
  q[0] = 0;
  return q;
}

// (R(x)² + R(x²))/2.
std::vector<Int> TreePairs(int64_t count) {
  const std::vector<Int> r = RootedTrees(count);
  std::vector<Int> p;
  for (int64_t n = 0; n < count; ++n) {
    p.push_back((Convolution(r, r, n) + (n % 2 == 0 ? r[n / 2] : Int(0))) / 2);
  }
  return p;
}

// Π_k Q(x^k) with Q = 1/(1 − R): a map is a set of cycles of rooted trees.
std::vector<Int> Maps(int64_t count) {
  const std::vector<Int> q = Lists(RootedTrees(count));
  std::vector<Int> f(count, Int(0));
  f[0] = 1;
  for (int64_t k = 1; k < count; ++k) {
    for (int64_t i = count - 1; i >= k; --i) {
      for (int64_t j = 1; j * k <= i; ++j) f[i] += q[j] * f[i - j * k];
    }
  }
  return f;
}

// The inverse Euler transform of the maps: Π_k (1 − x^k)^(−C(k)) = Maps(x).
std::vector<Int> ConnectedMaps(int64_t count) {
  const std::vector<Int> f = Maps(count);
  std::vector<Int> c(count, Int(0)), b(count, Int(0));
  for (int64_t m = 1; m < count; ++m) {
    c[m] = m * f[m];
    for (int64_t k = 1; k < m; ++k) c[m] -= c[k] * f[m - k];
    Int v = 0;
    for (int64_t d = 1; d <= m; ++d) {
      if (m % d == 0) v += Moebius(m / d) * c[d];
    }
    b[m] = v / m;
  }
  return b;
}

// W(x) = x + (W(x)² + W(x²))/2.
std::vector<Int> Binary(int64_t count) {
  std::vector<Int> w{0, 1};
  for (int64_t n = 2; n < count; ++n) {
    w.push_back(0);
    w[n] = (Convolution(w, w, n) + (n % 2 == 0 ? w[n / 2] : Int(0))) / 2;
  }
  w.resize(count);
  return w;
}

// T(x) = 1 + x·Z(T), Z the cycle index of the three children's places: all their orders
// (T³ + 3T·T(x²) + 2T(x³))/6, or with cyclic only their rotations (T³ + 2T(x³))/3.
std::vector<Int> Ternary(int64_t count, bool cyclic) {
  std::vector<Int> t{1}, t2{1}, t3{1};
  for (int64_t n = 1; n < count; ++n) {
    const int64_t m = n - 1;
    const Int third = m % 3 == 0 ? t[m / 3] : Int(0);
    if (cyclic) {
      t.push_back((t3[m] + 2 * third) / 3);
    } else {
      Int mixed = 0;
      for (int64_t j = 0; 2 * j <= m; ++j) mixed += t[j] * t[m - 2 * j];
      t.push_back((t3[m] + 3 * mixed + 2 * third) / 6);
    }
    t2.push_back(Convolution(t, t, n));
    t3.push_back(Convolution(t, t2, n));
  }
  t.resize(count);
  return t;
}

std::vector<Int> TernaryTrees(int64_t count) { return Ternary(count, false); }
std::vector<Int> CyclicTernary(int64_t count) { return Ternary(count, true); }

// S(x) = x·(Π_k (1 − x^k)^(−S(k)) − S(x)): no node has exactly one child.
std::vector<Int> SeriesReduced(int64_t count) {
  std::vector<Int> s{0, 1};
  Product p(false);
  p.Push(s[1]);
  for (int64_t n = 2; n < count; ++n) {
    s.push_back(p.At(n - 1) - s[n - 1]);
    p.Push(s[n]);
  }
  s.resize(count);
  return s;
}

// The series-reduced trees, no node of degree 2, by Otter's dissimilarity over the planted
// ones S: rooted at a node, its children are a multiset of S-trees of size other than 2; less
// the edges (S(x)² + S(x²))/2, plus the edges with like ends S(x²).
std::vector<Int> SeriesReducedTrees(int64_t count) {
  const std::vector<Int> s = SeriesReduced(count);
  Product p(false);
  for (int64_t k = 1; k < count; ++k) p.Push(s[k]);
  std::vector<Int> u{0};
  for (int64_t n = 1; n < count; ++n) {
    const int64_t m = n - 1;
    const Int pairs = (Convolution(s, s, m) + (m % 2 == 0 ? s[m / 2] : Int(0))) / 2;
    const Int edges = (Convolution(s, s, n) - (n % 2 == 0 ? s[n / 2] : Int(0))) / 2;
    u.push_back(p.At(m) - pairs - edges);
  }
  return u;
}

// A(x) = x·Π_k (1 − x^k)^(−2A(k)): every node but the root in one of two colours.
std::vector<Int> TwoColours(int64_t count) {
  std::vector<Int> a{0};
  Product p(false);
  for (int64_t n = 1; n < count; ++n) {
    a.push_back(p.At(n - 1));
    p.Push(2 * a[n]);
  }
  a.resize(count);
  return a;
}

// 2A(x) = x − 1 + Π_k (1 − x^k)^(−A(k)): A(n) is that product's term with A(n) left 0.
std::vector<Int> Planted(int64_t count) {
  std::vector<Int> a{0, 1};
  Product p(false);
  p.Push(a[1]);
  for (int64_t n = 2; n < count; ++n) {
    p.Push(0);
    a.push_back(p.At(n));
    p.SetLast(a[n]);
  }
  a.resize(count);
  return a;
}

struct Entry {
  const char* name;
  const char* symbol;   // the letter of the rule text
  const char* formula;  // its functional equation
  const char* words;    // what f(k) counts
  std::vector<Int> (*terms)(int64_t count);
};

const Entry kEntries[] = {
    {"rooted-trees", "R", "R(x) = x·Π_k (1 − x^k)^(−R(k))", "the rooted trees with k nodes",
     RootedTrees},
    {"trees", "T", "T(x) = 1 + R(x) − (R(x)² − R(x²))/2, R(x) = x·Π_k (1 − x^k)^(−R(k))",
     "the trees with k nodes", Trees},
    {"identity-rooted-trees", "I", "I(x) = x·Π_k (1 + x^k)^I(k)",
     "the rooted trees with k nodes and no symmetry", IdentityRooted},
    {"identity-trees", "T", "T(x) = 1 + I(x) − (I(x)² + I(x²))/2, I(x) = x·Π_k (1 + x^k)^I(k)",
     "the trees with k nodes and no symmetry", IdentityTrees},
    {"two-leaf-kinds", "A", "A(x) = x·Π_k (1 − x^k)^(−A(k))/(1 − x)",
     "the rooted trees with k nodes whose leaves below the root come in two kinds", TwoLeafKinds},
    {"rooted-tree-lists", "L", "L(x) = R(x)/(1 − R(x)), R(x) = x·Π_k (1 − x^k)^(−R(k))",
     "the non-empty lists of rooted trees with k nodes in all", TreeLists},
    {"rooted-tree-pairs", "P", "P(x) = (R(x)² + R(x²))/2, R(x) = x·Π_k (1 − x^k)^(−R(k))",
     "the unordered pairs of rooted trees with k nodes in all", TreePairs},
    {"maps", "M", "M(x) = Π_k 1/(1 − R(x^k)), R(x) = x·Π_k (1 − x^k)^(−R(k))",
     "the maps of a k-set into itself up to relabelling", Maps},
    {"connected-maps", "C", "Π_k (1 − x^k)^(−C(k)) = Π_k 1/(1 − R(x^k)), R the rooted trees",
     "the connected maps of a k-set into itself up to relabelling", ConnectedMaps},
    {"binary-rooted-trees", "W", "W(x) = x + (W(x)² + W(x²))/2",
     "the binary rooted trees with k leaves", Binary},
    {"ternary-rooted-trees", "T", "T(x) = 1 + x·(T(x)³ + 3T(x)·T(x²) + 2T(x³))/6",
     "the rooted trees with k nodes and at most three children at each", TernaryTrees},
    {"cyclic-ternary-trees", "T", "T(x) = 1 + x·(T(x)³ + 2T(x³))/3",
     "the rooted trees with k nodes and three places for children at each, up to rotation",
     CyclicTernary},
    {"series-reduced-rooted-trees", "S", "S(x) = x·(Π_k (1 − x^k)^(−S(k)) − S(x))",
     "the rooted trees with k nodes and no node of exactly one child", SeriesReduced},
    {"series-reduced-planted-trees", "A", "2A(x) = x − 1 + Π_k (1 − x^k)^(−A(k))",
     "the series-reduced planted trees with k leaves", Planted},
    {"series-reduced-trees", "T",
     "T(x) = x·(E(S) − (S(x)² + S(x²))/2) − (S(x)² − S(x²))/2, E(S) = Π_k (1 − x^k)^(−S(k)), "
     "S(x) = x·(E(S) − S(x))",
     "the trees with k nodes and no node of degree 2", SeriesReducedTrees},
    {"two-colour-rooted-trees", "A", "A(x) = x·Π_k (1 − x^k)^(−2A(k))",
     "the rooted trees with k nodes, each but the root in one of two colours", TwoColours},
};

constexpr int kEntryCount = static_cast<int>(sizeof(kEntries) / sizeof(kEntries[0]));

// The first kKept terms of every entry, made once (from any thread).
const std::vector<std::vector<Int>>& Kept() {
  static std::once_flag once;
  static std::vector<std::vector<Int>> kept;
  std::call_once(once, [] {
    for (const Entry& e : kEntries) kept.push_back(e.terms(kKept));
  });
  return kept;
}

struct Match {
  int entry = 0;
  int shift = 0;
  Int scale = 1;
  double bits = 0;
  int params = 0;
};

// a(n) = scale·f(n − 1 + shift) for every given term, the scale fixed by the last non-zero f.
std::optional<Match> MatchAt(const std::vector<Int>& a, const std::vector<Int>& f, int shift) {
  const std::size_t n = a.size();
  std::size_t last = n;
  for (std::size_t i = 0; i < n; ++i) {
    if (f[i + shift] != 0) last = i;
  }
  if (last == n || a[last] == 0 || a[last] % f[last + shift] != 0) return std::nullopt;
  Match m;
  m.shift = shift;
  m.scale = a[last] / f[last + shift];
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != m.scale * f[i + shift]) return std::nullopt;
  }
  return m;
}

std::string Index(int shift) {
  if (shift == 1) return "n";
  if (shift == 0) return "n " + std::string(kMinus) + " 1";
  return "n + " + std::to_string(shift - 1);
}

}  // namespace

int TreeCount() { return kEntryCount; }

std::string TreeName(int entry) { return kEntries[entry].name; }

std::vector<Int> TreeTerms(int entry, int64_t count) { return kEntries[entry].terms(count); }

std::optional<Found> FitTrees(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const int n = static_cast<int>(a.size());
  if (n + kMostShift + 1 > kKept || count > kMostCount) return std::nullopt;
  int nonZero = 0;
  for (const Int& v : a) nonZero += v != 0 ? 1 : 0;
  if (nonZero < kLeastNonZero) return std::nullopt;
  const auto& kept = Kept();
  const double naming = 3 + std::log2(static_cast<double>(kEntryCount));
  std::optional<Match> best;
  for (int entry = 0; entry < kEntryCount; ++entry) {
    for (int shift = 0; shift <= kMostShift; ++shift) {
      std::optional<Match> m = MatchAt(a, kept[entry], shift);
      if (!m) continue;
      m->entry = entry;
      m->params = 1 + (m->scale != 1 ? 1 : 0);
      m->bits = kFamilyBits + naming + engine::IntegerBits(shift) +
                (m->scale != 1 ? ParameterBits(Rat(m->scale)) : 1);
      if (n - m->params < kLeastSpare) continue;
      if (!best || m->bits < best->bits) best = m;
    }
  }
  if (!best || watch.Tick()) return std::nullopt;
  const Entry& e = kEntries[best->entry];
  const std::vector<Int> f = e.terms(n + count + best->shift);
  Found found;
  std::size_t digits = 0;
  for (int64_t i = n; i < n + count && !found.tooLong; ++i) {
    found.answer.emplace_back(best->scale * f[i + best->shift]);
    digits += DigitCount(f[i + best->shift]) + 1;
    found.tooLong = digits > kMaxAnswerDigits;
  }
  const std::string scale = best->scale == 1 ? "" : SignedText(best->scale) + kDot;
  const std::string sym = e.symbol;
  found.params = best->params;
  found.bits = best->bits;
  found.rule = "a(n) = " + scale + sym + "(" + Index(best->shift) + "); " + e.formula;
  found.words = found.rule + ": " + sym + "(k) counts " + e.words + ".";
  found.tree.family = static_cast<int>(Family::kTrees);
  found.tree.name = FamilyName(Family::kTrees);
  found.tree.params = {{"formula", found.rule},
                       {"sequence", e.name},
                       {"shift", std::to_string(best->shift)},
                       {"scale", best->scale.str()}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = n - found.params;
  return found;
}

}  // namespace formula
