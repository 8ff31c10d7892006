#include "frm_orvine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace orvine {

using runtime::Chr;
using runtime::InStr;
using runtime::Left;
using runtime::MidFrom;
using runtime::Right;
using runtime::To16;
using runtime::ToByte;

namespace {

// Group kinds, which are also the kinds of the columns they line up into.
enum GroupKind : uint8_t {
  kNumberGroup = 0,  // characters with codes below kFirstLetterCode
  kLetterGroup = 1,  // every other character
};
constexpr int kFirstLetterCode = 58;  // the first code after the digit '9' (57)
// The codes a periodic step or the right diagonal may reach: the digits in a number column,
// the capital letters in a letter column.
constexpr int kDigitZero = 48;
constexpr int kDigitNine = 57;
constexpr int kCapitalA = 65;
constexpr int kCapitalZ = 90;

// X begins with Y; an empty Y counts as found in a non-empty X.
bool BeginsWith(const std::string& x, const std::string& y) {
  return !x.empty() && x.compare(0, y.size(), y) == 0;
}

// Y without its first n characters.
std::string Shifted(const std::string& y, long n) { return MidFrom(y, n + 1); }

// A step as it is written in a rule: "+2", "-1", "0".
std::string Step(long step) { return (step > 0 ? "+" : "") + std::to_string(step); }

}  // namespace

frmOrvine::frmOrvine(std::string appFolder, runtime::FileStore& files)
    : appFolder(std::move(appFolder)), files(files) {}

void frmOrvine::Form_Load() { alku(); }

void frmOrvine::alku() {
  {
    runtime::SequentialInput input(
        files.ReadAll(appFolder + runtime::kPathSeparator + "Orvine.luk"));
    termCount = input.InputInteger();
    wantedCount = input.InputInteger();
    const int16_t last = To16(termCount - 1);
    for (termIndex = 0; termIndex <= last; termIndex = To16(termIndex + 1)) {
      termText = input.InputText();
      ryhm();
    }
  }  // the task file is closed here
  ratko();
}

void frmOrvine::ryhm() {
  groupIndex = 0;
  int start = 1;  // where the group being built starts, 1-based
  const int16_t length = To16(static_cast<long long>(termText.size()));
  for (int i = 1; i <= length; ++i) {
    const int code = static_cast<unsigned char>(termText[i - 1]);
    const uint8_t kind = code < kFirstLetterCode ? kNumberGroup : kLetterGroup;
    if (i == 1) {
      groupKind(termIndex, 0) = kind;
    } else {
      if (groupKind(termIndex, groupIndex) != kind) {
        groupText(termIndex, groupIndex) = termText.substr(start - 1, i - start);
        groupLength(termIndex, groupIndex) = To16(i - start);
        start = i;
        groupIndex = To16(groupIndex + 1);
      }
      groupKind(termIndex, groupIndex) = kind;
    }
  }
  groupText(termIndex, groupIndex) = MidFrom(termText, start);
  groupLength(termIndex, groupIndex) = To16(length + 1 - start);
  lastGroup(termIndex) = ToByte(groupIndex);
}

void frmOrvine::ratko() {
  const int N = termCount;
  const int M = wantedCount;

  FindLongestTerm();
  AlignGroups();
  for (int g = 0; g <= maxLastGroup; ++g) columnKind(g) = groupKind(longestTerm, g);

  const int bound = maxLastGroup;
  for (groupIndex = 0; groupIndex <= bound; groupIndex = To16(groupIndex + 1)) {
    if (deadline != nullptr && deadline->Passed()) {
      stopped = true;
      columnsSolved = groupIndex;
      runtime::EndRun();
    }
    // Repeating column. A period found moves on to the next column, whose search goes on with
    // the next period rather than starting over.
    for (int t = 2; t <= N - 1; ++t) {
      // At t = N-1 the period holds whatever term N holds, so term N is not read: with ten
      // given terms there is no such term.
      if (G(t) == G(0) && (t == N - 1 || G(t + 1) == G(1))) {
        for (int w = N; w <= N + M - 1; ++w) {
          groupText(w, groupIndex) = groupText(w - t, groupIndex);
        }
        Note(ColumnFamily::kPeriod, {{"period", std::to_string(t)}});
        if (groupIndex == maxLastGroup) WriteAnswer();
        groupIndex = To16(groupIndex + 1);
      }
    }
    SolveColumn();
  }
  WriteAnswer();
}

// The longest term: the first with the most groups.
void frmOrvine::FindLongestTerm() {
  maxLastGroup = lastGroup(0);
  for (int t = 1; t <= termCount - 1; ++t) {
    if (lastGroup(t) > maxLastGroup) {
      maxLastGroup = lastGroup(t);
      longestTerm = To16(t);
    }
  }
}

// An empty group where a term starts with the other kind than the longest term, and empty
// groups at the end until every term has as many groups.
void frmOrvine::AlignGroups() {
  for (int t = 0; t <= termCount - 1; ++t) {
    while (lastGroup(t) < maxLastGroup) {
      const int limit = lastGroup(t);
      for (int g = 0; g <= limit; ++g) {
        if (groupKind(t, g) != groupKind(longestTerm, g)) {
          for (int k = lastGroup(t); k >= g; --k) {
            groupText(t, k + 1) = groupText(t, k);
            groupLength(t, k + 1) = groupLength(t, k);
            groupKind(t, k + 1) = groupKind(t, k);
          }
          groupText(t, g) = "";
          groupLength(t, g) = 0;
          groupKind(t, g) = groupKind(longestTerm, g);
          lastGroup(t) = ToByte(lastGroup(t) + 1);
        }
      }
      if (lastGroup(t) < maxLastGroup) {
        const int at = lastGroup(t) + 1;
        groupText(t, at) = "";
        groupLength(t, at) = 0;
        groupKind(t, at) = groupKind(longestTerm, at);
        lastGroup(t) = ToByte(at);
      }
    }
  }
}

// ---- Helpers ----------------------------------------------------------------------------------

std::string& frmOrvine::G(int t) { return groupText(t, groupIndex); }

int16_t frmOrvine::L(int t) { return groupLength(t, groupIndex); }

bool frmOrvine::V(int t, double& value) { return runtime::TryTextToNumber(G(t), value); }

