// formula's trees and kin by their functional equations. The counts here are made another way:
// a rooted tree is a root over a multiset of smaller rooted trees, counted with binomial
// coefficients over the sizes of its subtrees.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

using Counts = std::vector<long long>;

// C(m + j − 1, j) when multi (multisets of j out of m kinds), else C(m, j) (sets).
long long Choose(long long m, long long j, bool multi) {
  long long v = 1;
  for (long long i = 1; i <= j; ++i) v = v * (multi ? m + i - 1 : m - i + 1) / i;
  return v;
}

// The multisets (or sets) of trees with m nodes in all, each of at most k nodes, of t(s) kinds
// for s nodes.
long long Forests(const Counts& t, long long m, long long k, bool multi) {
  if (m == 0) return 1;
  if (k == 0) return 0;
  long long v = 0;
  for (long long j = 0; j * k <= m; ++j) {
    v += Choose(t[k], j, multi) * Forests(t, m - j * k, k - 1, multi);
  }
  return v;
}

// t(0), ..., t(count − 1): the rooted trees, or with multi unset those whose children are all
// unlike; with colours, every node below the root in one of that many colours.
Counts Rooted(int count, bool multi, long long colours = 1) {
  Counts t{0}, kinds{0};
  for (long long n = 1; n < count; ++n) {
    t.push_back(Forests(kinds, n - 1, n - 1, multi));
    kinds.push_back(colours * t[n]);
  }
  return t;
}

// The trees with n nodes from the rooted ones (Otter): the classes of nodes outnumber the
// classes of edges by one, and an edge is an unordered pair of rooted trees, so trees = rooted −
// unordered pairs of unlike rooted trees; without symmetry, pairs of like ones go as well.
Counts Unrooted(int count, bool multi) {
  const Counts r = Rooted(count, multi);
  Counts u{1};
  for (long long n = 1; n < count; ++n) {
    long long unlike = 0, like = 0;
    for (long long i = 1; i < n - i; ++i) unlike += r[i] * r[n - i];
    if (n % 2 == 0) like = r[n / 2];
    const long long pairs =
        unlike + (multi ? Choose(like, 2, false) : Choose(like, 2, false) + like);
    u.push_back(r[n] - pairs);
  }
  return u;
}

// The binary rooted trees by leaves: a root over an unordered pair of smaller ones.
Counts Binary(int count) {
  Counts w{0, 1};
  for (long long n = 2; n < count; ++n) {
    long long v = 0;
    for (long long i = 1; i < n - i; ++i) v += w[i] * w[n - i];
    if (n % 2 == 0) v += Choose(w[n / 2], 2, true);
    w.push_back(v);
  }
  return w;
}

std::vector<std::string> Texts(const Counts& c, int from, int count, long long scale) {
  std::vector<std::string> out;
  for (int i = from; i < from + count; ++i) out.push_back(std::to_string(scale * c[i]));
  return out;
}

struct Case {
  const char* what;
  std::function<Counts(int)> counts;
  int from;  // the index of the first given term
  int given;
  long long scale;
};

TEST(FormulaTrees, ContinuesTheCounts) {
  const Case cases[] = {
      {"rooted trees", [](int c) { return Rooted(c, true); }, 1, 15, 1},
      {"rooted trees from 3", [](int c) { return Rooted(c, true); }, 3, 12, 1},
      {"trees", [](int c) { return Unrooted(c, true); }, 0, 15, 1},
      {"identity trees", [](int c) { return Unrooted(c, false); }, 1, 18, 1},
      {"identity rooted trees, twice", [](int c) { return Rooted(c, false); }, 2, 15, 2},
      {"binary trees", Binary, 1, 15, 1},
      {"rooted trees in two colours", [](int c) { return Rooted(c, true, 2); }, 1, 14, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Counts all = c.counts(c.from + c.given + 4);
    const engine::Result result = FormulaSolve(Texts(all, c.from, c.given, c.scale), 4);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ("trees", result.tree.name) << result.rule;
    EXPECT_EQ(Texts(all, c.from + c.given, 4, c.scale), result.answer) << result.rule;
  }
}

TEST(FormulaTrees, StatesTheEquationAndShift) {
  const engine::Result result = FormulaSolve(Texts(Unrooted(20, true), 1, 15, 1), 1);
  ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
  EXPECT_EQ("trees", result.tree.name) << result.rule;
  EXPECT_EQ(0u, result.rule.find("a(n) = T(n); T(x) = 1 + R(x)")) << result.rule;
}

TEST(FormulaTrees, NoRuleWhenATermIsOff) {
  std::vector<std::string> given = Texts(Rooted(20, true), 1, 15, 1);
  given[13] = std::to_string(std::stoll(given[13]) + 1);
  const engine::Result result = FormulaSolve(given, 1);
  EXPECT_NE("trees", result.tree.name) << result.rule;
}

TEST(FormulaTrees, NoRuleOnTooFewNonZeroTerms) {
  // The identity trees from one node: 1, 0, 0, 0, 0, 0, 1, 1, 3, 6 has five non-zero terms.
  const engine::Result result = FormulaSolve(Texts(Unrooted(12, false), 1, 10, 1), 1);
  EXPECT_NE("trees", result.tree.name) << result.rule;
}

}  // namespace
