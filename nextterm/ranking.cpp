#include "ranking.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "rule_tree.h"

namespace nextterm {

namespace {

// The families a per-column engine picks from, about eight each for sepra and Orvine.
const double kColumnFamilyBits = 3;

}  // namespace

double ColumnRuleCost(const std::string& rule, int& needed) {
  double cost = 0;
  needed = 1;
  size_t start = 0;
  while (start <= rule.size()) {
    size_t end = rule.find(';', start);
    if (end == std::string::npos) end = rule.size();
    std::string part = rule.substr(start, end - start);
    part.erase(0, std::min(part.size(), part.find_first_not_of(' ')));
    // Drop the part's label ("run1:", "col2:") so that its number is not taken as a parameter.
    const size_t colon = part.find(':');
    if (colon != std::string::npos && part.find(' ') > colon) part = part.substr(colon + 1);
    if (part.find_first_not_of(' ') != std::string::npos) {
      cost += kColumnFamilyBits;
      int integers = 0;
      for (size_t i = 0; i < part.size();) {
        if (std::isdigit(static_cast<unsigned char>(part[i]))) {
          size_t j = i;
          long long v = 0;
          while (j < part.size() && std::isdigit(static_cast<unsigned char>(part[j]))) {
            v = std::min(v * 10 + (part[j] - '0'), 1LL << 40);
            ++j;
          }
          cost += IntegerBits(v);
          ++integers;
          i = j;
        } else {
          ++i;
        }
      }
      int fixes = 1 + integers;  // a start value and each parameter the text shows
      // A second difference also fixes the first difference, which the text leaves out.
      if (part.find("second difference") != std::string::npos) ++fixes;
      // A repeating block of p terms is fixed by p terms, whatever its text holds.
      const size_t period = part.find("period ");
      if (period != std::string::npos)
        fixes = std::max(fixes, std::atoi(part.c_str() + period + 7));
      needed = std::max(needed, fixes);
    }
    start = end + 1;
  }
  return cost;
}

void FillColumnCost(engine::Result& result, size_t terms) {
  if (result.status != engine::Status::Rule) {
    result.cost = -1;
    result.spare = 0;
    return;
  }
  if (result.cost >= 0) return;
  int needed = 1;
  result.cost = ColumnRuleCost(result.rule, needed);
  result.spare = std::max(0, static_cast<int>(terms) - needed);
}

bool RanksBefore(const engine::Result& a, size_t orderA, const engine::Result& b, size_t orderB,
                 size_t terms) {
  const bool ruleA = a.status == engine::Status::Rule;
  const bool ruleB = b.status == engine::Status::Rule;
  if (ruleA != ruleB) return ruleA;
  if (ruleA) {
    const bool predictsA = a.spare > 0, predictsB = b.spare > 0;
    if (predictsA != predictsB) return predictsA;
    const double per = terms > 0 ? static_cast<double>(terms) : 1;
    const double costA = std::max(a.cost, 0.0) / per, costB = std::max(b.cost, 0.0) / per;
    if (std::fabs(costA - costB) > 1e-9) return costA < costB;
    if (a.spare != b.spare) return a.spare > b.spare;
  }
  return orderA < orderB;
}

std::vector<size_t> RankResults(const std::vector<engine::Result>& results, size_t terms) {
  std::vector<size_t> order(results.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    return RanksBefore(results[x], x, results[y], y, terms);
  });
  return order;
}

}  // namespace nextterm
