#include "frm_orvine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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

  lengthsDiffer = 0;
  for (int t = 0; t <= N - 1; ++t) {
    if (t >= 1 && L(t) != L(t - 1)) lengthsDiffer = 1;
    for (int p = 1; p <= L(t); ++p) codeTable(p, t) = static_cast<unsigned char>(G(t)[p - 1]);
  }
  if (lengthsDiffer == 0) {
    EqualLengthRules();
  } else if (!LengthRules()) {
    RestoreWanted(before);
  }
}

// ---- Number columns ---------------------------------------------------------------------------

// A group that does not read as a number (an empty group, "-") or a zero divisor makes the rule
// that meets it not fit; the next rule is tried. A rule that gives up part-way may leave texts
// that the next rule writes over.
bool frmOrvine::NumberRules() {
  const bool known = FirstDifferences();
  if (known && secondDiff == 0 && ConstantDifference()) return true;
  if (known && ConstantSecondDifference()) return true;
  if (ConstantRatio()) return true;
  return RecurringDifference();
}

// The differences of the first three terms and their change. The second-difference rule builds
// on them, so it does not fit either when they cannot be computed (as with two given terms).
bool frmOrvine::FirstDifferences() {
  double v0 = 0;
  double v1 = 0;
  double v2 = 0;
  bool known = V(0, v0) && V(1, v1);
  if (known) numberDiff(0) = runtime::Round16(v1 - v0);
  known = known && V(2, v2);
  if (known) {
    numberDiff(1) = runtime::Round16(v2 - v1);
    secondDiff = To16(numberDiff(1) - numberDiff(0));
  }
  return known;
}

bool frmOrvine::ConstantDifference() {
  bool fits = true;
  for (int t = termCount; t <= termCount + wantedCount - 1 && fits; ++t) {
    double previous = 0;
    fits = V(t - 1, previous);
    if (fits) G(t) = runtime::NumberToText(previous + numberDiff(0));
  }
  if (fits) Note(ColumnFamily::kDifference, {{"step", Step(numberDiff(0))}});
  return fits;
}

// Gives up on a fraction or a negative continuation.
bool frmOrvine::ConstantSecondDifference() {
  const int N = termCount;
  bool fits = true;
  for (int t = 2; t <= N - 2 && fits; ++t) {
    double a = 0;
    double b = 0;
    fits = V(t, a) && V(t + 1, b);
    if (fits) {
      numberDiff(t) = runtime::Round16(b - a);
      fits = To16(numberDiff(t) - numberDiff(t - 1)) == secondDiff;
    }
  }
  for (int t = N; t <= N + wantedCount - 1 && fits; ++t) {
    numberDiff(t - 1) = To16(numberDiff(t - 2) + secondDiff);
    double previous = 0;
    fits = V(t - 1, previous);
    if (fits) {
      G(t) = runtime::NumberToText(previous + numberDiff(t - 1));
      fits = G(t).find_first_of(",-") == std::string::npos;
    }
  }
  if (fits) {
    Note(ColumnFamily::kSecondDifference, {{"step", Step(secondDiff)}});
  }
  return fits;
}

