#include "cyclotomic.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

// Bits to name the family, as for every family of formula.
constexpr double kFamilyBits = 2;
// The multisets of parts searched. Measured on known sequences: larger parts or sums found no
// further rule that 15 terms check, and cost time.
constexpr int kMaxPart = 12;
constexpr int kMaxSum = 24;
constexpr int kMaxParts = 8;
constexpr std::size_t kLeastTerms = 8;

// A prime near 2^61: the search multiplies the terms by the factors modulo it, and only a
// candidate that passes is computed exactly.
constexpr uint64_t kPrime = (uint64_t{1} << 61) - 1;

uint64_t Residue(const Int& v) {
  Int r = v % kPrime;
  if (r < 0) r += kPrime;
  return r.convert_to<uint64_t>();
}

uint64_t SubMod(uint64_t x, uint64_t y) { return x >= y ? x - y : x + kPrime - y; }
uint64_t AddMod(uint64_t x, uint64_t y) {
  const uint64_t s = x + y;
  return s >= kPrime ? s - kPrime : s;
}

// The product of the factors (1 − x^k), lowest power first.
std::vector<Int> Denominator(const std::vector<int>& parts) {
  std::vector<Int> d{1};
  for (int k : parts) {
    d.resize(d.size() + k, Int(0));
    for (std::size_t i = d.size(); i-- > static_cast<std::size_t>(k);) d[i] -= d[i - k];
  }
  return d;
}

// The multisets of parts, depth first, each factor applied to the residues of the terms in
// place and taken off again on the way back.
class PartSearch {
 public:
  PartSearch(const std::vector<Int>& a, Watch& watch) : a_(a), watch_(watch) {
    n_ = static_cast<int>(a.size());
    while (lead_ < n_ && a[lead_] == 0) ++lead_;
    // The largest part shows at least twice among the terms after the lead.
    maxPart_ = std::min(kMaxPart, (n_ - lead_) / 2);
    limit_ = LiteralBits(a) / 2;
    for (const Int& v : a) c_.push_back(Residue(v));
  }

  std::optional<CyclotomicMatch> Run() {
    if (lead_ < n_) Visit(1, 0, 0);
    if (watch_.Stopped()) return std::nullopt;
    return best_;
  }

 private:
  // Bits of a rule with the parts chosen so far plus one more of cost partBits, at the least.
  double Floor(double partBits) const {
    return kFamilyBits + engine::IntegerBits(static_cast<long long>(parts_.size()) + 1) + partBits +
           ChoiceBits(lead_) + ChoiceBits(1) + ParameterBits(Rat(1));
  }

  void Visit(int from, int sum, double partBits) {
    if (static_cast<int>(parts_.size()) >= kMaxParts) return;
    for (int k = from; k <= maxPart_ && sum + k <= kMaxSum; ++k) {
      if (watch_.Tick()) return;
      const double bits = partBits + ChoiceBits(k);
      // Larger parts cost more: none after this one can come in under the bound.
      if (Floor(bits) >= std::min(limit_, best_ ? best_->bits : limit_)) return;
      for (int i = n_; i-- > k;) c_[i] = SubMod(c_[i], c_[i - k]);
      parts_.push_back(k);
      Try(bits);
      Visit(k, sum + k, bits);
      parts_.pop_back();
      for (int i = k; i < n_; ++i) c_[i] = AddMod(c_[i], c_[i - k]);
    }
  }

  // The numerator is what the factors leave of the terms: the rule holds when it ends early
  // enough that the terms after it check it.
  void Try(double partBits) {
    int last = n_ - 1;
    while (last >= 0 && c_[last] == 0) --last;
    const int params = last + 1 - lead_;
    if (n_ - (last + 1) < std::max(2, params)) return;
    // Every coefficient costs a bit at the least: most supersets of a cheaper rule's parts
    // stop here, before the exact product.
    const double least = kFamilyBits + engine::IntegerBits(static_cast<long long>(parts_.size())) +
                         partBits + ChoiceBits(lead_) + ChoiceBits(params) + params;
    if (least >= limit_ || (best_ && least >= best_->bits)) return;
    std::vector<Int> exact = a_;
    for (int k : parts_) {
      for (int i = n_; i-- > k;) exact[i] -= exact[i - k];
    }
    for (int i = last + 1; i < n_; ++i) {
      if (exact[i] != 0) return;
    }
    double bits = kFamilyBits + engine::IntegerBits(static_cast<long long>(parts_.size())) +
                  partBits + ChoiceBits(lead_) + ChoiceBits(params);
    for (int i = lead_; i <= last; ++i) bits += ParameterBits(Rat(exact[i]));
    if (bits >= limit_ || (best_ && bits >= best_->bits)) return;
    best_ = CyclotomicMatch();
    best_->parts = parts_;
    best_->numerator.assign(exact.begin(), exact.begin() + last + 1);
    best_->lead = lead_;
    best_->params = last + 1;
    best_->bits = bits;
  }

