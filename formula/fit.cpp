#include "fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/bits.h"
#include "text.h"

namespace formula {

namespace {

// log2(v) for v >= 1, from the top bits, so that huge values cost no conversion.
double Log2(const Int& v) {
  if (v <= 0) return 0;
  const std::size_t top = boost::multiprecision::msb(v);
  if (top < 53) return std::log2(v.convert_to<double>());
  const Int head = v >> (top - 52);
  return std::log2(head.convert_to<double>()) + static_cast<double>(top - 52);
}

// A prime near 2^61, for the quick rank test.
constexpr uint64_t kPrime = (uint64_t{1} << 61) - 1;

// x·y mod kPrime for x, y below it: 2^61 ≡ 1 folds the high bits onto the low ones.
uint64_t MulMod(uint64_t x, uint64_t y) {
  const unsigned __int128 z = static_cast<unsigned __int128>(x) * y;
  uint64_t r = (static_cast<uint64_t>(z) & kPrime) + static_cast<uint64_t>(z >> 61);
  r = (r & kPrime) + (r >> 61);
  return r >= kPrime ? r - kPrime : r;
}

uint64_t SubMod(uint64_t x, uint64_t y) { return x >= y ? x - y : x + kPrime - y; }

// Reduced row echelon form over the rationals; returns the pivot column of each pivot row.
std::vector<int> RowReduce(std::vector<std::vector<Rat>>& m, int cols) {
  std::vector<int> pivots;
  const int rows = static_cast<int>(m.size());
  int rank = 0;
  for (int c = 0; c < cols && rank < rows; ++c) {
    int pivot = rank;
    while (pivot < rows && m[pivot][c] == 0) ++pivot;
    if (pivot == rows) continue;
    std::swap(m[pivot], m[rank]);
    const Rat inv = 1 / m[rank][c];
    for (int k = c; k < cols; ++k) m[rank][k] *= inv;
    for (int r = 0; r < rows; ++r) {
      if (r == rank || m[r][c] == 0) continue;
      const Rat f = m[r][c];
      for (int k = c; k < cols; ++k) m[r][k] -= f * m[rank][k];
    }
    pivots.push_back(c);
    ++rank;
  }
  return pivots;
}

bool IsZero(const std::vector<Int>& p) {
  return std::all_of(p.begin(), p.end(), [](const Int& c) { return c == 0; });
}

}  // namespace

uint64_t ResidueModPrime(const Int& v) {
  if (v >= 0 && v < kPrime) return v.convert_to<uint64_t>();
  Int r = v % kPrime;
  if (r < 0) r += kPrime;
  return r.convert_to<uint64_t>();
}

// The rank of a matrix over the integers mod kPrime (the matrix is overwritten).
int RankModPrime(std::vector<std::vector<uint64_t>>& m, int cols) {
  int rank = 0;
  const int rows = static_cast<int>(m.size());
  for (int c = 0; c < cols && rank < rows; ++c) {
    int pivot = rank;
    while (pivot < rows && m[pivot][c] == 0) ++pivot;
    if (pivot == rows) continue;
    std::swap(m[pivot], m[rank]);
    // Fraction-free: row r becomes p·(row r) − f·(pivot row), which keeps the rank and needs
    // no inverse of the pivot p.
    const uint64_t p = m[rank][c];
    const uint64_t* top = m[rank].data();
    for (int r = rank + 1; r < rows; ++r) {
      const uint64_t f = m[r][c];
      if (f == 0) continue;
      uint64_t* row = m[r].data();
      for (int k = c; k < cols; ++k) row[k] = SubMod(MulMod(p, row[k]), MulMod(f, top[k]));
    }
    ++rank;
  }
  return rank;
}

std::optional<std::vector<Int>> IntegerKernel(std::vector<std::vector<Rat>>& m, int cols) {
  const std::vector<int> pivots = RowReduce(m, cols);
  if (static_cast<int>(pivots.size()) != cols - 1) return std::nullopt;
  int free = 0;
  while (free < static_cast<int>(pivots.size()) && pivots[free] == free) ++free;
  std::vector<Rat> x(cols, Rat(0));
  x[free] = 1;
  for (std::size_t r = 0; r < pivots.size(); ++r) x[pivots[r]] = -m[r][free];
  Int scale = 1;
  for (const Rat& v : x) scale = boost::multiprecision::lcm(scale, denominator(v));
  std::vector<Int> ints(cols);
  Int common = 0;
  for (int c = 0; c < cols; ++c) {
    ints[c] = numerator(Rat(x[c] * scale));
    common = boost::multiprecision::gcd(common, ints[c]);
  }
  for (Int& v : ints) v /= common;
  return ints;
}

Int PolyAt(const std::vector<Int>& p, int64_t n) {
  Int v = 0;
  for (std::size_t j = p.size(); j-- > 0;) v = v * n + p[j];
  return v;
}

bool Accepted(int params, double bits, int spare, double termBits, int minSpare) {
  if (spare < std::max(minSpare, 1)) return false;
  return spare >= 2 || params <= 2 || 2 * bits < termBits;
}

double LiteralBits(const std::vector<Int>& a) {
  double bits = 0;
  for (const Int& v : a) bits += ParameterBits(Rat(v));
  return bits;
}

double ParameterBits(const Rat& v) {
  const Int num = abs(boost::multiprecision::numerator(v));
  const Int den = boost::multiprecision::denominator(v);
  // The shared coding of a fraction: its numerator, and its denominator less one.
  return engine::IntegerBitsFromLog2(Log2(num + 1)) + engine::IntegerBitsFromLog2(Log2(den));
}

double ChoiceBits(int v) { return engine::IntegerBits(v); }

std::size_t DigitCount(const Int& v) {
  if (v == 0) return 1;
  const std::size_t bits = boost::multiprecision::msb(abs(v)) + 1;
  return static_cast<std::size_t>(static_cast<double>(bits) * 0.30102999566398120) + 1;
}

std::optional<Polynomial> FitPolynomial(const std::vector<Int>& a, int minSpare) {
  const int n = static_cast<int>(a.size());
  std::vector<std::vector<Int>> levels{a};
  for (int degree = 0;; ++degree) {
    const int params = degree + 1;
    if (n - params < std::max(minSpare, 1)) return std::nullopt;
    const std::vector<Int>& last = levels.back();
    std::vector<Int> next(last.size() - 1);
    for (std::size_t i = 0; i + 1 < last.size(); ++i) next[i] = last[i + 1] - last[i];
    levels.push_back(std::move(next));
    if (!IsZero(levels.back())) continue;
    // Newton's form a(n) = sum of level j's first entry times C(n−1, j), turned into powers.
    Polynomial p;
    p.coeffs.assign(params, Rat(0));
    std::vector<Rat> binomial{Rat(1)};  // C(n−1, j) as a polynomial in n
    for (int j = 0; j <= degree; ++j) {
      for (std::size_t k = 0; k < binomial.size(); ++k) p.coeffs[k] += levels[j][0] * binomial[k];
      // times (n − 1 − j)/(j + 1), that is n/(j + 1) − 1
      std::vector<Rat> grown(binomial.size() + 1, Rat(0));
      for (std::size_t k = 0; k < binomial.size(); ++k) {
        grown[k + 1] += binomial[k] / (j + 1);
        grown[k] -= binomial[k];
      }
      binomial = std::move(grown);
    }
    p.params = params;
    p.bits = ChoiceBits(degree);
    for (const Rat& c : p.coeffs) p.bits += ParameterBits(c);
    return p;
  }
}

Int EvaluateAt(const Polynomial& p, int64_t n) {
  Rat v = 0;
  for (std::size_t j = p.coeffs.size(); j-- > 0;) v = v * n + p.coeffs[j];
  return boost::multiprecision::numerator(v);
}

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = [] {
    std::vector<Shape> list;
    for (int order = 1; order <= 5; ++order) {
      for (int extra = -1; extra <= 2; ++extra) list.push_back(Shape{order, 0, 0, extra});
    }
    // Larger ones, for the many terms that state them with terms to spare.
    list.push_back(Shape{6, 0, 0, -1});
    for (int lead = 0; lead <= 1; ++lead) {
      for (int extra = -1; extra <= 0; ++extra) list.push_back(Shape{3, lead, 1, extra});
    }
    list.push_back(Shape{4, 1, 1, -1});
    for (int order = 1; order <= 2; ++order) {
      for (int coef = 1; coef <= 2; ++coef) {
        for (int lead = 0; lead <= 1; ++lead) {
          for (int extra = -1; extra <= 1; ++extra) {
            list.push_back(Shape{order, lead, coef, extra});
          }
        }
      }
    }
    // Coefficients of degree 3 and 4 (holonomic sequences that the terms state with spare).
    for (int coef = 3; coef <= 4; ++coef) {
      for (int lead = 0; lead <= coef; ++lead) {
        for (int extra = -1; extra <= 0; ++extra) list.push_back(Shape{1, lead, coef, extra});
      }
    }
    for (int lead = 0; lead <= 3; ++lead) list.push_back(Shape{2, lead, 3, -1});
    for (int lead = 0; lead <= 2; ++lead) list.push_back(Shape{3, lead, 2, -1});
    std::stable_sort(list.begin(), list.end(), [](const Shape& x, const Shape& y) {
      if (x.Params() != y.Params()) return x.Params() < y.Params();
      return x.ConstantCoefficients() && !y.ConstantCoefficients();
    });
    return list;
  }();
  return shapes;
}