bool frmOrvine::InRange(long code) {
  return columnKind(groupIndex) == kLetterGroup ? (code >= kCapitalA && code <= kCapitalZ)
                                                : (code >= kDigitZero && code <= kDigitNine);
}

// A computed code is written into an answer only when it is a character other than NUL; a rule
// that computes any other code does not fit.
bool frmOrvine::Writable(long code) { return code >= 1 && code <= 255; }

bool frmOrvine::FirstCode(int t, int& code) {
  if (t < 0 || G(t).empty()) return false;
  code = static_cast<unsigned char>(G(t).front());
  return true;
}

bool frmOrvine::LastCode(int t, int& code) {
  if (t < 0 || G(t).empty()) return false;
  code = static_cast<unsigned char>(G(t).back());
  return true;
}

// Code of the k-th character of G(t), k counted from the end when negative.
bool frmOrvine::CodeAt(int t, int k, int& code) {
  if (t < 0) return false;
  const std::string& x = G(t);
  const long at = k > 0 ? k : static_cast<long>(x.size()) + 1 + k;
  if (at < 1 || at > static_cast<long>(x.size())) return false;
  code = static_cast<unsigned char>(x[at - 1]);
  return true;
}

frmOrvine::WantedGroups frmOrvine::SaveWanted() {
  WantedGroups saved;
  for (int t = termCount; t <= termCount + wantedCount - 1; ++t) {
    if (t < 0 || t > 9) continue;  // out of the tables; the rules themselves stop the run
    saved.texts.push_back(G(t));
    saved.lengths.push_back(L(t));
  }
  return saved;
}

void frmOrvine::RestoreWanted(const WantedGroups& saved) {
  std::size_t i = 0;
  for (int t = termCount; t <= termCount + wantedCount - 1; ++t) {
    if (t < 0 || t > 9) continue;
    G(t) = saved.texts[i];
    groupLength(t, groupIndex) = saved.lengths[i];
    ++i;
  }
}

void frmOrvine::Note(ColumnFamily family, ColumnParams params, bool fallback) {
  ColumnRule& column = columnRules.at(static_cast<std::size_t>(groupIndex));
  column.node = ColumnNode(family, std::move(params));
  column.fallback = fallback;
}

std::vector<frmOrvine::ColumnRule> frmOrvine::ColumnRules() const {
  std::vector<ColumnRule> rules(columnRules.begin(), columnRules.begin() + maxLastGroup + 1);
  for (int g = 0; g <= maxLastGroup; ++g) {
    std::vector<std::string> given;
    for (int t = 0; t <= termCount - 1; ++t) given.push_back(groupText(t, g));
    ColumnRule& rule = rules[static_cast<std::size_t>(g)];
    CheckColumn(rule.node, g, given, rule.fallback);
  }
  return rules;
}

// ---- The column cascade -----------------------------------------------------------------------

// Every rule works on the current column (groupIndex). A rule that gives up part-way leaves the
// wanted groups as they were before it started; a column that no rule fits leaves them empty.
void frmOrvine::SolveColumn() {
  const int N = termCount;
  const WantedGroups before = SaveWanted();
  Note(ColumnFamily::kNone, {}, true);

  // Both first groups non-empty (tested without a product, which could overflow 16 bits).
  if (columnKind(groupIndex) == kNumberGroup && L(0) != 0 && L(1) != 0) {
    if (NumberRules()) return;
    RestoreWanted(before);
  }

  ColumnWork w;
  bool lengthsDiffer = false;
  for (int t = 0; t <= N - 1; ++t) {
    if (t >= 1 && L(t) != L(t - 1)) lengthsDiffer = true;
    for (int p = 1; p <= L(t); ++p) w.code(p, t) = static_cast<unsigned char>(G(t)[p - 1]);
  }
  if (!lengthsDiffer) {
    EqualLengthRules(w);
  } else if (!LengthRules(w)) {
    RestoreWanted(before);
  }
}

// ---- Number columns ---------------------------------------------------------------------------

// A group that does not read as a number (an empty group, "-") or a zero divisor makes the rule
// that meets it not fit; the next rule is tried. A rule that gives up part-way may leave texts
// that the next rule writes over.
bool frmOrvine::NumberRules() {
  NumberSteps n;
  const bool known = FirstDifferences(n);
  if (known && n.secondDiff == 0 && ConstantDifference(n)) return true;
  if (known && ConstantSecondDifference(n)) return true;
  if (ConstantRatio()) return true;
  return RecurringDifference(n);
}

// The differences of the first three terms and their change. The second-difference rule builds
// on them, so it does not fit either when they cannot be computed (as with two given terms).
bool frmOrvine::FirstDifferences(NumberSteps& n) {
  double v0 = 0;
  double v1 = 0;
  double v2 = 0;
  bool known = V(0, v0) && V(1, v1);
  if (known) n.diff(0) = runtime::Round16(v1 - v0);
  known = known && V(2, v2);
  if (known) {
    n.diff(1) = runtime::Round16(v2 - v1);
    n.secondDiff = To16(n.diff(1) - n.diff(0));
  }
  return known;
}

bool frmOrvine::ConstantDifference(const NumberSteps& n) {
  bool fits = true;
  for (int t = termCount; t <= termCount + wantedCount - 1 && fits; ++t) {
    double previous = 0;
    fits = V(t - 1, previous);
    if (fits) G(t) = runtime::NumberToText(previous + n.diff(0));
  }
  if (fits) Note(ColumnFamily::kDifference, {{"step", Step(n.diff(0))}});
  return fits;
}

// Gives up on a fraction or a negative continuation.
bool frmOrvine::ConstantSecondDifference(NumberSteps& n) {
  const int N = termCount;
  bool fits = true;
  for (int t = 2; t <= N - 2 && fits; ++t) {
    double a = 0;
    double b = 0;
    fits = V(t, a) && V(t + 1, b);
    if (fits) {
      n.diff(t) = runtime::Round16(b - a);
      fits = To16(n.diff(t) - n.diff(t - 1)) == n.secondDiff;
    }
  }
  for (int t = N; t <= N + wantedCount - 1 && fits; ++t) {
    n.diff(t - 1) = To16(n.diff(t - 2) + n.secondDiff);
    double previous = 0;
    fits = V(t - 1, previous);
    if (fits) {
      G(t) = runtime::NumberToText(previous + n.diff(t - 1));
      fits = G(t).find_first_of(",-") == std::string::npos;
    }
  }
  if (fits) {
    Note(ColumnFamily::kSecondDifference, {{"step", Step(n.secondDiff)}});
  }
  return fits;
}