  const std::vector<Int>& a_;
  Watch& watch_;
  int n_ = 0;
  int lead_ = 0;
  int maxPart_ = 0;
  double limit_ = 0;         // half the bits of the terms stated one by one
  std::vector<uint64_t> c_;  // the terms times the factors chosen, modulo kPrime
  std::vector<int> parts_;   // the factors chosen
  std::optional<CyclotomicMatch> best_;
};

// "(1 − x)^2·(1 − x^3)".
std::string Factors(const std::vector<int>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size();) {
    std::size_t j = i;
    while (j < parts.size() && parts[j] == parts[i]) ++j;
    if (!text.empty()) text += kDot;
    text += "(1 " + std::string(kMinus) + " x";
    if (parts[i] > 1) text += "^" + std::to_string(parts[i]);
    text += ")";
    if (j - i > 1) text += "^" + std::to_string(j - i);
    i = j;
  }
  return text;
}

// "2, 3 and 5".
std::string PartList(const std::vector<int>& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += std::to_string(parts[i]);
  }
  return text;
}

std::string Joined(const std::vector<Int>& values) {
  std::string text;
  for (const Int& v : values) text += (text.empty() ? "" : ",") + v.str();
  return text;
}

}  // namespace

std::optional<CyclotomicMatch> MatchCyclotomic(const std::vector<Int>& a, Watch& watch) {
  if (a.size() < kLeastTerms) return std::nullopt;
  return PartSearch(a, watch).Run();
}

Grow ExtendCyclotomic(const CyclotomicMatch& match, std::vector<Int>& a, int64_t count,
                      std::size_t maxDigits) {
  const std::vector<Int> d = Denominator(match.parts);
  const int64_t order = static_cast<int64_t>(d.size()) - 1;
  const int64_t top = static_cast<int64_t>(match.numerator.size());
  std::size_t digits = 0;
  for (int64_t k = 0; k < count; ++k) {
    const int64_t pos = static_cast<int64_t>(a.size());
    Int v = pos < top ? match.numerator[pos] : Int(0);
    for (int64_t j = 1; j <= order && j <= pos; ++j) {
      if (d[j] != 0) v -= d[j] * a[pos - j];
    }
    digits += DigitCount(v) + 1;
    if (digits > maxDigits) return Grow::kTooLong;
    a.push_back(std::move(v));
  }
  return Grow::kDone;
}

std::string CyclotomicText(const CyclotomicMatch& match) {
  const std::vector<Term> terms = PolynomialTerms(match.numerator, "x");
  std::string num = JoinTerms(terms, true);
  if (terms.size() > 1) num = "(" + num + ")";
  const std::string den = Factors(match.parts);
  // A single factor, or one factor to a power, needs no parentheses around it.
  const bool one = std::adjacent_find(match.parts.begin(), match.parts.end(),
                                      std::not_equal_to<int>()) == match.parts.end();
  return "Σ a(n)x^n = " + num + "/" + (one ? den : "(" + den + ")");
}

std::string CyclotomicWords(const CyclotomicMatch& match) {
  const std::string from = ", n = 0 at the first given term";
  const int degree = static_cast<int>(match.parts.size()) - 1;
  const int period = std::accumulate(match.parts.begin(), match.parts.end(), 1,
                                     [](int x, int y) { return std::lcm(x, y); });
  const int order = std::accumulate(match.parts.begin(), match.parts.end(), 0);
  const bool monomial = match.params == match.lead + 1 && match.numerator.back() == 1;
  if (monomial) {
    const bool distinct =
        std::adjacent_find(match.parts.begin(), match.parts.end()) == match.parts.end();
    std::string text = "the number of partitions of n";
    if (match.lead > 0) text += " " + std::string(kMinus) + " " + std::to_string(match.lead);
    text += " into parts " + PartList(match.parts);
    if (!distinct) text += ", a part listed k times coming in k kinds";
    return text + from;
  }
  std::string text = "a generating function over factors (1 " + std::string(kMinus) +
                     " x^k): a quasi-polynomial in n of degree at most " + std::to_string(degree) +
                     " and period " + std::to_string(period);
  const int start = static_cast<int>(match.numerator.size()) - order;
  if (start > 0) text += " from n = " + std::to_string(start) + " on";
  return text + from;
}

engine::Rule CyclotomicNode(const CyclotomicMatch& match, int n) {
  engine::Rule node;
  node.family = static_cast<int>(Family::kCyclotomic);
  node.name = FamilyName(Family::kCyclotomic);
  std::vector<Int> parts(match.parts.begin(), match.parts.end());
  node.params = {{"formula", CyclotomicText(match)},
                 {"parts", Joined(parts)},
                 {"numerator", Joined(match.numerator)}};
  node.words = CyclotomicText(match) + ": " + CyclotomicWords(match) + ".";
  node.cost = match.bits;
  node.spare = n - match.params;
  return node;
}

}  // namespace formula
