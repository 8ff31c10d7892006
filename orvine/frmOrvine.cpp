#include "frmOrvine.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

using runtime::Chr;
using runtime::InStr;
using runtime::Left;
using runtime::MidFrom;
using runtime::Right;
using runtime::To16;
using runtime::ToByte;

namespace {

// X begins with Y; an empty Y counts as found in a non-empty X.
bool BeginsWith(const std::string& x, const std::string& y) {
  return !x.empty() && x.compare(0, y.size(), y) == 0;
}

// Y without its first n characters.
std::string Shifted(const std::string& y, long n) { return MidFrom(y, n + 1); }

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
  groupStart = 1;
  const int16_t length = To16(static_cast<long long>(termText.size()));
  for (int i = 1; i <= length; ++i) {
    const int code = static_cast<unsigned char>(termText[i - 1]);
    const uint8_t kind = code < 58 ? 0 : 1;
    if (i == 1) {
      groupKind(termIndex, 0) = kind;
    } else {
      if (groupKind(termIndex, groupIndex) != kind) {
        groupText(termIndex, groupIndex) = termText.substr(groupStart - 1, i - groupStart);
        groupLength(termIndex, groupIndex) = To16(i - groupStart);
        groupStart = To16(i);
        groupIndex = To16(groupIndex + 1);
      }
      groupKind(termIndex, groupIndex) = kind;
    }
  }
  groupText(termIndex, groupIndex) = MidFrom(termText, groupStart);
  groupLength(termIndex, groupIndex) = To16(length + 1 - groupStart);
  lastGroup(termIndex) = ToByte(groupIndex);
}

void frmOrvine::ratko() {
  const int N = termCount;
  const int M = wantedCount;

  // The longest term: the first with the most groups.
  maxLastGroup = lastGroup(0);
  for (int t = 1; t <= N - 1; ++t) {
    if (lastGroup(t) > maxLastGroup) {
      maxLastGroup = lastGroup(t);
      longestTerm = To16(t);
    }
  }

  // Alignment: an empty group where a term starts with the other kind than the longest term,
  // and empty groups at the end until every term has as many groups.
  for (int t = 0; t <= N - 1; ++t) {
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
        if (groupIndex == maxLastGroup) WriteAnswer();
        groupIndex = To16(groupIndex + 1);
      }
    }
    SolveColumn();
  }
  WriteAnswer();
}

// ---- Helpers ----------------------------------------------------------------------------------

std::string& frmOrvine::G(int t) { return groupText(t, groupIndex); }

int16_t frmOrvine::L(int t) { return groupLength(t, groupIndex); }

bool frmOrvine::V(int t, double& value) { return runtime::TryTextToNumber(G(t), value); }