// Gives up on a fraction.
bool frmOrvine::ConstantRatio() {
  double v0 = 0;
  double v1 = 0;
  bool fits = V(0, v0) && V(1, v1) && v0 != 0.0;
  double ratio = 0.0;
  if (fits) ratio = v1 / v0;
  for (int t = 2; t <= termCount - 1 && fits; ++t) {
    double a = 0;
    double b = 0;
    fits = V(t - 1, a) && V(t, b) && a != 0.0 && b / a == ratio;
  }
  for (int t = termCount; t <= termCount + wantedCount - 1 && fits; ++t) {
    double previous = 0;
    fits = V(t - 1, previous);
    if (fits) {
      G(t) = runtime::NumberToText(previous * ratio);
      fits = G(t).find(',') == std::string::npos;
    }
  }
  if (fits) {
    const std::string text = std::isfinite(ratio) ? runtime::NumberToText(ratio) : "?";
    Note(ColumnFamily::kRatio, {{"ratio", text}});
  }
  return fits;
}

bool frmOrvine::RecurringDifference(NumberSteps& n) {
  const int N = termCount;
  bool fits = true;
  for (int j = 0; j <= N - 2 && fits; ++j) {
    double a = 0;
    double b = 0;
    fits = V(j, a) && V(j + 1, b);
    if (fits) n.diff(j) = runtime::Round16(b - a);
  }
  int period = 0;
  for (int p = 1; p <= N - 2 && fits; ++p) {
    if (n.diff(p) == n.diff(0)) {
      period = p;
      break;
    }
  }
  fits = fits && period > 0;
  ColumnParams steps;
  for (int j = 0; j < period && fits; ++j) steps.emplace_back("step", Step(n.diff(j)));
  for (int t = N; t <= N + wantedCount - 1 && fits; ++t) {
    n.diff(t - 1) = n.diff(t - 1 - period);
    double previous = 0;
    fits = V(t - 1, previous);
    if (fits) G(t) = runtime::NumberToText(previous + n.diff(t - 1));
  }
  if (fits) Note(ColumnFamily::kRecurringDifferences, steps);
  return fits;
}

// ---- Equal-length columns ---------------------------------------------------------------------

// Each position follows its own steps; at a position whose steps have no rule the whole-group
// rules are tried, and when they do not fit either, that position keeps its last character.
void frmOrvine::EqualLengthRules(ColumnWork& w) {
  const int N = termCount;
  const int M = wantedCount;
  const int length = L(0);
  // Each position's own codes for the wanted terms, kept apart from codeTable, which a group
  // rule tried at a later position may write over before it gives up.
  std::array<std::array<int16_t, 10>, 21> own{};
  ColumnParams positions;
  bool kept = false;

  for (int p = 1; p <= length; ++p) {
    std::string steps;
    if (!PositionSteps(w, p, steps)) {
      if (GroupRules(w, length)) return;
      // No rule fits this position: the wanted terms keep the last given term's character.
      for (int t = N; t <= N + M - 1; ++t) w.code(p, t) = w.code(p, t - 1);
      steps = "keep";
      kept = true;
    }
    positions.emplace_back("position", steps);
    for (int t = N; t <= N + M - 1; ++t) own[p][t] = w.code(p, t);
  }

  for (int t = N; t <= N + M - 1; ++t) {
    std::string text;
    for (int p = 1; p <= length; ++p) {
      w.code(p, t) = own[p][t];
      text += Chr(own[p][t]);
    }
    G(t) = text;
  }
  if (length == 0) {
    Note(ColumnFamily::kEmpty, {});
  } else {
    Note(ColumnFamily::kPositionSteps, positions, kept);
  }
}

// Position p's code steps: one constant step (no range check, only a character the answer can
// hold), or a pattern of steps that recurs (every code in range). Writes the wanted codes of
// the position and returns its steps as text; false when neither fits.
bool frmOrvine::PositionSteps(ColumnWork& w, int p, std::string& steps) {
  const int N = termCount;
  const int M = wantedCount;
  for (int t = 1; t <= N - 1; ++t) w.step(p, t) = To16(w.code(p, t) - w.code(p, t - 1));
  int s = 0;
  for (int t = 2; t <= N - 1; ++t) {
    if (w.step(p, t) != w.step(p, t - 1)) {
      s = t;
      break;
    }
  }
  bool solved = true;
  if (s == 0) {
    // Constant step. A code that is no character makes the position unsolved.
    for (int t = N; t <= N + M - 1 && solved; ++t) {
      w.step(p, t) = N >= 2 ? w.step(p, t - 1) : int16_t{0};  // one given term: no step
      w.code(p, t) = To16(w.code(p, t - 1) + w.step(p, t));
      solved = Writable(w.code(p, t));
    }
    if (solved) steps = Step(N >= 2 ? w.step(p, N - 1) : 0);
  } else {
    for (int t = s + 1; t <= N - 1 && solved; ++t) {
      solved = w.step(p, t) == w.step(p, t - s);
    }
    if (solved) {
      steps = "(";
      for (int t = 1; t <= s; ++t) steps += (t > 1 ? "," : "") + Step(w.step(p, t));
      steps += ")";
    }
    for (int t = N; t <= N + M - 1 && solved; ++t) {
      w.step(p, t) = w.step(p, t - s);
      w.code(p, t) = To16(w.code(p, t - 1) + w.step(p, t));
      solved = InRange(w.code(p, t));
    }
  }
  return solved;
}