Sequence::Sequence(const std::vector<Int>& terms) : a(terms) {
  for (const Int& v : terms) residues.push_back(ResidueModPrime(v));
}

namespace {

// Calls put(row, column, position, power, i) for every entry of the linear system of a shape:
// column c of the row for position m holds the factor of one unknown coefficient, m^j·a(m) for
// P0 (i = 0), −m^j·a(m−i) for Pi, −m^j for Q (i = −1).
template <typename Put>
void ForEachEntry(const Shape& shape, int rows, Put&& put) {
  for (int r = 0; r < rows; ++r) {
    const int64_t m = shape.order + 1 + r;  // position, 1-based
    int c = 0;
    for (int i = 0; i <= shape.order; ++i) {
      const int degree = i == 0 ? shape.leadDegree : shape.coefDegree;
      for (int j = 0; j <= degree; ++j) put(r, c++, m, j, i);
    }
    for (int j = 0; j <= shape.extraDegree; ++j) put(r, c++, m, j, -1);
  }
}

// A quick test mod a prime: whether the system may have exactly one relation. Full rank there
// means full rank over the rationals too: no relation. A rank below cols − 1 there means
// several relations fit (the rank over the rationals is the same unless the prime divides
// every largest minor, which puzzle terms never make happen; the cost would be a missed rule,
// never a wrong one). Most shapes end here without any big-number work.
bool MayHaveOneRelation(const Sequence& seq, const Shape& shape) {
  const int rows = static_cast<int>(seq.a.size()) - shape.order;
  const int cols = shape.Unknowns();
  const std::vector<uint64_t>& am = seq.residues;
  // The system's rows from row `from` on.
  auto build = [&](int from) {
    std::vector<std::vector<uint64_t>> m(rows - from, std::vector<uint64_t>(cols));
    ForEachEntry(shape, rows, [&](int r, int c, int64_t pos, int j, int i) {
      if (r < from) return;
      uint64_t power = 1;
      for (int k = 0; k < j; ++k) power = MulMod(power, static_cast<uint64_t>(pos));
      uint64_t v = i < 0 ? 1 : am[pos - 1 - i];
      v = MulMod(power, v);
      m[r - from][c] = (i == 0 || v == 0) ? v : kPrime - v;
    });
    return m;
  };
  // Most shapes have no relation at all, and the last cols rows at full rank already show it at
  // a fraction of the cost: a relation of all the rows holds in any of them.
  if (rows >= cols + 4) {
    std::vector<std::vector<uint64_t>> last = build(rows - cols);
    if (RankModPrime(last, cols) == cols) return false;
  }
  std::vector<std::vector<uint64_t>> m = build(0);
  return RankModPrime(m, cols) == cols - 1;
}

// The one relation of the shape over the rationals, as integer coefficients without a common
// factor (in the system's column order); empty when there is not exactly one.
std::optional<std::vector<Int>> SolveCoefficients(const std::vector<Int>& a, const Shape& shape) {
  const int rows = static_cast<int>(a.size()) - shape.order;
  const int cols = shape.Unknowns();
  std::vector<std::vector<Rat>> m(rows, std::vector<Rat>(cols));
  ForEachEntry(shape, rows, [&](int r, int c, int64_t pos, int j, int i) {
    Int power = 1;
    for (int k = 0; k < j; ++k) power *= pos;
    const Int v = i < 0 ? power : power * a[pos - 1 - i];
    m[r][c] = i == 0 ? Rat(v) : Rat(-v);
  });
  return IntegerKernel(m, cols);
}

// The given positions where the relation checks less than it seems: a coefficient Pi (i >= 1)
// that vanishes there cuts a term out of the equation. With coefficients of degree 3 or more,
// also an equation whose terms are all zero: such a coefficient can vanish once and make every
// later term zero, and each 0 = 0 after it checks nothing. -1 when P0 vanishes at a position.
int BlindPositions(const Relation& rel, const std::vector<Int>& a) {
  const int n = static_cast<int>(a.size());
  const int order = rel.shape.order;
  int blind = 0;
  for (int64_t pos = order + 1; pos <= n; ++pos) {
    if (PolyAt(rel.p[0], pos) == 0) return -1;
    bool cut = false;
    for (int i = 1; i <= order && !cut; ++i) {
      cut = rel.p[i].size() > 1 && PolyAt(rel.p[i], pos) == 0;
    }
    if (!cut && rel.shape.coefDegree >= 3) {
      cut = std::all_of(a.begin() + (pos - 1 - order), a.begin() + pos,
                        [](const Int& v) { return v == 0; });
    }
    blind += cut ? 1 : 0;
  }
  return blind;
}

}  // namespace