bool frmOrvine::InRange(long code) {
  return columnKind(groupIndex) == 1 ? (code >= 65 && code <= 90) : (code >= 48 && code <= 57);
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

// ---- The column cascade -----------------------------------------------------------------------

// Every rule works on the current column (groupIndex). A rule that gives up part-way leaves the
// wanted groups as they were before it started; a column that no rule fits leaves them empty.
void frmOrvine::SolveColumn() {
  const int N = termCount;
  const WantedGroups before = SaveWanted();

  // Both first groups non-empty (tested without a product, which could overflow 16 bits).
  if (columnKind(groupIndex) == 0 && L(0) != 0 && L(1) != 0) {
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
// that meets it not fit; the next rule is tried. Rule 2 builds on rule 1's differences, so it
// does not fit either when rule 1 could not compute them (as with two given terms).
bool frmOrvine::NumberRules() {
  const int N = termCount;
  const int M = wantedCount;
  double v0 = 0;
  double v1 = 0;
  double v2 = 0;

  // Rule 1, constant difference.
  bool known = V(0, v0) && V(1, v1);
  if (known) numberDiff(0) = runtime::Round16(v1 - v0);
  known = known && V(2, v2);
  if (known) {
    numberDiff(1) = runtime::Round16(v2 - v1);
    secondDiff = To16(numberDiff(1) - numberDiff(0));
    if (secondDiff == 0) {
      bool fits = true;
      for (int t = N; t <= N + M - 1 && fits; ++t) {
        double previous = 0;
        fits = V(t - 1, previous);
        if (fits) G(t) = runtime::NumberToText(previous + numberDiff(0));
      }
      if (fits) return true;
    }
  }

  // Rule 2, constant second difference; gives up on a fraction or a negative continuation.
  if (known) {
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
    for (int t = N; t <= N + M - 1 && fits; ++t) {
      numberDiff(t - 1) = To16(numberDiff(t - 2) + secondDiff);
      double previous = 0;
      fits = V(t - 1, previous);
      if (fits) {
        G(t) = runtime::NumberToText(previous + numberDiff(t - 1));
        fits = G(t).find_first_of(",-") == std::string::npos;
      }
    }
    if (fits) return true;
  }

  // Rule 3, constant ratio; gives up on a fraction.
  {
    bool fits = V(0, v0) && V(1, v1) && v0 != 0.0;
    if (fits) ratio = v1 / v0;
    for (int t = 2; t <= N - 1 && fits; ++t) {
      double a = 0;
      double b = 0;
      fits = V(t - 1, a) && V(t, b) && a != 0.0 && b / a == ratio;
    }
    for (int t = N; t <= N + M - 1 && fits; ++t) {
      double previous = 0;
      fits = V(t - 1, previous);
      if (fits) {
        G(t) = runtime::NumberToText(previous * ratio);
        fits = G(t).find(',') == std::string::npos;
      }
    }
    if (fits) return true;
  }

  // Rule 4, recurring difference.
  {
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
    for (int t = N; t <= N + M - 1 && fits; ++t) {
      numberDiff(t - 1) = numberDiff(t - 1 - period);
      double previous = 0;
      fits = V(t - 1, previous);
      if (fits) G(t) = runtime::NumberToText(previous + numberDiff(t - 1));
    }
    if (fits) return true;
  }
  return false;
}

// ---- Equal-length columns ---------------------------------------------------------------------

void frmOrvine::EqualLengthRules() {
  const int N = termCount;
  const int M = wantedCount;
  const int length = L(0);
  // Each position's own codes for the wanted terms, kept apart from codeTable, which a group
  // rule tried at a later position may write over before it gives up.
  std::array<std::array<int16_t, 10>, 21> own{};

  for (int p = 1; p <= length; ++p) {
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
        diffTable(p, t) = N >= 2 ? diffTable(p, t - 1) : 0;  // one given term: no step
        codeTable(p, t) = To16(codeTable(p, t - 1) + diffTable(p, t));
        solved = Writable(codeTable(p, t));
      }
    } else {
      for (int t = s + 1; t <= N - 1 && solved; ++t) {
        solved = diffTable(p, t) == diffTable(p, t - s);
      }
      for (int t = N; t <= N + M - 1 && solved; ++t) {
        diffTable(p, t) = diffTable(p, t - s);
        codeTable(p, t) = To16(codeTable(p, t - 1) + diffTable(p, t));
        solved = InRange(codeTable(p, t));
      }
    }
    if (!solved) {
      if (GroupRules(length)) return;
      // No rule fits this position: the wanted terms keep the last given term's character.
      for (int t = N; t <= N + M - 1; ++t) codeTable(p, t) = codeTable(p, t - 1);
    }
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
}

// The whole-group rules of an equal-length column. Only the first test of each shift rule
// decides whether the next rule is tried.
bool frmOrvine::GroupRules(int length) {
  const int N = termCount;
  const int M = wantedCount;
  const std::string g0 = G(0);
  const std::string g1 = G(1);
  const std::string g2 = G(2);
  const WantedGroups before = SaveWanted();
  // A code that is no character, or a first or last character that is missing, makes the rule
  // give up.
  auto giveUp = [&]() {
    RestoreWanted(before);
    return false;
  };
  // Code of the k-th character of G(t), k counted from the end when negative.
  auto codeOf = [&](int t, int k, int& code) {
    if (t < 0) return false;
    const std::string& x = G(t);
    const long at = k > 0 ? k : static_cast<long>(x.size()) + 1 + k;
    if (at < 1 || at > static_cast<long>(x.size())) return false;
    code = static_cast<unsigned char>(x[at - 1]);
    return true;
  };
  // Shift rules: `heads` lists which characters carry steps (1 and 2 from the front, -1 and
  // -2 from the back); the new group is built by `build`.
  auto steps = [&](int k, int& step) {
    int a = 0;
    int b = 0;
    if (!codeOf(N - 1, k, a) || !codeOf(N - 2, k, b)) return false;
    step = a - b;
    return true;
  };

  if (BeginsWith(g0, Shifted(g1, 1))) {
    // a. Shift right by one.
    if (!BeginsWith(g1, Shifted(g2, 1))) return false;
    int step = 0;
    if (!steps(1, step)) return giveUp();
    for (int t = N; t <= N + M - 1; ++t) {
      int first = 0;
      if (!codeOf(t - 1, 1, first) || !Writable(first + step)) return giveUp();
      G(t) = Chr(first + step) + Left(G(t - 1), length - 1);
    }
    return true;
  }
  if (BeginsWith(g1, Shifted(g0, 1))) {
    // b. Shift left by one.
    if (!BeginsWith(g2, Shifted(g1, 1))) return false;
    int step = 0;
    if (!steps(-1, step)) return giveUp();
    for (int t = N; t <= N + M - 1; ++t) {
      int last = 0;
      if (!codeOf(t - 1, -1, last) || !Writable(last + step)) return giveUp();
      G(t) = Shifted(G(t - 1), 1) + Chr(last + step);
    }
    return true;
  }
  if (length > 4 && BeginsWith(g0, Shifted(g1, 2))) {
    // c. Shift right by two.
    if (!BeginsWith(g1, Shifted(g2, 2))) return false;
    int step1 = 0;
    int step2 = 0;
    if (!steps(1, step1) || !steps(2, step2)) return giveUp();
    for (int t = N; t <= N + M - 1; ++t) {
      int first = 0;
      int second = 0;
      if (!codeOf(t - 1, 1, first) || !codeOf(t - 1, 2, second)) return giveUp();
      if (!Writable(first + step1) || !Writable(second + step2)) return giveUp();
      G(t) = Chr(first + step1) + Chr(second + step2) + Left(G(t - 1), length - 2);
    }
    return true;
  }
  if (length > 4 && BeginsWith(g1, Shifted(g0, 2))) {
    // d. Shift left by two.
    if (!BeginsWith(g2, Shifted(g1, 2))) return false;
    int step1 = 0;
    int step2 = 0;
    if (!steps(-1, step1) || !steps(-2, step2)) return giveUp();
    for (int t = N; t <= N + M - 1; ++t) {
      int last = 0;
      int secondLast = 0;
      if (!codeOf(t - 1, -1, last) || !codeOf(t - 1, -2, secondLast)) return giveUp();
      if (!Writable(last + step1) || !Writable(secondLast + step2)) return giveUp();
      G(t) = Shifted(G(t - 1), 2) + Chr(secondLast + step2) + Chr(last + step1);
    }
    return true;
  }
  if (DiagonalRight(length)) return true;
  RestoreWanted(before);
  if (DiagonalLeft(length)) return true;
  return giveUp();
}

// e. Position 1 follows its own steps; every other position the step along the diagonal from
// the position before it in the term before.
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
  return true;
}

// f. The mirror of e: the last position follows its own steps.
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

bool frmOrvine::GrowingRules() {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  const int s = lengthStep;
  const std::string g0 = G(0);
  const std::string g1 = G(1);
  const std::string g2 = G(2);
  const long k0 = InStr(g1, g0);
  const long k1 = InStr(g2, g1);
  const WantedGroups before = SaveWanted();

  if (k1 == k0 && k0 == 1) {
    // Rule 1, growth at the end.
    termText = MidFrom(g1, L(0) + 1);
    spareText = MidFrom(g2, L(1) + 1);
    if (termText == spareText) {
      // 1a: the same suffix every time. The last resorts may still replace it.
      const std::string suffix = termText;
      for (int t = N; t <= N + M - 1; ++t) G(t) = G(t - 1) + suffix;
      LastResorts(true);
      return true;
    }
    if (spareText == g0) {
      // 1b: the suffix is the first group.
      for (int t = N; t <= N + M - 1; ++t) G(t) = G(t - 1) + Right(G(t - 2), s);
      return true;
    }
    // 1c: the added characters follow the last character before them. With an empty first
    // group there is no such character, and the rule does not fit.
    bool fits = true;
    for (int t = 1; t <= N - 1 && fits; ++t) {
      const int base = L(t) - s;
      if (base < 1) {
        fits = false;
        break;
      }
      for (int q = 1; q <= s && fits; ++q) {
        diffTable(q, t) = To16(codeTable(base + q, t) - codeTable(base, t));
        fits = t <= 1 || diffTable(q, t) == diffTable(q, t - 1);
      }
    }
    for (int t = N; t <= N + M - 1 && fits; ++t) {
      int last = 0;
      fits = LastCode(t - 1, last);
      std::string added;
      for (int q = 1; q <= s && fits; ++q) {
        const int code = last + diffTable(q, N - 1);
        fits = Writable(code);
        if (fits) added += Chr(code);
      }
      if (fits) G(t) = G(t - 1) + added;
    }
    if (fits) return true;
    RestoreWanted(before);
    return LastResorts(true);
  }

  // Rule 2, doubled halves.
  const int L1 = L(1);
  const int L2 = L(2);
  const std::string firstHalf1 = Left(g1, L1 / 2);
  const std::string secondHalf1 = MidFrom(g1, L1 / 2 + 1);
  const std::string firstHalf2 = Left(g2, L2 / 2);
  const std::string secondHalf2 = MidFrom(g2, L2 / 2 + 1);
  if (InStr(secondHalf2, secondHalf1) > 0 && InStr(firstHalf2, firstHalf1) > 0 && L2 % 2 == 0 &&
      s % 2 == 0) {
    if (firstHalf2 == secondHalf2 && s == 2) {
      const int a = codeTable(2, 1) - codeTable(1, 1);
      const int b = codeTable(2, 2) - codeTable(1, 2);
      if (a == b) {
        // 2a: each half grows by the next character.
        secondDiff = To16(a);
        termText = Left(G(N - 1), L(N - 1) / 2);
        bool fits = !termText.empty();
        for (int t = N; t <= N + M - 1 && fits; ++t) {
          const int code = static_cast<unsigned char>(termText.back()) + secondDiff;
          fits = Writable(code);
          if (fits) {
            termText += Chr(code);
            G(t) = termText + termText;
          }
        }
        if (fits) return true;
        RestoreWanted(before);
      }
    }
    return LastResorts(true);  // 2b
  }

  if (k1 == k0 && k0 == s + 1) {
    // Rule 3, growth at the front.
    termText = Left(g1, s);
    spareText = Left(g2, s);
    if (termText == spareText) {
      const std::string prefix = termText;
      for (int t = N; t <= N + M - 1; ++t) G(t) = prefix + G(t - 1);
      return true;
    }
    if (spareText == g0) {
      for (int t = N; t <= N + M - 1; ++t) G(t) = Left(G(t - 2), s) + G(t - 1);
      return true;
    }
    // 3c: the added characters follow the character after them.
    bool fits = true;
    for (int t = 1; t <= N - 1 && fits; ++t) {
      for (int q = 1; q <= s && fits; ++q) {
        diffTable(q, t) = To16(codeTable(q, t) - codeTable(s + 1, t));
        fits = t <= 1 || diffTable(q, t) == diffTable(q, t - 1);
      }
    }
    for (int t = N; t <= N + M - 1 && fits; ++t) {
      int first = 0;
      fits = FirstCode(t - 1, first);
      std::string added;
      for (int q = 1; q <= s && fits; ++q) {
        const int code = first + diffTable(q, N - 1);
        fits = Writable(code);
        if (fits) added += Chr(code);
      }
      if (fits) G(t) = added + G(t - 1);
    }
    if (fits) return true;
    RestoreWanted(before);
    return LastResorts(true);
  }

  const int h = s / 2;
  if (k1 == k0 && k0 == h + 1) {
    // Rule 4, growth at both ends.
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
      termText = "";
      spareText = "";
      for (int j = 0; j <= h - 1 && fits; ++j) {
        const int front = first + diffTable(j + 1, N - 1);
        const int back = last + diffTable(L(N - 1) - j, N - 1);
        fits = Writable(front) && Writable(back);
        if (fits) {
          termText += Chr(front);
          spareText = Chr(back) + spareText;
        }
      }
      if (fits) G(t) = termText + G(t - 1) + spareText;
    }
    if (fits) return true;
    RestoreWanted(before);
    return LastResorts(true);
  }

  // Rule 5, every position on its own; new positions follow the last character of the term
  // before. A last character that is missing (an empty first group), or a step of a position
  // q-s below 1 in a wanted term, makes the rule not fit.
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
  if (fits) return true;
  RestoreWanted(before);
  return LastResorts(true);
}