// The whole-group rules of an equal-length column: shifts by one, then by two characters (new
// characters entering at the front, then at the back), then the two diagonals. Only the first
// test of each shift decides whether the next rule is tried.
bool frmOrvine::GroupRules(ColumnWork& w, int length) {
  const std::string g0 = G(0);
  const std::string g1 = G(1);
  const std::string g2 = G(2);
  const WantedGroups before = SaveWanted();
  struct Shift {
    int by;
    Side enters;
  };
  static constexpr Shift kShifts[] = {
      {1, Side::Front}, {1, Side::Back}, {2, Side::Front}, {2, Side::Back}};
  // Each term is the one before it moved by `by`: the older begins with the newer less its new
  // characters at the front, or the newer begins with the older less its lost ones.
  auto shifted = [](const Shift& shift, const std::string& older, const std::string& newer) {
    return shift.enters == Side::Front ? BeginsWith(older, Shifted(newer, shift.by))
                                       : BeginsWith(newer, Shifted(older, shift.by));
  };
  for (const Shift& shift : kShifts) {
    if (shift.by == 2 && length <= 4) continue;
    if (!shifted(shift, g0, g1)) continue;
    if (!shifted(shift, g1, g2)) return false;
    if (ShiftRule(shift.by, shift.enters, length)) return true;
    RestoreWanted(before);
    return false;
  }
  if (DiagonalRight(w, length)) return true;
  RestoreWanted(before);
  if (DiagonalLeft(w, length)) return true;
  RestoreWanted(before);
  return false;
}

// The group moves by `by` characters; the new characters entering at side `enters` each step
// on from the character at their place in the term before, by the step between the last two
// given terms there. A code that is no character, or a missing character, makes it give up.
bool frmOrvine::ShiftRule(int by, Side enters, int length) {
  const int N = termCount;
  // Character i (1..by) of the new ones, counted from the side where they enter.
  auto place = [&](int i) { return enters == Side::Front ? i : -i; };
  std::array<int, 2> step{};
  for (int i = 1; i <= by; ++i) {
    int a = 0;
    int b = 0;
    if (!CodeAt(N - 1, place(i), a) || !CodeAt(N - 2, place(i), b)) return false;
    step[i - 1] = a - b;
  }
  for (int t = N; t <= N + wantedCount - 1; ++t) {
    std::array<int, 2> code{};
    for (int i = 1; i <= by; ++i) {
      if (!CodeAt(t - 1, place(i), code[i - 1])) return false;
    }
    for (int i = 1; i <= by; ++i) {
      if (!Writable(code[i - 1] + step[i - 1])) return false;
    }
    std::string entering;
    for (int i = 1; i <= by; ++i) {
      const std::string c = Chr(code[i - 1] + step[i - 1]);
      if (enters == Side::Front) {
        entering += c;
      } else {
        entering.insert(0, c);
      }
    }
    G(t) = enters == Side::Front ? entering + Left(G(t - 1), length - by)
                                 : Shifted(G(t - 1), by) + entering;
  }
  ColumnParams params = {{"side", enters == Side::Front ? "right" : "left"},
                         {"by", std::to_string(by)}};
  for (int i = 1; i <= by; ++i) params.emplace_back("step", Step(step[i - 1]));
  Note(ColumnFamily::kShift, params);
  return true;
}

// Position 1 follows its own steps; every other position the step along the diagonal from the
// position before it in the term before.
bool frmOrvine::DiagonalRight(ColumnWork& w, int length) {
  const int N = termCount;
  const int M = wantedCount;
  if (N < 2) return false;  // no step to follow
  // Position 1's own steps, as they are, even when a rule tried at an earlier position has
  // written over that row of diffTable.
  for (int t = 1; t <= N - 1; ++t) w.step(1, t) = To16(w.code(1, t) - w.code(1, t - 1));
  for (int t = 1; t <= N - 1; ++t) {
    for (int q = 2; q <= length; ++q) {
      w.step(q, t) = To16(w.code(q, t) - w.code(q - 1, t - 1));
      if (t > 2 && w.step(q, t) != w.step(q - 1, t - 1)) return false;
    }
  }
  for (int t = N; t <= N + M - 1; ++t) {
    w.step(1, t) = w.step(1, t - 1);
    w.code(1, t) = To16(w.code(1, t - 1) + w.step(1, t));
    if (!InRange(w.code(1, t))) return false;
    for (int q = 2; q <= length; ++q) {
      w.step(q, t) = w.step(q - 1, t - 1);
      w.code(q, t) = To16(w.code(q - 1, t - 1) + w.step(q, t));
      if (!InRange(w.code(q, t))) return false;
    }
    std::string text;
    for (int q = 1; q <= length; ++q) text += Chr(w.code(q, t));
    G(t) = text;
  }
  Note(ColumnFamily::kDiagonalRight, {});
  return true;
}

// The mirror of DiagonalRight: the last position follows its own steps.
bool frmOrvine::DiagonalLeft(ColumnWork& w, int length) {
  const int N = termCount;
  const int M = wantedCount;
  if (N < 2) return false;
  Table1<int16_t, 0, 9> ownStep;  // the last position's own steps, by term
  for (int t = 1; t <= N - 1; ++t) {
    ownStep(t) = To16(w.code(length, t) - w.code(length, t - 1));
  }
  auto stepOf = [&](int q, int t) { return q == length ? ownStep(t) : w.step(q, t); };
  for (int t = 1; t <= N - 1; ++t) {
    for (int q = 1; q <= length - 1; ++q) {
      w.step(q, t) = To16(w.code(q, t) - w.code(q + 1, t - 1));
      if (t > 2 && w.step(q, t) != stepOf(q + 1, t - 1)) return false;
    }
  }
  for (int t = N; t <= N + M - 1; ++t) {
    for (int q = 1; q <= length - 1; ++q) {
      w.step(q, t) = stepOf(q + 1, t - 1);
      w.code(q, t) = To16(w.code(q + 1, t - 1) + w.step(q, t));
    }
    ownStep(t) = ownStep(t - 1);
    w.code(length, t) = To16(w.code(length, t - 1) + ownStep(t));
    std::string text;
    for (int q = 1; q <= length; ++q) {
      if (!Writable(w.code(q, t))) return false;
      text += Chr(w.code(q, t));
    }
    G(t) = text;
  }
  Note(ColumnFamily::kDiagonalLeft, {});
  return true;
}

// ---- Growing and shrinking groups --------------------------------------------------------------

bool frmOrvine::LengthRules(ColumnWork& w) {
  const int N = termCount;
  // Ten given terms leave no room for a wanted term, and their nine length differences do not
  // fit the table: there is nothing to continue.
  if (N > 9) return false;
  for (int t = 1; t <= N - 1; ++t) w.lengthDiff(t) = To16(L(t) - L(t - 1));
  for (int t = 2; t <= N - 1; ++t) {
    if (w.lengthDiff(t) != w.lengthDiff(1)) return false;
  }
  w.lengthStep = w.lengthDiff(1);
  return w.lengthStep > 0 ? GrowingRules(w) : ShrinkingRules(w);
}