std::optional<Relation> FitRelation(const Sequence& seq, const Shape& shape, int minSpare) {
  const std::vector<Int>& a = seq.a;
  const int n = static_cast<int>(a.size());
  const int order = shape.order;
  const int params = shape.Params();
  if (n - params < std::max(minSpare, 1)) return std::nullopt;
  if (!MayHaveOneRelation(seq, shape)) return std::nullopt;
  std::optional<std::vector<Int>> ints = SolveCoefficients(a, shape);
  if (!ints) return std::nullopt;

  Relation rel;
  rel.shape = shape;
  // P0's leading coefficient positive.
  const Int& lead = (*ints)[shape.leadDegree];
  if (lead < 0) {
    for (Int& v : *ints) v = -v;
  }
  int c = 0;
  for (int i = 0; i <= order; ++i) {
    const int degree = i == 0 ? shape.leadDegree : shape.coefDegree;
    rel.p.emplace_back(ints->begin() + c, ints->begin() + c + degree + 1);
    c += degree + 1;
  }
  rel.q.assign(ints->begin() + c, ints->end());
  // The stated degree of P0 and the stated order are the real ones: a smaller shape is tried
  // on its own, and cheaper.
  if (rel.p[0].back() == 0 || IsZero(rel.p[order])) return std::nullopt;
  rel.blind = BlindPositions(rel, a);
  if (rel.blind < 0 || n - params - rel.blind < std::max(minSpare, 1)) return std::nullopt;

  rel.params = params;
  rel.bits = ChoiceBits(order) + ChoiceBits(shape.leadDegree) + ChoiceBits(shape.coefDegree) +
             ChoiceBits(shape.extraDegree + 1);
  const int cols = shape.Unknowns();
  if (shape.leadDegree == 0) {
    for (int k = 1; k < cols; ++k) rel.bits += ParameterBits(Rat((*ints)[k], rel.p[0][0]));
  } else {
    for (int k = 0; k < cols; ++k) {
      if (k != shape.leadDegree) rel.bits += ParameterBits(Rat((*ints)[k]));
    }
  }
  for (int i = 0; i < order; ++i) rel.bits += ParameterBits(Rat(a[i]));
  return rel;
}