// Shrinking groups. A wanted group that would need fewer than no characters makes the rule not
// fit; the length-period rule is tried next, as after any of these rules.
bool frmOrvine::ShrinkingRules() {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  const int m = -lengthStep;
  const long k0 = InStr(G(0), G(1));
  const WantedGroups before = SaveWanted();
  bool fits = true;

  if (k0 == 1) {
    // Rule 6, cut at the end.
    for (int t = N; t <= N + M - 1 && fits; ++t) {
      const long keep = static_cast<long>(G(t - 1).size()) - m;
      fits = keep >= 0;
      if (fits) G(t) = Left(G(t - 1), keep);
    }
  } else if (k0 == 1 + m) {
    // Rule 7, cut at the front.
    for (int t = N; t <= N + M - 1; ++t) G(t) = MidFrom(G(t - 1), 1 + m);
  } else {
    // Rule 8, every position on its own.
    for (int t = 1; t <= N - 1 && fits; ++t) {
      for (int q = 1; q <= L(t) && fits; ++q) {
        diffTable(q, t) = To16(codeTable(q, t) - codeTable(q, t - 1));
        fits = t <= 1 || diffTable(q, t) == diffTable(q, t - 1);
      }
    }
    for (int t = N; t <= N + M - 1 && fits; ++t) {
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
    if (fits) return true;
  }
  if (!fits) RestoreWanted(before);
  // Rules 6 and 7 stand unless a last resort replaces them.
  return LastResorts(false) || fits;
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
    termText = "";
    for (int k = 1; k <= half; ++k) {
      const int stepAt = k <= s ? k : k - h;
      const int from = k <= h ? k : k - h;
      if (stepAt > stepsKnown[t - 1] || from > codesKnown[t - 1]) return false;
      diffTable(k, t) = diffTable(stepAt, t - 1);
      codeTable(k, t) = To16(codeTable(from, t - 1) + diffTable(k, t));
      if (!Writable(codeTable(k, t))) return false;
      text += Chr(codeTable(k, t));
      termText = Chr(codeTable(k, t)) + termText;
    }
    codesKnown[t] = half;
    stepsKnown[t] = half;
    G(t) = text + MidFrom(termText, length % 2 + 1);
  }
  return true;
}