// The last resorts, from the palindrome rule or from the length-period rule on. Each leaves the
// wanted groups as they were when it does not fit.
bool frmOrvine::LastResorts(ColumnWork& w, bool fromPalindrome) {
  const WantedGroups before = SaveWanted();
  if (fromPalindrome) {
    if (PalindromeRule(w)) return true;
    RestoreWanted(before);
  }
  if (LengthPeriodRule(w)) return true;
  RestoreWanted(before);
  if (SegmentRule(w, segmentGaps)) return true;
  RestoreWanted(before);
  return false;
}

// Groups that grow by w.lengthStep characters a term: the first shape that the first three
// terms show decides which rule is tried; a rule that does not fit goes on to the last resorts.
bool frmOrvine::GrowingRules(ColumnWork& w) {
  const int s = w.lengthStep;
  const std::string g0 = G(0);
  const std::string g1 = G(1);
  const std::string g2 = G(2);
  const long k0 = InStr(g1, g0);
  const long k1 = InStr(g2, g1);
  if (k1 == k0 && k0 == 1) return GrowAtOneEnd(w, Side::Back);

  // Halves: the halves of G(1) are found in the halves of G(2).
  const int L1 = L(1);
  const int L2 = L(2);
  const std::string firstHalf1 = Left(g1, L1 / 2);
  const std::string secondHalf1 = MidFrom(g1, L1 / 2 + 1);
  const std::string firstHalf2 = Left(g2, L2 / 2);
  const std::string secondHalf2 = MidFrom(g2, L2 / 2 + 1);
  if (InStr(secondHalf2, secondHalf1) > 0 && InStr(firstHalf2, firstHalf1) > 0 && L2 % 2 == 0 &&
      s % 2 == 0) {
    return DoubledHalves(w, firstHalf2 == secondHalf2);
  }

  if (k1 == k0 && k0 == s + 1) return GrowAtOneEnd(w, Side::Front);
  if (k1 == k0 && k0 == s / 2 + 1) return GrowAtBothEnds(w);
  return GrowEveryPosition(w);
}

// Each term is the one before it with w.lengthStep characters added at one end: the same ones
// every time, the first group's, or ones that follow the character next to them by the same
// code steps every time.
bool frmOrvine::GrowAtOneEnd(ColumnWork& w, Side end) {
  const int N = termCount;
  const int M = wantedCount;
  const int s = w.lengthStep;
  const WantedGroups before = SaveWanted();
  const bool back = end == Side::Back;
  const std::string& g0 = G(0);
  const std::string added1 = back ? MidFrom(G(1), L(0) + 1) : Left(G(1), s);
  const std::string added2 = back ? MidFrom(G(2), L(1) + 1) : Left(G(2), s);
  const std::string where = back ? "end" : "front";
  auto grown = [&](const std::string& group, const std::string& added) {
    return back ? group + added : added + group;
  };

  if (added1 == added2) {
    const std::string& added = added1;
    for (int t = N; t <= N + M - 1; ++t) G(t) = grown(G(t - 1), added);
    Note(ColumnFamily::kAddSame, {{"end", where}, {"added", added}});
    // Growth at the end may still be replaced by a last resort.
    if (back) LastResorts(w, true);
    return true;
  }
  if (added2 == g0) {
    for (int t = N; t <= N + M - 1; ++t) {
      G(t) = grown(G(t - 1), back ? Right(G(t - 2), s) : Left(G(t - 2), s));
    }
    Note(ColumnFamily::kAddTwoBefore, {{"end", where}, {"by", std::to_string(s)}});
    return true;
  }

  // The added characters follow the character next to them: the last one before them, or the
  // first one after them. With an empty first group there is no such character at the end, and
  // the rule does not fit.
  bool fits = true;
  for (int t = 1; t <= N - 1 && fits; ++t) {
    const int anchor = back ? L(t) - s : s + 1;
    if (anchor < 1) {
      fits = false;
      break;
    }
    for (int q = 1; q <= s && fits; ++q) {
      const int at = back ? anchor + q : q;
      w.step(q, t) = To16(w.code(at, t) - w.code(anchor, t));
      fits = t <= 1 || w.step(q, t) == w.step(q, t - 1);
    }
  }
  for (int t = N; t <= N + M - 1 && fits; ++t) {
    int next = 0;
    fits = back ? LastCode(t - 1, next) : FirstCode(t - 1, next);
    std::string added;
    for (int q = 1; q <= s && fits; ++q) {
      const int code = next + w.step(q, N - 1);
      fits = Writable(code);
      if (fits) added += Chr(code);
    }
    if (fits) G(t) = grown(G(t - 1), added);
  }
  if (fits) {
    ColumnParams params = {{"end", where}};
    for (int q = 1; q <= s; ++q) params.emplace_back("step", Step(w.step(q, N - 1)));
    Note(ColumnFamily::kAddStepping, params);
    return true;
  }
  RestoreWanted(before);
  return LastResorts(w, true);
}

// Each term is a half written twice, and the half grows by one character a term, stepping on
// from its last character.
bool frmOrvine::DoubledHalves(ColumnWork& w, bool halvesEqual) {
  const int N = termCount;
  const WantedGroups before = SaveWanted();
  if (halvesEqual && w.lengthStep == 2) {
    const int a = w.code(2, 1) - w.code(1, 1);
    const int b = w.code(2, 2) - w.code(1, 2);
    if (a == b) {
      const int16_t step = To16(a);
      std::string half = Left(G(N - 1), L(N - 1) / 2);
      bool fits = !half.empty();
      for (int t = N; t <= N + wantedCount - 1 && fits; ++t) {
        const int code = static_cast<unsigned char>(half.back()) + step;
        fits = Writable(code);
        if (fits) {
          half += Chr(code);
          G(t) = half + half;
        }
      }
      if (fits) {
        Note(ColumnFamily::kDoubledHalf, {{"step", Step(step)}});
        return true;
      }
      RestoreWanted(before);
    }
  }
  return LastResorts(w, true);
}