std::optional<Relation> FitQuasiPeriodic(const std::vector<Int>& a, int minSpare) {
  const int n = static_cast<int>(a.size());
  // Measured on known sequences: a period longer than half the terms fits noise.
  for (int p = 6; 2 * p + 1 <= n && n - p - 1 >= std::max(minSpare, 3); ++p) {
    for (int multiply = 0; multiply < 2; ++multiply) {
      Int c;
      if (multiply) {
        if (a[0] == 0 || a[p] % a[0] != 0) continue;
        c = a[p] / a[0];
      } else {
        c = a[p] - a[0];
      }
      // Plainly periodic is a shorter rule's business; a factor 0 says nothing.
      if (c == (multiply ? 1 : 0) || (multiply && c == 0)) continue;
      bool all = true;
      for (int i = p; i < n && all; ++i)
        all = multiply ? a[i] == c * a[i - p] : a[i] == a[i - p] + c;
      if (!all) continue;
      Relation rel;
      rel.shape = Shape{p, 0, 0, multiply ? -1 : 0};
      rel.p.assign(p + 1, std::vector<Int>{0});
      rel.p[0] = {1};
      rel.p[p] = {multiply ? c : Int(1)};
      if (!multiply) rel.q = {c};
      rel.params = p + 1;
      rel.bits = ChoiceBits(p) + ChoiceBits(multiply) + ParameterBits(Rat(c));
      for (int i = 0; i < p; ++i) rel.bits += ParameterBits(Rat(a[i]));
      return rel;
    }
  }
  return std::nullopt;
}

