#include "triangle_form.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "bounds.h"
#include "common/bits.h"
#include "formula/formula_api.h"
#include "text.h"

namespace formula {

namespace {

constexpr int kKeyCells = 10;  // the cells a binomial is looked up by
constexpr int kLeastSpare = 4;
constexpr int kLeastValues = 4;
// A rival fit that continues the terms otherwise must cost this much more (odds of 8 to 1).
constexpr double kRivalBits = 3;
constexpr int64_t kMaxTerm = int64_t{1} << 50;
constexpr int kTableSize = 63;  // C(x, y) for x < 63 fits in 64 bits

enum Kind { kBinomial = 0, kGaussian = 1, kFloor = 2 };

// α·n + β·k + γ.
struct Linear {
  int a = 0, b = 0, c = 0;
  int64_t At(int64_t n, int64_t k) const { return a * n + b * k + c; }
  bool One() const { return a == 0 && b == 0 && c == 1; }
  int NonZero() const { return (a != 0) + (b != 0) + (c != 0); }
  double Bits() const {
    return engine::IntegerBits(a) + engine::IntegerBits(b) + engine::IntegerBits(c);
  }
  bool operator==(const Linear& o) const { return a == o.a && b == o.b && c == o.c; }
};

// A second factor: none, C(n, k), or C(α·n + β·k + γ, f) for small f, positive on every cell.
struct Factor {
  int kind = 0;
  Linear top, bottom;
  int Params() const { return kind == 0 ? 0 : (kind == 1 ? 1 : top.NonZero() + bottom.NonZero()); }
  double Bits() const { return ChoiceBits(kind) + (kind == 2 ? top.Bits() + bottom.Bits() : 0); }
};

struct Form {
  Kind kind = kBinomial;
  int shape = 0;         // the layout of the terms, below
  Linear top, bottom;    // C(top, bottom)
  Factor factor;         // times the factor
  Linear up{0, 0, 1};    // times up/down
  Linear down{0, 0, 1};  // Gaussian: q in down.c; floor: ⌊(n + up.c)/(k + down.c)⌋
  int Params() const;
  double Bits() const;
};

int Form::Params() const {
  if (kind == kGaussian) return 1;
  if (kind == kFloor) return (up.c != 0) + (down.c != 0);
  int params = top.NonZero() + bottom.NonZero() + factor.Params();
  if (!up.One() || !down.One()) params += up.NonZero() + down.NonZero();
  return params;
}

double Form::Bits() const {
  double bits = ChoiceBits(kind) + ChoiceBits(shape);
  if (kind == kGaussian) return bits + engine::IntegerBits(down.c);
  if (kind == kFloor) return bits + engine::IntegerBits(up.c) + engine::IntegerBits(down.c);
  bits += top.Bits() + bottom.Bits() + factor.Bits();
  const bool ratio = !up.One() || !down.One();
  bits += ChoiceBits(ratio ? 1 : 0);
  if (ratio) bits += up.Bits() + down.Bits();
  return bits;
}

// The layouts of the terms: rows from n = 0 of n + 1 cells, the same from n = 1, rows from
// n = 0 of ⌊n/2⌋ + 1 cells, and of 2n + 1 cells.
constexpr int kShapes = 4;
constexpr int kFirstRowShape = 1;  // the layout from n = 1
constexpr int kHalfShape = 2;
constexpr int kDoubleShape = 3;

int64_t RowCells(int shape, int64_t n) {
  if (shape == kHalfShape) return n / 2 + 1;
  if (shape == kDoubleShape) return 2 * n + 1;
  return n + 1;
}

// Cell i of the terms in the layout: row n, place k.
std::pair<int64_t, int64_t> CellOf(int64_t i, int shape) {
  int64_t n = shape == kFirstRowShape ? 1 : 0;
  while (i >= RowCells(shape, n)) i -= RowCells(shape, n++);
  return {n, i};
}

using Table = std::array<std::array<int64_t, kTableSize>, kTableSize>;

const Table& Binomials() {
  static const Table table = [] {
    Table t{};
    for (int x = 0; x < kTableSize; ++x) {
      t[x][0] = 1;
      for (int y = 1; y <= x; ++y) t[x][y] = t[x - 1][y - 1] + (y < x ? t[x - 1][y] : 0);
    }
    return t;
  }();
  return table;
}

// C(x, y), 0 unless 0 <= y <= x; -1 when x is past the table.
int64_t SmallBinomial(int64_t x, int64_t y) {
  if (y < 0 || x < 0 || y > x) return 0;
  if (x >= kTableSize) return -1;
  return Binomials()[x][y];
}

Int BigBinomial(int64_t x, int64_t y) {
  if (y < 0 || x < 0 || y > x) return 0;
  y = std::min(y, x - y);
  Int v = 1;
  for (int64_t i = 1; i <= y; ++i) v = v * (x - y + i) / i;
  return v;
}

// The binomials tried: a from −1 to 3, d from −1 to 2, the rest from −2 to 2.
std::vector<std::pair<Linear, Linear>> BinomialShapes() {
  std::vector<std::pair<Linear, Linear>> out;
  for (int a = -1; a <= 3; ++a)
    for (int b = -2; b <= 2; ++b)
      for (int c = -2; c <= 2; ++c)
        for (int d = -1; d <= 2; ++d)
          for (int e = -2; e <= 2; ++e)
            for (int f = -2; f <= 2; ++f) out.push_back({{a, b, c}, {d, e, f}});
  return out;
}

using Lookup = std::map<std::vector<int64_t>, std::vector<int>>;

// The binomials by their values on the first cells of each shape; those of fewer than two
// values there are left out.
const std::array<Lookup, kShapes>& Lookups() {
  static const std::array<Lookup, kShapes> lookups = [] {
    std::array<Lookup, kShapes> out;
    const std::vector<std::pair<Linear, Linear>> shapes = BinomialShapes();
    for (int shape = 0; shape < kShapes; ++shape) {
      for (int j = 0; j < static_cast<int>(shapes.size()); ++j) {
        std::vector<int64_t> key;
        for (int i = 0; i < kKeyCells; ++i) {
          const auto [n, k] = CellOf(i, shape);
          key.push_back(SmallBinomial(shapes[j].first.At(n, k), shapes[j].second.At(n, k)));
        }
        if (std::count(key.begin(), key.end(), key[0]) == kKeyCells) continue;
        out[shape][key].push_back(j);
      }
    }
    return out;
  }();
  return lookups;
}

// The ratios' linear forms: positive on every cell (α, α + β >= 0, γ >= 1).
std::vector<Linear> PositiveForms() {
  std::vector<Linear> out;
  for (int a = 0; a <= 2; ++a)
    for (int b = -1; b <= 1; ++b)
      for (int c = 1; c <= 2; ++c)
        if (a + b >= 0) out.push_back({a, b, c});
  return out;
}

// T(n, k) by the form, or none when it leaves the integers.
std::optional<Int> Value(const Form& f, int64_t n, int64_t k) {
  if (f.kind == kFloor) return Int((n + f.up.c) / (k + f.down.c));
  if (f.kind == kGaussian) {
    const Int q = f.down.c;
    Int num = 1, den = 1;
    for (int64_t i = 0; i < k; ++i) {
      num *= boost::multiprecision::pow(q, static_cast<unsigned>(n - i)) - 1;
      den *= boost::multiprecision::pow(q, static_cast<unsigned>(i + 1)) - 1;
    }
    return num / den;
  }
  Int v = BigBinomial(f.top.At(n, k), f.bottom.At(n, k)) * f.up.At(n, k);
  if (f.factor.kind != 0) v *= BigBinomial(f.factor.top.At(n, k), f.factor.bottom.At(n, k));
  const int64_t d = f.down.At(n, k);
  if (v % d != 0) return std::nullopt;
  return Int(v / d);
}

struct Fit {
  Form form;
  double bits = 0;
  std::vector<Rat> answer;
  bool tooLong = false;
};

// The form checked on every term and continued by count terms.
std::optional<Fit> Check(const Form& form, const std::vector<Int>& a, int64_t count) {
  const auto n = static_cast<int64_t>(a.size());
  if (n - form.Params() < kLeastSpare) return std::nullopt;
  for (int64_t i = 0; i < n; ++i) {
    const auto [r, k] = CellOf(i, form.shape);
    const std::optional<Int> v = Value(form, r, k);
    if (!v || *v != a[i]) return std::nullopt;
  }
  Fit fit;
  fit.form = form;
  fit.bits = kFamilyBits + kTransformBits + form.Bits();
  std::size_t digits = 0;
  for (int64_t i = n; i < n + count; ++i) {
    const auto [r, k] = CellOf(i, form.shape);
    const std::optional<Int> v = Value(form, r, k);
    if (!v) return std::nullopt;
    digits += DigitCount(*v) + 2;
    if (digits > kMaxAnswerDigits) {
      fit.tooLong = true;
      break;
    }
    fit.answer.emplace_back(*v);
  }
  return fit;
}

// The second factors: none, C(n, k), and C(α·n + β·k + γ, f) for f = 1, 2 and γ >= f.
std::vector<Factor> Factors() {
  std::vector<Factor> out = {{0, {}, {}}, {1, {1, 0, 0}, {0, 1, 0}}};
  for (const Linear& top : {Linear{0, 1, 0}, Linear{1, -1, 0}, Linear{1, 0, 0}, Linear{1, 1, 0}}) {
    for (int f = 1; f <= 2; ++f) {
      for (int c = f; c <= 3; ++c) out.push_back({2, {top.a, top.b, c}, {0, 0, f}});
    }
  }
  return out;
}

// The binomial forms: for each shape, second factor and ratio up/down (none with a factor of
// the last kind or in the rows of ⌊n/2⌋ + 1 or 2n + 1 cells), the terms divided by them must
// be a binomial of the table.
void BinomialFits(const std::vector<Int>& a, const std::vector<int64_t>& t, int64_t count,
                  Watch& watch, std::vector<Fit>& fits) {
  const std::vector<std::pair<Linear, Linear>> shapes = BinomialShapes();
  const std::vector<Linear> forms = PositiveForms();
  std::vector<int64_t> key(kKeyCells);
  for (int shape = 0; shape < kShapes; ++shape) {
    const Lookup& lookup = Lookups()[shape];
    const bool plain = shape >= kHalfShape;
    for (const Factor& factor : Factors()) {
      for (const Linear& up : forms) {
        if (watch.Tick()) return;
        for (const Linear& down : forms) {
          if (up == down && !up.One()) continue;
          if ((factor.kind == 2 || plain) && !(up.One() && down.One())) continue;
          if (plain && factor.kind != 0) continue;
          bool whole = true;
          for (int i = 0; i < kKeyCells && whole; ++i) {
            const auto [n, k] = CellOf(i, shape);
            const int64_t num = t[i] * down.At(n, k);
            const int64_t den =
                up.At(n, k) *
                (factor.kind == 0 ? 1 : SmallBinomial(factor.top.At(n, k), factor.bottom.At(n, k)));
            whole = num % den == 0;
            key[i] = num / den;
          }
          if (!whole) continue;
          const auto it = lookup.find(key);
          if (it == lookup.end()) continue;
          for (int j : it->second) {
            Form form;
            form.shape = shape;
            form.top = shapes[j].first;
            form.bottom = shapes[j].second;
            form.factor = factor;
            form.up = up;
            form.down = down;
            std::optional<Fit> fit = Check(form, a, count);
            if (fit) fits.push_back(std::move(*fit));
          }
        }
      }
    }
  }
}

// The Gaussian binomials for q from 2 to 5 and the floors ⌊(n + c)/(k + d)⌋.
void NamedFits(const std::vector<Int>& a, int64_t count, std::vector<Fit>& fits) {
  for (int shape = 0; shape < 2; ++shape) {
    for (int q = 2; q <= 5; ++q) {
      Form form;
      form.kind = kGaussian;
      form.shape = shape;
      form.down.c = q;
      std::optional<Fit> fit = Check(form, a, count);
      if (fit) fits.push_back(std::move(*fit));
    }
    for (int c = 0; c <= 2; ++c) {
      for (int d = 1; d <= 2; ++d) {
        Form form;
        form.kind = kFloor;
        form.shape = shape;
        form.up.c = c;
        form.down.c = d;
        std::optional<Fit> fit = Check(form, a, count);
        if (fit) fits.push_back(std::move(*fit));
      }
    }
  }
}

// "2n − k + 1".
std::string LinearText(const Linear& l) {
  std::vector<Term> terms;
  const std::pair<int, const char*> parts[] = {{l.a, "n"}, {l.b, "k"}, {l.c, ""}};
  for (const auto& [c, var] : parts) {
    if (c == 0) continue;
    Term term;
    term.negative = c < 0;
    const int size = c < 0 ? -c : c;
    term.text = *var == '\0' ? std::to_string(size) : (size == 1 ? "" : std::to_string(size)) + var;
    terms.push_back(term);
  }
  // A positive term first: "2k − n" rather than "−n + 2k".
  const auto positive =
      std::find_if(terms.begin(), terms.end(), [](const Term& t) { return !t.negative; });
  if (positive != terms.end()) std::rotate(terms.begin(), positive, positive + 1);
  return JoinTerms(terms, true);
}

std::string Factor(const Linear& l) {
  const std::string text = LinearText(l);
  return l.NonZero() > 1 || l.c == 0 ? "(" + text + ")" : text;
}

// "T(n, k) = C(n, k)·C(n + k + 2, k)/(k + 1)".
std::string FormText(const Form& f) {
  std::string cell;
  if (f.kind == kGaussian) {
    cell = "[n, k]_" + std::to_string(f.down.c);
  } else if (f.kind == kFloor) {
    const std::string top = f.up.c == 0 ? "n" : "(n + " + std::to_string(f.up.c) + ")";
    cell = "\xE2\x8C\x8A" + top + "/(k + " + std::to_string(f.down.c) + ")\xE2\x8C\x8B";
  } else {
    if (!f.up.One()) cell = Factor(f.up) + kDot;
    if (f.factor.kind != 0) {
      cell += "C(" + LinearText(f.factor.top) + ", " + LinearText(f.factor.bottom) + ")" + kDot;
    }
    cell += "C(" + LinearText(f.top) + ", " + LinearText(f.bottom) + ")";
    if (!f.down.One()) cell += "/" + Factor(f.down);
  }
  const std::string upTo[] = {"n", "n", "\xE2\x8C\x8An/2\xE2\x8C\x8B", "2n"};
  return "T(n, k) = " + cell + ", 0 \xE2\x89\xA4 k \xE2\x89\xA4 " + upTo[f.shape] +
         (f.shape == kFirstRowShape ? ", rows from n = 1" : "");
}

std::string KindWords(const Form& f) {
  if (f.kind == kGaussian) return "Gaussian binomial coefficients";
  if (f.kind == kFloor) return "quotients rounded down";
  return "a binomial coefficient with linear arguments";
}

}  // namespace

std::optional<Found> FitTriangleForm(const std::vector<Int>& a, int64_t count, Watch& watch) {
  const auto n = static_cast<int64_t>(a.size());
  if (n < kKeyCells || watch.Passed()) return std::nullopt;
  std::vector<int64_t> t;
  for (const Int& x : a) {
    if (x < 0 || x > kMaxTerm) return std::nullopt;
    t.push_back(x.convert_to<int64_t>());
  }
  std::vector<int64_t> values = t;
  std::sort(values.begin(), values.end());
  if (std::unique(values.begin(), values.end()) - values.begin() < kLeastValues) {
    return std::nullopt;
  }
  std::vector<Fit> fits;
  BinomialFits(a, t, count, watch, fits);
  if (watch.Stopped()) return std::nullopt;
  NamedFits(a, count, fits);
  if (fits.empty()) return std::nullopt;
  const Fit& best = *std::min_element(fits.begin(), fits.end(),
                                      [](const Fit& x, const Fit& y) { return x.bits < y.bits; });
  // A fit nearly as cheap that continues the terms otherwise leaves the rule open.
  for (const Fit& other : fits) {
    if (other.answer != best.answer && other.bits < best.bits + kRivalBits) return std::nullopt;
  }
  const Form& f = best.form;
  Found found;
  found.params = f.Params();
  found.bits = best.bits;
  found.rule = FormText(f);
  found.words = "A triangle read by rows, row n holding T(n, 0) on: " + found.rule + ", " +
                KindWords(f) + ".";
  found.answer = best.answer;
  found.tooLong = best.tooLong;
  found.tree.family = static_cast<int>(Family::kTriangleForm);
  found.tree.name = FamilyName(Family::kTriangleForm);
  const char* layouts[] = {"rows from n = 0 of n + 1 cells", "rows from n = 1 of n + 1 cells",
                           "rows from n = 0 of \xE2\x8C\x8An/2\xE2\x8C\x8B + 1 cells",
                           "rows from n = 0 of 2n + 1 cells"};
  found.tree.params = {{"formula", found.rule}, {"layout", layouts[f.shape]}};
  found.tree.words = found.words;
  found.tree.cost = found.bits;
  found.tree.spare = static_cast<int>(n) - found.params;
  return found;
}

}  // namespace formula