// Each term is the one before it with characters added at both ends (half the length step at
// each), following the first and the last character of the term before by fixed steps.
bool frmOrvine::GrowAtBothEnds(ColumnWork& w) {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  const int s = w.lengthStep;
  const int h = s / 2;
  const WantedGroups before = SaveWanted();
  bool fits = true;
  for (int t = 1; t <= N - 1 && fits; ++t) {
    int first = 0;
    int last = 0;
    fits = FirstCode(t - 1, first) && LastCode(t - 1, last);
    for (int j = 0; j <= h - 1 && fits; ++j) {
      w.step(j + 1, t) = To16(w.code(j + 1, t) - first);
      w.step(L(t) - j, t) = To16(w.code(L(t) - j, t) - last);
      fits = t <= 1 || (w.step(j + 1, t) == w.step(j + 1, t - 1) &&
                        w.step(L(t) - j, t) == w.step(L(t - 1) - j, t - 1));
    }
  }
  for (int t = N; t <= N + M - 1 && fits; ++t) {
    groupLength(t, g) = To16(L(t - 1) + s);
    int first = 0;
    int last = 0;
    fits = FirstCode(t - 1, first) && LastCode(t - 1, last);
    std::string front;
    std::string back;
    for (int j = 0; j <= h - 1 && fits; ++j) {
      const int frontCode = first + w.step(j + 1, N - 1);
      const int backCode = last + w.step(L(N - 1) - j, N - 1);
      fits = Writable(frontCode) && Writable(backCode);
      if (fits) {
        front += Chr(frontCode);
        back.insert(0, Chr(backCode));
      }
    }
    if (fits) {
      front += G(t - 1);
      front += back;
      G(t) = front;
    }
  }
  if (fits) {
    ColumnParams params;
    for (int j = 0; j <= h - 1; ++j) params.emplace_back("front", Step(w.step(j + 1, N - 1)));
    for (int j = 0; j <= h - 1; ++j) {
      params.emplace_back("back", Step(w.step(L(N - 1) - j, N - 1)));
    }
    Note(ColumnFamily::kAddBothEnds, params);
    return true;
  }
  RestoreWanted(before);
  return LastResorts(w, true);
}

// Every position follows its own steps; new positions follow the last character of the term
// before. A last character that is missing (an empty first group), or a step of a position
// q-s below 1 in a wanted term, makes the rule not fit.
bool frmOrvine::GrowEveryPosition(ColumnWork& w) {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  const int s = w.lengthStep;
  const WantedGroups before = SaveWanted();
  bool fits = true;
  for (int t = 1; t <= N - 1 && fits; ++t) {
    for (int q = 1; q <= L(t) && fits; ++q) {
      if (q > L(t - 1)) {
        int last = 0;
        fits = LastCode(t - 1, last);
        if (!fits) break;
        w.step(q, t) = To16(w.code(q, t) - last);
        fits = t <= 1 || w.step(q, t) == w.step(q - s, t - 1);
      } else {
        w.step(q, t) = To16(w.code(q, t) - w.code(q, t - 1));
        if (t > 1) {
          if (q <= L(t - 1) - s) {
            fits = w.step(q, t) == w.step(q, t - 1);
          } else if (q > s) {
            fits = w.step(q, t) == w.step(q - s, t - 1);
          }
        }
      }
    }
  }
  for (int t = N; t <= N + M - 1 && fits; ++t) {
    groupLength(t, g) = To16(L(t - 1) + s);
    std::string text;
    int last = 0;
    fits = LastCode(t - 1, last);
    for (int q = 1; q <= L(t) && fits; ++q) {
      if (q > L(t - 1)) {
        fits = q - s >= 1;
        if (!fits) break;
        w.step(q, t) = w.step(q - s, t - 1);
        w.code(q, t) = To16(last + w.step(q, t));
      } else {
        if (q <= L(t - 1) - s) {
          w.step(q, t) = w.step(q, t - 1);
        } else {
          fits = q - s >= 1;
          if (!fits) break;
          w.step(q, t) = w.step(q - s, t - 1);
        }
        w.code(q, t) = To16(w.code(q, t - 1) + w.step(q, t));
      }
      fits = Writable(w.code(q, t));
      if (fits) text += Chr(w.code(q, t));
    }
    if (fits) G(t) = text;
  }
  if (fits) {
    Note(ColumnFamily::kGrowEveryPosition, {{"by", std::to_string(s)}});
    return true;
  }
  RestoreWanted(before);
  return LastResorts(w, true);
}

// Shrinking groups: cut at the end, cut at the front, or every position on its own. The cuts
// stand unless a last resort replaces them.
bool frmOrvine::ShrinkingRules(ColumnWork& w) {
  const int m = -w.lengthStep;
  const long k0 = InStr(G(0), G(1));
  const WantedGroups before = SaveWanted();
  bool fits = true;
  if (k0 == 1) {
    fits = CutAtEnd(m);
  } else if (k0 == 1 + m) {
    CutAtFront(m);
  } else {
    fits = ShrinkEveryPosition(w, m);
    if (fits) return true;
  }
  if (!fits) RestoreWanted(before);
  return LastResorts(w, false) || fits;
}

// A wanted group that would need fewer than no characters makes the cut not fit.
bool frmOrvine::CutAtEnd(int m) {
  bool fits = true;
  for (int t = termCount; t <= termCount + wantedCount - 1 && fits; ++t) {
    const long keep = static_cast<long>(G(t - 1).size()) - m;
    fits = keep >= 0;
    if (fits) G(t) = Left(G(t - 1), keep);
  }
  if (fits) {
    Note(ColumnFamily::kCutEnd, {{"by", std::to_string(m)}});
  }
  return fits;
}

void frmOrvine::CutAtFront(int m) {
  for (int t = termCount; t <= termCount + wantedCount - 1; ++t) G(t) = MidFrom(G(t - 1), 1 + m);
  Note(ColumnFamily::kCutFront, {{"by", std::to_string(m)}});
}