Grow ExtendPolynomial(const Polynomial& p, std::vector<Int>& a, int64_t count,
                      std::size_t maxDigits) {
  std::size_t digits = 0;
  for (int64_t k = 0; k < count; ++k) {
    a.push_back(EvaluateAt(p, static_cast<int64_t>(a.size()) + 1));
    digits += DigitCount(a.back()) + 1;
    if (digits > maxDigits) return Grow::kTooLong;
  }
  return Grow::kDone;
}

Grow ExtendRelation(const Relation& rel, std::vector<Int>& a, int64_t count,
                    std::size_t maxDigits) {
  const int order = rel.shape.order;
  std::size_t digits = 0;
  for (int64_t k = 0; k < count; ++k) {
    const int64_t pos = static_cast<int64_t>(a.size()) + 1;
    Int num = PolyAt(rel.q, pos);
    for (int i = 1; i <= order; ++i) num += PolyAt(rel.p[i], pos) * a[pos - 1 - i];
    const Int den = PolyAt(rel.p[0], pos);
    if (den == 0 || num % den != 0) return Grow::kBroken;
    a.push_back(num / den);
    digits += DigitCount(a.back()) + 1;
    if (digits > maxDigits) return Grow::kTooLong;
  }
  return Grow::kDone;
}

std::string PolynomialText(const Polynomial& p, const std::string& name, const std::string& var) {
  Int scale = 1;
  for (const Rat& c : p.coeffs) scale = boost::multiprecision::lcm(scale, denominator(c));
  std::vector<Int> ints;
  for (const Rat& c : p.coeffs) ints.push_back(numerator(Rat(c * scale)));
  const std::vector<Term> terms = PolynomialTerms(ints, var);
  std::string text = JoinTerms(terms, true);
  if (scale != 1) {
    text = (terms.size() == 1 ? text : "(" + text + ")") + "/" + scale.str();
  }
  return name + "(" + var + ") = " + text;
}