bool frmOrvine::LengthPeriodRule() {
  const int N = termCount;
  const int M = wantedCount;
  const int g = groupIndex;
  lengthPeriod(g) = 0;
  int p = 0;
  for (int t = 1; t <= N - 1; ++t) {
    if (lengthDiff(t) == 0) continue;
    if (lengthPeriod(g) == 0) {
      lengthPeriod(g) = lengthDiff(t);
      groupStart = To16(t);
    } else if (lengthDiff(t) == lengthPeriod(g) && t - groupStart > 1) {
      p = t - groupStart;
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
  return true;
}

// ---- The answer --------------------------------------------------------------------------------

// Builds every line before the file is written, so a limit crossed on the way leaves no file.
void frmOrvine::WriteAnswer() {
  const int N = termCount;
  const int last = N + wantedCount - 1;
  std::string bytes;
  for (int t = N; t <= last; ++t) {
    termText = " ";
    for (int g = 0; g <= maxLastGroup; ++g) termText += groupText(t, g);
    bytes += termText + "\r\n";
  }
  files.WriteAll(appFolder + runtime::kPathSeparator + "Orvine.kir", bytes);
  runtime::EndRun();
}

// ---- In-memory runs --------------------------------------------------------------------------

OrvineRun RunOrvineInMemory(const std::string& taskFile) {
  const std::string folder = "memory";
  runtime::MemoryFiles files;
  files.files[folder + runtime::kPathSeparator + "Orvine.luk"] = taskFile;
  std::ostringstream err;
  OrvineRun run;
  run.status = runtime::RunProgram(
      [&]() {
        frmOrvine form(folder, files);
        form.Form_Load();
      },
      err);
  run.report = err.str();
  const auto answer = files.files.find(folder + runtime::kPathSeparator + "Orvine.kir");
  run.answerWritten = answer != files.files.end();
  if (run.answerWritten) {
    run.answerFile = answer->second;
    std::size_t from = 0;
    while (from < run.answerFile.size()) {
      const std::size_t end = run.answerFile.find("\r\n", from);
      if (end == std::string::npos) {
        run.lines.push_back(run.answerFile.substr(from));
        break;
      }
      run.lines.push_back(run.answerFile.substr(from, end - from));
      from = end + 2;
    }
  }
  return run;
}

std::string OrvineTaskText(const std::vector<std::string>& terms, int wanted) {
  std::string text = std::to_string(terms.size()) + " " + std::to_string(wanted) + "\n";
  for (const std::string& term : terms) text += term + "\n";
  return text;
}