bool frmOrvine::ShrinkEveryPosition(ColumnWork& w, int m) {
  const int N = termCount;
  const int g = groupIndex;
  bool fits = true;
  for (int t = 1; t <= N - 1 && fits; ++t) {
    for (int q = 1; q <= L(t) && fits; ++q) {
      w.step(q, t) = To16(w.code(q, t) - w.code(q, t - 1));
      fits = t <= 1 || w.step(q, t) == w.step(q, t - 1);
    }
  }
  for (int t = N; t <= N + wantedCount - 1 && fits; ++t) {
    fits = L(t - 1) - m >= 0;
    if (!fits) break;
    groupLength(t, g) = To16(L(t - 1) - m);
    std::string text;
    for (int q = 1; q <= L(t) && fits; ++q) {
      w.step(q, t) = w.step(q, t - 1);
      w.code(q, t) = To16(w.code(q, t - 1) + w.step(q, t));
      fits = Writable(w.code(q, t));
      if (fits) text += Chr(w.code(q, t));
    }
    if (fits) G(t) = text;
  }
  if (fits) {
    Note(ColumnFamily::kShrinkEveryPosition, {{"by", std::to_string(m)}});
  }
  return fits;
}

// ---- Palindromes, length period, segments -------------------------------------------------------

// The palindrome rule follows the first half of each term (the middle included). A step or code
// it would read beyond what the terms before give makes it not fit.
bool frmOrvine::PalindromeRule(ColumnWork& w) {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  const int s = w.lengthStep;
  const int h = s / 2;
  const std::string g0 = G(0);
  if (runtime::Left(g0, 1) != Right(g0, 1)) return false;
  for (int t = 1; t <= N - 1; ++t) {
    const std::string& x = G(t);
    const std::size_t n = x.size();
    for (std::size_t k = 1; k <= n / 2; ++k) {
      if (x[k - 1] != x[n - k]) return false;
    }
  }
  // Leading codes and steps known in each term's row.
  std::array<int, 10> codesKnown{};
  std::array<int, 10> stepsKnown{};
  for (int t = 0; t <= N - 1; ++t) codesKnown[t] = L(t);
  for (int t = 1; t <= N - 1; ++t) {
    for (int k = 1; k <= (L(t) + 1) / 2; ++k) {
      const int from = k <= h ? 1 : k - h;
      if (from > codesKnown[t - 1]) return false;
      w.step(k, t) = To16(w.code(k, t) - w.code(from, t - 1));
      if (t > 1) {
        const int against = k <= s ? k : k - h;
        if (against > stepsKnown[t - 1]) return false;
        if (w.step(k, t) != w.step(against, t - 1)) return false;
      }
    }
    stepsKnown[t] = (L(t) + 1) / 2;
  }
  for (int t = N; t <= N + M - 1; ++t) {
    const int length = L(t - 1) + s;
    groupLength(t, g) = To16(length);
    const int half = (length + 1) / 2;
    std::string text;
    std::string mirror;
    for (int k = 1; k <= half; ++k) {
      const int stepAt = k <= s ? k : k - h;
      const int from = k <= h ? k : k - h;
      if (stepAt > stepsKnown[t - 1] || from > codesKnown[t - 1]) return false;
      w.step(k, t) = w.step(stepAt, t - 1);
      w.code(k, t) = To16(w.code(from, t - 1) + w.step(k, t));
      if (!Writable(w.code(k, t))) return false;
      text += Chr(w.code(k, t));
      mirror.insert(0, Chr(w.code(k, t)));
    }
    codesKnown[t] = half;
    stepsKnown[t] = half;
    G(t) = text + MidFrom(mirror, length % 2 + 1);
  }
  Note(ColumnFamily::kPalindrome, {});
  return true;
}

bool frmOrvine::LengthPeriodRule(ColumnWork& w) {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  int p = 0;
  int16_t firstChange = 0;  // the first length change
  int first = 0;            // the first term whose length changed
  for (int t = 1; t <= N - 1; ++t) {
    if (w.lengthDiff(t) == 0) continue;
    if (firstChange == 0) {
      firstChange = w.lengthDiff(t);
      first = t;
    } else if (w.lengthDiff(t) == firstChange && t - first > 1) {
      p = t - first;
      break;
    }
  }
  if (p == 0) return false;

  // Steps from each term to the term p places after it, for the positions both have. Rows whose
  // later term is not a given one are never used: the wanted terms write them first.
  std::array<int, 10> stepsKnown{};
  for (int t = 0; t <= N - 2 && t + p <= N - 1; ++t) {
    const int both = std::min<int>(L(t), L(t + p));
    for (int q = 1; q <= both; ++q) {
      w.step(q, t) = To16(w.code(q, t + p) - w.code(q, t));
    }
    stepsKnown[t] = both;
  }
  for (int t = N; t <= N + M - 1; ++t) {
    if (t - 2 * p < 0) return false;
    const int length = L(t - p);
    groupLength(t, g) = To16(length);
    std::string text;
    for (int q = 1; q <= length; ++q) {
      // A position beyond the steps known for term t-2p (the groups grow) has no change to
      // repeat: the rule does not fit.
      if (q > stepsKnown[t - 2 * p]) return false;
      w.step(q, t - p) = w.step(q, t - 2 * p);
      w.code(q, t) = To16(w.code(q, t - p) + w.step(q, t - p));
      const int code = w.code(q, t);
      if (code == 0) continue;  // a code of 0 shortens the group
      if (!Writable(code)) return false;
      text += Chr(code);
    }
    stepsKnown[t - p] = length;
    G(t) = text;
  }
  Note(ColumnFamily::kLengthPeriod, {{"period", std::to_string(p)}});
  return true;
}

// The segment rule reads each term as runs of one repeated character: the given terms are
// scanned for where their character changes, then the wanted terms are made from the steps
// found. The scan compares gaps with those an earlier term left, in this column or, for the
// first terms, in a column before it (gaps, which the form keeps from column to column).
bool frmOrvine::SegmentRule(ColumnWork& w, SegmentGaps& gaps) {
  SegmentScan scan;
  for (int t = 0; t <= termCount - 1; ++t) {
    if (!ScanSegments(w, gaps, t, scan)) return false;
  }
  // Lengths change by a constant step here, so with fewer than three given terms (no second
  // difference of their own) the second difference is 0.
  if (termCount < 3) scan.secondDiff = 0;
  for (int t = termCount; t <= termCount + wantedCount - 1; ++t) {
    if (!ContinueSegments(w, gaps, t, scan)) return false;
  }
  Note(ColumnFamily::kSegments, {});
  return true;
}