std::string RelationText(const Relation& rel, const std::string& name, const std::string& var) {
  std::vector<Term> terms;
  for (int i = 1; i <= rel.shape.order; ++i) {
    std::vector<Int> poly = rel.p[i];
    if (IsZero(poly)) continue;
    const std::string earlier = name + "(" + var + kMinus + std::to_string(i) + ")";
    const std::vector<Term> parts = PolynomialTerms(poly, var);
    Term term;
    if (parts.size() == 1) {
      term.negative = parts[0].negative;
      term.text = parts[0].text == "1" ? earlier : parts[0].text + kDot + earlier;
    } else {
      term.negative = parts[0].negative;
      if (term.negative) {
        for (Int& v : poly) v = -v;
      }
      term.text = "(" + JoinTerms(PolynomialTerms(poly, var), false) + ")" + kDot + earlier;
    }
    terms.push_back(term);
  }
  for (const Term& t : PolynomialTerms(rel.q, var)) terms.push_back(t);
  std::string text = JoinTerms(terms, true);
  const std::vector<Int>& lead = rel.p[0];
  if (!(lead.size() == 1 && lead[0] == 1)) {
    const std::vector<Term> parts = PolynomialTerms(lead, var);
    const bool plain = parts.size() == 1 && (rel.shape.leadDegree == 0 || parts[0].text == var ||
                                             parts[0].text.rfind(var + "^", 0) == 0);
    const std::string below = JoinTerms(parts, false);
    text =
        (terms.size() <= 1 ? text : "(" + text + ")") + "/" + (plain ? below : "(" + below + ")");
  }
  return name + "(" + var + ") = " + text;
}

std::string RelationWords(const Relation& rel) {
  const Shape& s = rel.shape;
  std::string words = "a recurrence of order " + std::to_string(s.order);
  if (s.ConstantCoefficients()) {
    words += " with constant coefficients";
  } else {
    words += " whose coefficients are polynomials in the position of degree up to " +
             std::to_string(std::max(s.leadDegree, s.coefDegree));
  }
  if (s.extraDegree == 0) words += ", plus a constant";
  if (s.extraDegree > 0) {
    words += ", plus a polynomial of degree " + std::to_string(s.extraDegree);
  }
  return words;
}

std::optional<std::vector<Rat>> SolveExactly(std::vector<std::vector<Rat>> m, int unknowns,
                                             bool* deficient) {
  const int rows = static_cast<int>(m.size());
  int rank = 0;
  for (int c = 0; c < unknowns; ++c) {
    int pivot = rank;
    while (pivot < rows && m[pivot][c] == 0) ++pivot;
    if (pivot == rows) {
      if (deficient) *deficient = true;
      return std::nullopt;
    }
    std::swap(m[pivot], m[rank]);
    const Rat inv = 1 / m[rank][c];
    for (int k = c; k <= unknowns; ++k) m[rank][k] *= inv;
    for (int r = 0; r < rows; ++r) {
      if (r == rank || m[r][c] == 0) continue;
      const Rat f = m[r][c];
      for (int k = c; k <= unknowns; ++k) m[r][k] -= f * m[rank][k];
    }
    ++rank;
  }
  for (int r = rank; r < rows; ++r) {
    if (m[r][unknowns] != 0) return std::nullopt;
  }
  std::vector<Rat> x(unknowns);
  for (int c = 0; c < unknowns; ++c) x[c] = m[c][unknowns];
  return x;
}

}  // namespace formula
