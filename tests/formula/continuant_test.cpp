// formula's continuants of periodic continued fractions: the convergents of square roots,
// computed here from the roots themselves, continued far; and the near misses that must get no
// such rule.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <string>
#include <vector>

#include "formula/formula_api.h"

namespace {

using Int = boost::multiprecision::cpp_int;

// The numerators (or denominators) of the first count convergents of √k, k not a square, by
// the partial quotients of the root: m, d, q from k alone.
std::vector<std::string> Convergents(int k, int count, bool numerators) {
  int root = 0;
  while ((root + 1) * (root + 1) <= k) ++root;
  Int before = numerators ? 1 : 0, now = numerators ? root : 1;
  std::vector<std::string> out{now.str()};
  int m = 0, d = 1, q = root;
  while (static_cast<int>(out.size()) < count) {
    m = d * q - m;
    d = (k - m * m) / d;
    q = (root + m) / d;
    const Int next = q * now + before;
    before = now;
    now = next;
    out.push_back(now.str());
  }
  return out;
}

// a(1) = a(2) = 1, then a(n) = q(n)·a(n−1) + a(n−2) with q(3), q(4), ... repeating period.
std::vector<std::string> Continuant(const std::vector<int>& period, int count) {
  std::vector<Int> a{1, 1};
  while (static_cast<int>(a.size()) < count) {
    a.push_back(period[(a.size() - 2) % period.size()] * a.back() + a[a.size() - 2]);
  }
  std::vector<std::string> out;
  for (const Int& v : a) out.push_back(v.str());
  return out;
}

std::vector<std::string> Slice(const std::vector<std::string>& v, std::size_t from,
                               std::size_t to) {
  return std::vector<std::string>(v.begin() + from, v.begin() + to);
}

TEST(FormulaContinuant, ConvergentsOfSquareRootsContinuedFar) {
  struct Case {
    std::vector<std::string> terms;
    const char* rule;
  };
  const std::vector<Case> cases = {
      // √19 = [4; 2, 1, 3, 1, 2, 8], period 6
      {Convergents(19, 60, true),
       "a(n) = q(n)·a(n−1) + a(n−2), q(n) = 1, 3, 1, 2, 8, 2, ... repeating from n = 3, a(1) = 4, "
       "a(2) = 9"},
      // √31 = [5; 1, 1, 3, 5, 3, 1, 1, 10], period 8: too long for a recurrence of 15 terms
      {Convergents(31, 60, false), ""},
      // √43 = [6; 1, 1, 3, 1, 5, 1, 3, 1, 1, 12], period 10, symmetric: 6 quotients fix it
      {Convergents(43, 60, true), ""},
      // a period of 8 symmetric around its circle, not a square root's
      {Continuant({1, 2, 3, 4, 3, 2, 1, 9}, 60), ""},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> given = Slice(c.terms, 0, 15);
    SCOPED_TRACE(testing::PrintToString(given));
    const engine::Result result = FormulaSolve(given, 45);
    ASSERT_EQ(engine::Status::Rule, result.status) << result.explanation;
    EXPECT_EQ(Slice(c.terms, 15, 60), result.answer) << result.rule;
    EXPECT_EQ("continuant", result.tree.name) << result.rule;
    if (*c.rule != '\0') {
      EXPECT_EQ(c.rule, result.rule);
    }
    EXPECT_NE(std::string::npos, result.explanation.find("convergents of a continued fraction"))
        << result.explanation;
    EXPECT_EQ(result.explanation, result.tree.words);
    EXPECT_EQ(result.spare, result.tree.spare);
    EXPECT_GE(result.spare, 2);
  }
}

TEST(FormulaContinuant, NoSuchRuleOnNearMisses) {
  std::vector<std::vector<std::string>> cases;
  // One term off, early or late.
  for (std::size_t off : {4, 14}) {
    std::vector<std::string> terms = Slice(Convergents(31, 15, true), 0, 15);
    terms[off] = (Int(terms[off]) + 1).str();
    cases.push_back(terms);
  }
  // A period of 8 without symmetry: 13 quotients check it 5 times only.
  cases.push_back(Continuant({1, 2, 3, 4, 5, 6, 7, 8}, 15));
  // Quotients of 0 and below are no continued fraction's.
  cases.push_back(Continuant({2, 0, 1}, 15));
  for (const auto& terms : cases) {
    SCOPED_TRACE(testing::PrintToString(terms));
    const engine::Result result = FormulaSolve(terms, 1);
    EXPECT_NE("continuant", result.tree.name) << result.rule;
  }
}

}  // namespace