// Scans given term t; false when its lengths, first code, changes or segments do not follow
// the terms before it.
bool frmOrvine::ScanSegments(ColumnWork& w, SegmentGaps& gaps, int t, SegmentScan& scan) {
  const int N = termCount;
  if (L(t) < 1) return false;  // no first character to follow
  if (t > 2 && To16(w.lengthDiff(t) - w.lengthDiff(t - 1)) != scan.secondDiff) return false;
  if (t > 1) {
    if (To16(w.code(1, t) - w.code(1, t - 1)) != scan.firstCodeStep) return false;
    scan.secondDiff = To16(w.lengthDiff(t) - w.lengthDiff(t - 1));
  }
  if (t > 0) {
    scan.firstCodeStep = To16(w.code(1, t) - w.code(1, t - 1));
    w.lengthDiff(t) = To16(L(t) - L(t - 1));
  }
  int c = 0;
  int k = 2;
  bool growthFound = false;
  for (; k <= L(t); ++k) {
    if (w.code(k, t) == w.code(k - 1, t)) continue;
    ++c;
    if (c > 8) return false;  // more changes than the gap list holds
    w.step(c, t) = To16(w.code(k, t) - w.code(k - 1, t));
    scan.changePos(c, t) = To16(k);
    if (c > 2) {
      if (scan.stepGrowth(t) != To16(w.step(c, t) - w.step(c - 1, t)) ||
          To16(gaps.gapList(c) - gaps.gapList(c - 1)) != gaps.gapGrowth) {
        break;
      }
    }
    if (c > 1) {
      scan.stepGrowth(t) = To16(w.step(c, t) - w.step(c - 1, t));
      gaps.gapList(c) = To16(scan.changePos(c, t) - scan.changePos(c - 1, t));
      growthFound = true;
    }
    if (c == 1) {
      if (t > 1 && To16(scan.changePos(1, t) - scan.changePos(1, t - 1)) != scan.firstPosStep) {
        break;
      }
      if (t > 0) {
        scan.firstPosStep = To16(scan.changePos(1, t) - scan.changePos(1, t - 1));
        scan.firstPosKnown = true;
      }
    }
  }
  const int changes = c;
  ++c;
  if (c > 8) return false;
  scan.changePos(c, t) = To16(k);
  scan.segmentCount(t) = To16(c);
  if (c > 1) gaps.gapList(c) = To16(scan.changePos(c, t) - scan.changePos(c - 1, t));
  if (c > 2) {
    gaps.gapGrowth = To16(gaps.gapList(c) - gaps.gapList(c - 1));
    scan.gapGrowthKnown = true;
  }
  if (t > 1 && To16(scan.segmentCount(t) - scan.segmentCount(t - 1)) != scan.segmentStep) {
    return false;
  }
  if (t > 0) scan.segmentStep = To16(scan.segmentCount(t) - scan.segmentCount(t - 1));
  if (t == N - 1) {
    scan.changesOfLast = changes;
    scan.growthOfLast = growthFound ? scan.stepGrowth(t) : 0;
  }
  return true;
}

// Makes wanted term t from the scan; false when a length, a code or a change cannot be made.
bool frmOrvine::ContinueSegments(ColumnWork& w, SegmentGaps& gaps, int t, SegmentScan& scan) {
  const int g = groupIndex;
  if (t > 8) return false;  // beyond the length differences held
  w.lengthDiff(t) = To16(w.lengthDiff(t - 1) + scan.secondDiff);
  const int length = L(t - 1) + w.lengthDiff(t);
  if (length < 0) return false;
  groupLength(t, g) = To16(length);
  scan.segmentCount(t) = To16(scan.segmentCount(t - 1) + scan.segmentStep);
  // Without a first change in any term after the first, the wanted terms have none either.
  scan.changePos(1, t) =
      scan.firstPosKnown ? To16(scan.changePos(1, t - 1) + scan.firstPosStep) : To16(length + 1);
  int c = 1;
  gaps.gapList(1) = scan.changePos(1, t);
  w.code(1, t) = To16(w.code(1, t - 1) + scan.firstCodeStep);
  w.step(1, t) = w.step(1, t - 1);
  if (length == 0) {
    G(t) = "";  // shrunk to nothing
    return true;
  }
  if (!Writable(w.code(1, t))) return false;
  std::string text = Chr(w.code(1, t));
  for (int k = 2; k <= length; ++k) {
    if (k == scan.changePos(c, t)) {
      // A change needs the last given term's steps; the step grows within a wanted term as
      // it did within the last given term. Without a gap growth of their own the wanted
      // terms have no further change.
      if (scan.changesOfLast < 1) return false;
      w.code(k, t) = To16(w.code(k - 1, t) + w.step(c, t));
      if (!Writable(w.code(k, t))) return false;
      text += Chr(w.code(k, t));
      ++c;
      if (c > 8) return false;
      gaps.gapList(c) = To16(gaps.gapList(c - 1) + gaps.gapGrowth);
      scan.changePos(c, t) = scan.gapGrowthKnown
                                 ? To16(scan.changePos(c - 1, t) + gaps.gapList(c) - 1)
                                 : To16(length + 1);
      w.step(c, t) = To16(w.step(c - 1, t) + scan.growthOfLast);
    } else {
      w.code(k, t) = w.code(k - 1, t);
      text += Chr(w.code(k, t));
    }
  }
  G(t) = text;
  return true;
}

// ---- The answer --------------------------------------------------------------------------------

// Builds every line before the file is written, so a limit crossed on the way leaves no file.
void frmOrvine::WriteAnswer() {
  const int N = termCount;
  const int last = N + wantedCount - 1;
  std::string bytes;
  for (int t = N; t <= last; ++t) {
    std::string line = " ";
    for (int g = 0; g <= maxLastGroup; ++g) line += groupText(t, g);
    bytes += line + "\r\n";
  }
  files.WriteAll(appFolder + runtime::kPathSeparator + "Orvine.kir", bytes);
  runtime::EndRun();
}

// ---- Task text ------------------------------------------------------------------------------

std::string OrvineTaskText(const std::vector<std::string>& terms, int wanted) {
  std::string text = std::to_string(terms.size()) + " " + std::to_string(wanted) + "\n";
  for (const std::string& term : terms) text += term + "\n";
  return text;
}

}  // namespace orvine