// Gives up on a fraction.
bool frmOrvine::ConstantRatio() {
  double v0 = 0;
  double v1 = 0;
  bool fits = V(0, v0) && V(1, v1) && v0 != 0.0;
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

bool frmOrvine::RecurringDifference() {
  const int N = termCount;
  bool fits = true;
  for (int j = 0; j <= N - 2 && fits; ++j) {
    double a = 0;
    double b = 0;
    fits = V(j, a) && V(j + 1, b);
    if (fits) numberDiff(j) = runtime::Round16(b - a);
  }
  int period = 0;
  for (int p = 1; p <= N - 2 && fits; ++p) {
    if (numberDiff(p) == numberDiff(0)) {
      period = p;
      break;
    }
  }
  fits = fits && period > 0;
  ColumnParams steps;
  for (int j = 0; j < period && fits; ++j) steps.emplace_back("step", Step(numberDiff(j)));
  for (int t = N; t <= N + wantedCount - 1 && fits; ++t) {
    numberDiff(t - 1) = numberDiff(t - 1 - period);
    double previous = 0;
    fits = V(t - 1, previous);
    if (fits) G(t) = runtime::NumberToText(previous + numberDiff(t - 1));
  }
  if (fits) Note(ColumnFamily::kRecurringDifferences, steps);
  return fits;
}

// ---- Equal-length columns ---------------------------------------------------------------------

// Each position follows its own steps; at a position whose steps have no rule the whole-group
// rules are tried, and when they do not fit either, that position keeps its last character.
void frmOrvine::EqualLengthRules() {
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
    if (!PositionSteps(p, steps)) {
      if (GroupRules(length)) return;
      // No rule fits this position: the wanted terms keep the last given term's character.
      for (int t = N; t <= N + M - 1; ++t) codeTable(p, t) = codeTable(p, t - 1);
      steps = "keep";
      kept = true;
    }
    positions.emplace_back("position", steps);
    for (int t = N; t <= N + M - 1; ++t) own[p][t] = codeTable(p, t);
  }

  for (int t = N; t <= N + M - 1; ++t) {
    std::string text;
    for (int p = 1; p <= length; ++p) {
      codeTable(p, t) = own[p][t];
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
bool frmOrvine::PositionSteps(int p, std::string& steps) {
  const int N = termCount;
  const int M = wantedCount;
  for (int t = 1; t <= N - 1; ++t) diffTable(p, t) = To16(codeTable(p, t) - codeTable(p, t - 1));
  int s = 0;
  for (int t = 2; t <= N - 1; ++t) {
    if (diffTable(p, t) != diffTable(p, t - 1)) {
      s = t;
      break;
    }
  }
  bool solved = true;
  if (s == 0) {
    // Constant step. A code that is no character makes the position unsolved.
    for (int t = N; t <= N + M - 1 && solved; ++t) {
      diffTable(p, t) = N >= 2 ? diffTable(p, t - 1) : int16_t{0};  // one given term: no step
      codeTable(p, t) = To16(codeTable(p, t - 1) + diffTable(p, t));
      solved = Writable(codeTable(p, t));
    }
    if (solved) steps = Step(N >= 2 ? diffTable(p, N - 1) : 0);
  } else {
    for (int t = s + 1; t <= N - 1 && solved; ++t) {
      solved = diffTable(p, t) == diffTable(p, t - s);
    }
    if (solved) {
      steps = "(";
      for (int t = 1; t <= s; ++t) steps += (t > 1 ? "," : "") + Step(diffTable(p, t));
      steps += ")";
    }
    for (int t = N; t <= N + M - 1 && solved; ++t) {
      diffTable(p, t) = diffTable(p, t - s);
      codeTable(p, t) = To16(codeTable(p, t - 1) + diffTable(p, t));
      solved = InRange(codeTable(p, t));
    }
  }
  return solved;
}

// The whole-group rules of an equal-length column: shifts by one, then by two characters (new
// characters entering at the front, then at the back), then the two diagonals. Only the first
// test of each shift decides whether the next rule is tried.
bool frmOrvine::GroupRules(int length) {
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
  if (DiagonalRight(length)) return true;
  RestoreWanted(before);
  if (DiagonalLeft(length)) return true;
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
bool frmOrvine::DiagonalRight(int length) {
  const int N = termCount;
  const int M = wantedCount;
  if (N < 2) return false;  // no step to follow
  // Position 1's own steps, as they are, even when a rule tried at an earlier position has
  // written over that row of diffTable.
  for (int t = 1; t <= N - 1; ++t) diffTable(1, t) = To16(codeTable(1, t) - codeTable(1, t - 1));
  for (int t = 1; t <= N - 1; ++t) {
    for (int q = 2; q <= length; ++q) {
      diffTable(q, t) = To16(codeTable(q, t) - codeTable(q - 1, t - 1));
      if (t > 2 && diffTable(q, t) != diffTable(q - 1, t - 1)) return false;
    }
  }
  for (int t = N; t <= N + M - 1; ++t) {
    diffTable(1, t) = diffTable(1, t - 1);
    codeTable(1, t) = To16(codeTable(1, t - 1) + diffTable(1, t));
    if (!InRange(codeTable(1, t))) return false;
    for (int q = 2; q <= length; ++q) {
      diffTable(q, t) = diffTable(q - 1, t - 1);
      codeTable(q, t) = To16(codeTable(q - 1, t - 1) + diffTable(q, t));
      if (!InRange(codeTable(q, t))) return false;
    }
    std::string text;
    for (int q = 1; q <= length; ++q) text += Chr(codeTable(q, t));
    G(t) = text;
  }
  Note(ColumnFamily::kDiagonalRight, {});
  return true;
}

// The mirror of DiagonalRight: the last position follows its own steps.
bool frmOrvine::DiagonalLeft(int length) {
  const int N = termCount;
  const int M = wantedCount;
  if (N < 2) return false;
  Table1<int16_t, 0, 9> ownStep;  // the last position's own steps, by term
  for (int t = 1; t <= N - 1; ++t) {
    ownStep(t) = To16(codeTable(length, t) - codeTable(length, t - 1));
  }
  auto stepOf = [&](int q, int t) { return q == length ? ownStep(t) : diffTable(q, t); };
  for (int t = 1; t <= N - 1; ++t) {
    for (int q = 1; q <= length - 1; ++q) {
      diffTable(q, t) = To16(codeTable(q, t) - codeTable(q + 1, t - 1));
      if (t > 2 && diffTable(q, t) != stepOf(q + 1, t - 1)) return false;
    }
  }
  for (int t = N; t <= N + M - 1; ++t) {
    for (int q = 1; q <= length - 1; ++q) {
      diffTable(q, t) = stepOf(q + 1, t - 1);
      codeTable(q, t) = To16(codeTable(q + 1, t - 1) + diffTable(q, t));
    }
    ownStep(t) = ownStep(t - 1);
    codeTable(length, t) = To16(codeTable(length, t - 1) + ownStep(t));
    std::string text;
    for (int q = 1; q <= length; ++q) {
      if (!Writable(codeTable(q, t))) return false;
      text += Chr(codeTable(q, t));
    }
    G(t) = text;
  }
  Note(ColumnFamily::kDiagonalLeft, {});
  return true;
}

// ---- Growing and shrinking groups --------------------------------------------------------------

bool frmOrvine::LengthRules() {
  const int N = termCount;
  // Ten given terms leave no room for a wanted term, and their nine length differences do not
  // fit the table: there is nothing to continue.
  if (N > 9) return false;
  for (int t = 1; t <= N - 1; ++t) lengthDiff(t) = To16(L(t) - L(t - 1));
  for (int t = 2; t <= N - 1; ++t) {
    if (lengthDiff(t) != lengthDiff(1)) {
      lengthsDiffer = 0;
      return false;
    }
  }
  lengthStep = lengthDiff(1);
  return lengthStep > 0 ? GrowingRules() : ShrinkingRules();
}

// The last resorts, from the palindrome rule or from the length-period rule on. Each leaves the
// wanted groups as they were when it does not fit.
bool frmOrvine::LastResorts(bool fromPalindrome) {
  const WantedGroups before = SaveWanted();
  if (fromPalindrome) {
    if (PalindromeRule()) return true;
    RestoreWanted(before);
  }
  if (LengthPeriodRule()) return true;
  RestoreWanted(before);
  if (SegmentRule()) return true;
  RestoreWanted(before);
  return false;
}

// Groups that grow by lengthStep characters a term: the first shape that the first three
// terms show decides which rule is tried; a rule that does not fit goes on to the last resorts.
bool frmOrvine::GrowingRules() {
  const int s = lengthStep;
  const std::string g0 = G(0);
  const std::string g1 = G(1);
  const std::string g2 = G(2);
  const long k0 = InStr(g1, g0);
  const long k1 = InStr(g2, g1);
  if (k1 == k0 && k0 == 1) return GrowAtOneEnd(Side::Back);

  // Halves: the halves of G(1) are found in the halves of G(2).
  const int L1 = L(1);
  const int L2 = L(2);
  const std::string firstHalf1 = Left(g1, L1 / 2);
  const std::string secondHalf1 = MidFrom(g1, L1 / 2 + 1);
  const std::string firstHalf2 = Left(g2, L2 / 2);
  const std::string secondHalf2 = MidFrom(g2, L2 / 2 + 1);
  if (InStr(secondHalf2, secondHalf1) > 0 && InStr(firstHalf2, firstHalf1) > 0 && L2 % 2 == 0 &&
      s % 2 == 0) {
    return DoubledHalves(firstHalf2 == secondHalf2);
  }

  if (k1 == k0 && k0 == s + 1) return GrowAtOneEnd(Side::Front);
  if (k1 == k0 && k0 == s / 2 + 1) return GrowAtBothEnds();
  return GrowEveryPosition();
}

// Each term is the one before it with lengthStep characters added at one end: the same ones
// every time, the first group's, or ones that follow the character next to them by the same
// code steps every time.
bool frmOrvine::GrowAtOneEnd(Side end) {
  const int N = termCount;
  const int M = wantedCount;
  const int s = lengthStep;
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
    if (back) LastResorts(true);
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
      diffTable(q, t) = To16(codeTable(at, t) - codeTable(anchor, t));
      fits = t <= 1 || diffTable(q, t) == diffTable(q, t - 1);
    }
  }
  for (int t = N; t <= N + M - 1 && fits; ++t) {
    int next = 0;
    fits = back ? LastCode(t - 1, next) : FirstCode(t - 1, next);
    std::string added;
    for (int q = 1; q <= s && fits; ++q) {
      const int code = next + diffTable(q, N - 1);
      fits = Writable(code);
      if (fits) added += Chr(code);
    }
    if (fits) G(t) = grown(G(t - 1), added);
  }
  if (fits) {
    ColumnParams params = {{"end", where}};
    for (int q = 1; q <= s; ++q) params.emplace_back("step", Step(diffTable(q, N - 1)));
    Note(ColumnFamily::kAddStepping, params);
    return true;
  }
  RestoreWanted(before);
  return LastResorts(true);
}

// Each term is a half written twice, and the half grows by one character a term, stepping on
// from its last character.
bool frmOrvine::DoubledHalves(bool halvesEqual) {
  const int N = termCount;
  const WantedGroups before = SaveWanted();
  if (halvesEqual && lengthStep == 2) {
    const int a = codeTable(2, 1) - codeTable(1, 1);
    const int b = codeTable(2, 2) - codeTable(1, 2);
    if (a == b) {
      secondDiff = To16(a);
      std::string half = Left(G(N - 1), L(N - 1) / 2);
      bool fits = !half.empty();
      for (int t = N; t <= N + wantedCount - 1 && fits; ++t) {
        const int code = static_cast<unsigned char>(half.back()) + secondDiff;
        fits = Writable(code);
        if (fits) {
          half += Chr(code);
          G(t) = half + half;
        }
      }
      if (fits) {
        Note(ColumnFamily::kDoubledHalf, {{"step", Step(secondDiff)}});
        return true;
      }
      RestoreWanted(before);
    }
  }
  return LastResorts(true);
}

// Each term is the one before it with characters added at both ends (half the length step at
// each), following the first and the last character of the term before by fixed steps.
bool frmOrvine::GrowAtBothEnds() {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  const int s = lengthStep;
  const int h = s / 2;
  const WantedGroups before = SaveWanted();
  bool fits = true;
  for (int t = 1; t <= N - 1 && fits; ++t) {
    int first = 0;
    int last = 0;
    fits = FirstCode(t - 1, first) && LastCode(t - 1, last);
    for (int j = 0; j <= h - 1 && fits; ++j) {
      diffTable(j + 1, t) = To16(codeTable(j + 1, t) - first);
      diffTable(L(t) - j, t) = To16(codeTable(L(t) - j, t) - last);
      fits = t <= 1 || (diffTable(j + 1, t) == diffTable(j + 1, t - 1) &&
                        diffTable(L(t) - j, t) == diffTable(L(t - 1) - j, t - 1));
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
      const int frontCode = first + diffTable(j + 1, N - 1);
      const int backCode = last + diffTable(L(N - 1) - j, N - 1);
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
    for (int j = 0; j <= h - 1; ++j) params.emplace_back("front", Step(diffTable(j + 1, N - 1)));
    for (int j = 0; j <= h - 1; ++j) {
      params.emplace_back("back", Step(diffTable(L(N - 1) - j, N - 1)));
    }
    Note(ColumnFamily::kAddBothEnds, params);
    return true;
  }
  RestoreWanted(before);
  return LastResorts(true);
}

// Every position follows its own steps; new positions follow the last character of the term
// before. A last character that is missing (an empty first group), or a step of a position
// q-s below 1 in a wanted term, makes the rule not fit.
bool frmOrvine::GrowEveryPosition() {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  const int s = lengthStep;
  const WantedGroups before = SaveWanted();
  bool fits = true;
  for (int t = 1; t <= N - 1 && fits; ++t) {
    for (int q = 1; q <= L(t) && fits; ++q) {
      if (q > L(t - 1)) {
        int last = 0;
        fits = LastCode(t - 1, last);
        if (!fits) break;
        diffTable(q, t) = To16(codeTable(q, t) - last);
        fits = t <= 1 || diffTable(q, t) == diffTable(q - s, t - 1);
      } else {
        diffTable(q, t) = To16(codeTable(q, t) - codeTable(q, t - 1));
        if (t > 1) {
          if (q <= L(t - 1) - s) {
            fits = diffTable(q, t) == diffTable(q, t - 1);
          } else if (q > s) {
            fits = diffTable(q, t) == diffTable(q - s, t - 1);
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
        diffTable(q, t) = diffTable(q - s, t - 1);
        codeTable(q, t) = To16(last + diffTable(q, t));
      } else {
        if (q <= L(t - 1) - s) {
          diffTable(q, t) = diffTable(q, t - 1);
        } else {
          fits = q - s >= 1;
          if (!fits) break;
          diffTable(q, t) = diffTable(q - s, t - 1);
        }
        codeTable(q, t) = To16(codeTable(q, t - 1) + diffTable(q, t));
      }
      fits = Writable(codeTable(q, t));
      if (fits) text += Chr(codeTable(q, t));
    }
    if (fits) G(t) = text;
  }
  if (fits) {
    Note(ColumnFamily::kGrowEveryPosition, {{"by", std::to_string(s)}});
    return true;
  }
  RestoreWanted(before);
  return LastResorts(true);
}

// Shrinking groups: cut at the end, cut at the front, or every position on its own. The cuts
// stand unless a last resort replaces them.
bool frmOrvine::ShrinkingRules() {
  const int m = -lengthStep;
  const long k0 = InStr(G(0), G(1));
  const WantedGroups before = SaveWanted();
  bool fits = true;
  if (k0 == 1) {
    fits = CutAtEnd(m);
  } else if (k0 == 1 + m) {
    CutAtFront(m);
  } else {
    fits = ShrinkEveryPosition(m);
    if (fits) return true;
  }
  if (!fits) RestoreWanted(before);
  return LastResorts(false) || fits;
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

bool frmOrvine::ShrinkEveryPosition(int m) {
  const int N = termCount;
  const int g = groupIndex;
  bool fits = true;
  for (int t = 1; t <= N - 1 && fits; ++t) {
    for (int q = 1; q <= L(t) && fits; ++q) {
      diffTable(q, t) = To16(codeTable(q, t) - codeTable(q, t - 1));
      fits = t <= 1 || diffTable(q, t) == diffTable(q, t - 1);
    }
  }
  for (int t = N; t <= N + wantedCount - 1 && fits; ++t) {
    fits = L(t - 1) - m >= 0;
    if (!fits) break;
    groupLength(t, g) = To16(L(t - 1) - m);
    std::string text;
    for (int q = 1; q <= L(t) && fits; ++q) {
      diffTable(q, t) = diffTable(q, t - 1);
      codeTable(q, t) = To16(codeTable(q, t - 1) + diffTable(q, t));
      fits = Writable(codeTable(q, t));
      if (fits) text += Chr(codeTable(q, t));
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
bool frmOrvine::PalindromeRule() {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  const int s = lengthStep;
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
      diffTable(k, t) = To16(codeTable(k, t) - codeTable(from, t - 1));
      if (t > 1) {
        const int against = k <= s ? k : k - h;
        if (against > stepsKnown[t - 1]) return false;
        if (diffTable(k, t) != diffTable(against, t - 1)) return false;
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
      diffTable(k, t) = diffTable(stepAt, t - 1);
      codeTable(k, t) = To16(codeTable(from, t - 1) + diffTable(k, t));
      if (!Writable(codeTable(k, t))) return false;
      text += Chr(codeTable(k, t));
      mirror.insert(0, Chr(codeTable(k, t)));
    }
    codesKnown[t] = half;
    stepsKnown[t] = half;
    G(t) = text + MidFrom(mirror, length % 2 + 1);
  }
  Note(ColumnFamily::kPalindrome, {});
  return true;
}

bool frmOrvine::LengthPeriodRule() {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  lengthPeriod(g) = 0;
  int p = 0;
  int first = 0;  // the first term whose length changed
  for (int t = 1; t <= N - 1; ++t) {
    if (lengthDiff(t) == 0) continue;
    if (lengthPeriod(g) == 0) {
      lengthPeriod(g) = lengthDiff(t);
      first = t;
    } else if (lengthDiff(t) == lengthPeriod(g) && t - first > 1) {
      p = t - first;
      lengthPeriod(g) = To16(p);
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
      diffTable(q, t) = To16(codeTable(q, t + p) - codeTable(q, t));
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
      diffTable(q, t - p) = diffTable(q, t - 2 * p);
      codeTable(q, t) = To16(codeTable(q, t - p) + diffTable(q, t - p));
      const int code = codeTable(q, t);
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

// The segment rule reads each term as runs of one repeated character. Its working values are
// kept from column to column, and the scan compares gaps with those an earlier term left.
bool frmOrvine::SegmentRule() {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  bool firstPosKnown = false;   // firstPosStep computed from this column's terms
  bool gapGrowthKnown = false;  // gapGrowth likewise
  int changesOfLast = 0;        // changes found in the last given term
  int growthOfLast = 0;         // step growth within the last given term (0 without one)

  for (int t = 0; t <= N - 1; ++t) {
    if (L(t) < 1) return false;  // no first character to follow
    if (t > 2 && To16(lengthDiff(t) - lengthDiff(t - 1)) != secondDiff) return false;
    if (t > 1) {
      if (To16(codeTable(1, t) - codeTable(1, t - 1)) != firstCodeStep) return false;
      secondDiff = To16(lengthDiff(t) - lengthDiff(t - 1));
    }
    if (t > 0) {
      firstCodeStep = To16(codeTable(1, t) - codeTable(1, t - 1));
      lengthDiff(t) = To16(L(t) - L(t - 1));
    }
    int c = 0;
    int k = 2;
    bool growthFound = false;
    for (; k <= L(t); ++k) {
      if (codeTable(k, t) == codeTable(k - 1, t)) continue;
      ++c;
      if (c > 8) return false;  // more changes than the gap list holds
      diffTable(c, t) = To16(codeTable(k, t) - codeTable(k - 1, t));
      changePos(c, t) = To16(k);
      if (c > 2) {
        if (stepGrowth(t) != To16(diffTable(c, t) - diffTable(c - 1, t)) ||
            To16(gapList(c) - gapList(c - 1)) != gapGrowth) {
          break;
        }
      }
      if (c > 1) {
        stepGrowth(t) = To16(diffTable(c, t) - diffTable(c - 1, t));
        gapList(c) = To16(changePos(c, t) - changePos(c - 1, t));
        growthFound = true;
      }
      if (c == 1) {
        if (t > 1 && To16(changePos(1, t) - changePos(1, t - 1)) != firstPosStep) break;
        if (t > 0) {
          firstPosStep = To16(changePos(1, t) - changePos(1, t - 1));
          firstPosKnown = true;
        }
      }
    }
    const int changes = c;
    ++c;
    if (c > 8) return false;
    changePos(c, t) = To16(k);
    segmentCount(t) = To16(c);
    if (c > 1) gapList(c) = To16(changePos(c, t) - changePos(c - 1, t));
    if (c > 2) {
      gapGrowth = To16(gapList(c) - gapList(c - 1));
      gapGrowthKnown = true;
    }
    if (t > 1 && To16(segmentCount(t) - segmentCount(t - 1)) != segmentStep) return false;
    if (t > 0) segmentStep = To16(segmentCount(t) - segmentCount(t - 1));
    if (t == N - 1) {
      changesOfLast = changes;
      growthOfLast = growthFound ? stepGrowth(t) : 0;
    }
  }

  // Lengths change by a constant step here, so with fewer than three given terms (no second
  // difference of their own) the second difference is 0.
  if (N < 3) secondDiff = 0;
  for (int t = N; t <= N + M - 1; ++t) {
    if (t > 8) return false;  // beyond the length differences held
    lengthDiff(t) = To16(lengthDiff(t - 1) + secondDiff);
    const int length = L(t - 1) + lengthDiff(t);
    if (length < 0) return false;
    groupLength(t, g) = To16(length);
    segmentCount(t) = To16(segmentCount(t - 1) + segmentStep);
    // Without a first change in any term after the first, the wanted terms have none either.
    changePos(1, t) = firstPosKnown ? To16(changePos(1, t - 1) + firstPosStep) : To16(length + 1);
    int c = 1;
    gapList(1) = changePos(1, t);
    codeTable(1, t) = To16(codeTable(1, t - 1) + firstCodeStep);
    diffTable(1, t) = diffTable(1, t - 1);
    if (length == 0) {
      G(t) = "";  // shrunk to nothing
      continue;
    }
    if (!Writable(codeTable(1, t))) return false;
    std::string text = Chr(codeTable(1, t));
    for (int k = 2; k <= length; ++k) {
      if (k == changePos(c, t)) {
        // A change needs the last given term's steps; the step grows within a wanted term as
        // it did within the last given term. Without a gap growth of their own the wanted
        // terms have no further change.
        if (changesOfLast < 1) return false;
        codeTable(k, t) = To16(codeTable(k - 1, t) + diffTable(c, t));
        if (!Writable(codeTable(k, t))) return false;
        text += Chr(codeTable(k, t));
        ++c;
        if (c > 8) return false;
        gapList(c) = To16(gapList(c - 1) + gapGrowth);
        changePos(c, t) =
            gapGrowthKnown ? To16(changePos(c - 1, t) + gapList(c) - 1) : To16(length + 1);
        diffTable(c, t) = To16(diffTable(c - 1, t) + growthOfLast);
      } else {
        codeTable(k, t) = codeTable(k - 1, t);
        text += Chr(codeTable(k, t));
      }
    }
    G(t) = text;
  }
  Note(ColumnFamily::kSegments, {});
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
