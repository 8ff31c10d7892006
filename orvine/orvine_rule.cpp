/*
 * Turns the column rules that continue a sequence into engine::Rule nodes, and tests, prices and
 * words them. A node holds its family as a number and its parameters as text under keys, so each
 * function here first switches on the family and then reads the keys which that family uses.
 * ColumnNode builds the node; CheckColumn then replays the rule over the given groups and fills in
 * cost, spare and words, so the parameters must be in place before it runs. ColumnRuleText and
 * CopiesGroups read the family and parameters alone and do not depend on that check. Group indexes
 * count from 0 here, while character positions and the terms named in words count from 1.
 */
#include "orvine_rule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/bits.h"
#include "common/column_rules.h"
#include "runtime.h"

namespace orvine {

namespace {

using F = ColumnFamily;
using Groups = std::vector<std::string>;

// The column rules the cascade chooses among: all but kNone.
constexpr int kRuleFamilies = static_cast<int>(F::kSegments);

// Reads a leading sign, so "+2" gives 2, and stops at the first character that is no digit. Text
// without a number, such as "keep", gives 0.
long Number(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// The cast is unchecked: node.family must hold a ColumnFamily value, as ColumnNode stores it.
F FamilyOf(const engine::Rule& node) { return static_cast<F>(node.family); }

// Every value of `key` joined by `by`.
std::string Joined(const engine::Rule& node, const std::string& key, const std::string& by) {
  std::string text;
  for (const std::string& value : engine::Params(node, key)) {
    text += (text.empty() ? "" : by) + value;
  }
  return text;
}

// The code of character q (1-based; from the end when negative) of a group, or -1 when it has
// none there.
int CodeAt(const std::string& group, long q) {
  // In a group of 5 characters, q = -1 gives 5 and q = -5 gives 1. q = 0 gives 6, which the range
  // test below turns into -1.
  const long at = q > 0 ? q : static_cast<long>(group.size()) + 1 + q;
  if (at < 1 || at > static_cast<long>(group.size())) return -1;
  // The cast keeps codes above 127 positive, so a real character can never be mistaken for the -1
  // that means none.
  return static_cast<unsigned char>(group[static_cast<std::size_t>(at - 1)]);
}

// The character of a code, or "" for a code no answer can hold.
std::string Character(long code) { return code >= 1 && code <= 255 ? runtime::Chr(code) : ""; }

// A group read as a number, as the number rules read it.
bool Value(const std::string& group, double& value) {
  return runtime::TryTextToNumber(group, value);
}

// Whether `group` is the text of value, as the number rules write their continuations.
bool Written(double value, const std::string& group) {
  // The comparison is between texts, so a group of equal value but another spelling does not count
  // as reproduced. Below 1e15 a double still holds every whole number exactly.
  return std::isfinite(value) && std::fabs(value) < 1e15 && runtime::NumberToText(value) == group;
}

// Number columns: whether group t is what the rule writes from the groups before it.
bool NumberReproduces(const engine::Rule& node, const Groups& g, int t) {
  // Needs t of at least 1, and at least 2 for the second difference, which also reads g[t - 2].
  // FirstChecked gives the starting index that guarantees this.
  double before = 0;
  if (!Value(g[t - 1], before)) return false;
  switch (FamilyOf(node)) {
    case F::kDifference:
      return Written(before + static_cast<double>(Number(engine::Param(node, "step"))), g[t]);
    case F::kSecondDifference: {
      double earlier = 0;
      if (!Value(g[t - 2], earlier)) return false;
      // The last difference is rounded to a whole number before the change is added. With 1, 3, 6
      // and step +1, t = 2 gives 3 - 1 = 2, then 2 + 1 = 3, and 3 + 3 writes 6.
      const double step = std::nearbyint(before - earlier) +
                          static_cast<double>(Number(engine::Param(node, "step")));
      return Written(before + step, g[t]);
    }
    case F::kRatio: {
      double ratio = 0;
      return Value(engine::Param(node, "ratio"), ratio) && Written(before * ratio, g[t]);
    }
    case F::kRecurringDifferences: {
      const std::vector<std::string> steps = engine::Params(node, "step");
      // The steps are dealt out from the first group on: with two steps, t = 1 takes the first, t
      // = 2 the second and t = 3 the first again. Steps +1 and +2 so turn 5 into 6, 8, 9. The list
      // must not be empty, since its size is the divisor.
      const std::size_t at = static_cast<std::size_t>(t - 1) % steps.size();
      return Written(before + static_cast<double>(Number(steps[at])), g[t]);
    }
    default:
      return false;
  }
}

// The characters `steps` past the code `from`, in order; "" when one is no character.
std::string Stepped(int from, const std::vector<std::string>& steps, bool& ok) {
  // Every step counts from the same code `from`, not from the character just made: steps +1 and +2
  // from A give "BC". ok is only ever lowered, so one flag can collect the outcome of several
  // calls; a negative `from` lowers it if there is a step to take.
  std::string text;
  for (const std::string& step : steps) {
    const std::string c = from < 0 ? "" : Character(from + Number(step));
    ok = ok && !c.empty();
    text += c;
  }
  return text;
}

// The group the shift makes from the group before it.
bool ShiftReproduces(const engine::Rule& node, const Groups& g, int t) {
  const std::string& before = g[t - 1];
  // Moving right makes room at the front, so the new characters enter there and are stepped from
  // the first ones of the group before; otherwise they enter at the end and are stepped from its
  // last ones.
  const bool front = engine::Param(node, "side") == "right";
  const long by = Number(engine::Param(node, "by"));
  const std::vector<std::string> steps = engine::Params(node, "step");
  std::string entering;
  // The first step belongs to the outermost character on the entering side, so the loop works
  // inwards and, at the end, puts each new character in front of those already made. There must be
  // at least `by` steps. Moving left by 1 with step +1 turns "ABC" into "BC" plus D, "BCD".
  for (long i = 1; i <= by; ++i) {
    const int code = CodeAt(before, front ? i : -i);
    const std::string c = code < 0 ? "" : Character(code + Number(steps[i - 1]));
    // A group shorter than `by` also ends here, because CodeAt finds no character, so the length
    // passed to Left below cannot be negative.
    if (c.empty()) return false;
    entering = front ? entering + c : c + entering;
  }
  if (front) return g[t] == entering + runtime::Left(before, static_cast<long>(before.size()) - by);
  return g[t] == runtime::MidFrom(before, by + 1) + entering;
}

// The diagonal rules: one end's character steps on by a constant step; every other character
// is the one next to it (before it for `right`, after it otherwise) in the term before, plus
// the step that one made.
bool DiagonalReproduces(bool right, const Groups& g, int t) {
  const long n = static_cast<long>(g[t].size());
  // All three terms must have one length, so that every position read below exists in each of
  // them.
  if (static_cast<long>(g[t - 1].size()) != n || static_cast<long>(g[t - 2].size()) != n) {
    return false;
  }
  // The one position that steps from itself: the first character for the right diagonal, the last
  // for the left.
  const long own = right ? 1 : n;
  // The step of character q of term k (k >= 1) from where it came from in term k - 1.
  auto step = [&](int k, long q) {
    const long from = q == own ? q : (right ? q - 1 : q + 1);
    return CodeAt(g[k], q) - CodeAt(g[k - 1], from);
  };
  for (long q = 1; q <= n; ++q) {
    const long from = q == own ? q : (right ? q - 1 : q + 1);
    // Compares the step into character q with the step its source made one term earlier. For the
    // right diagonal, "AX", "BY", "CC" passes: C follows B by 1 as B followed A, and the second C
    // is 1 past the B it came from, which had itself made a step of 1. Reading term t - 1 against
    // its predecessor is why t must be at least 2.
    if (step(t, q) != step(t - 1, from)) return false;
  }
  return true;
}

// Growing and shrinking columns: whether group t is what the rule makes of the ones before it.
bool LengthReproduces(const engine::Rule& node, const Groups& g, int t) {
  const std::string& before = g[t - 1];
  // `back` means that growth happens at the end; any other value of the parameter means the front.
  const bool back = engine::Param(node, "end") == "end";
  const long by = Number(engine::Param(node, "by"));
  auto grown = [&](const std::string& added) { return back ? before + added : added + before; };
  bool ok = true;
  switch (FamilyOf(node)) {
    case F::kAddSame:
      return g[t] == grown(engine::Param(node, "added"));
    case F::kAddTwoBefore:
      // The added piece is cut from the same end of the term two before. Growing at the end by 1,
      // "AB" and "ABC" give "ABC" plus the B of "AB", "ABCB".
      return g[t] == grown(back ? runtime::Right(g[t - 2], by) : runtime::Left(g[t - 2], by));
    case F::kAddStepping: {
      // The new characters step from the end they are joined to: at the end, "AB" with steps +1
      // and +2 becomes "ABCD", both counted from B.
      const std::string added =
          Stepped(CodeAt(before, back ? -1 : 1), engine::Params(node, "step"), ok);
      return ok && g[t] == grown(added);
    }
    case F::kDoubledHalf: {
      // Only the first half is read, and the new character steps from its last one: "ABAB" with
      // step +1 has the half "AB", gains C and becomes "ABCABC". A group of fewer than two
      // characters has an empty half, so Stepped lowers ok and the check fails.
      const std::string half = runtime::Left(before, static_cast<long>(before.size()) / 2);
      const std::string next = Stepped(CodeAt(half, -1), {engine::Param(node, "step")}, ok);
      return ok && g[t] == half + next + half + next;
    }
    case F::kAddBothEnds: {
      const std::string front = Stepped(CodeAt(before, 1), engine::Params(node, "front"), ok);
      std::string back = Stepped(CodeAt(before, -1), engine::Params(node, "back"), ok);
      // The back steps are listed from the outside in, like the front ones, so the text made from
      // them must be turned round. From "M", front steps -2, -1 give "KL" and back steps +2, +1
      // give "ON", reversed to "NO": the result is "KLMNO".
      std::reverse(back.begin(), back.end());
      return ok && g[t] == front + before + back;
    }
    case F::kCutEnd:
      // The size test comes first so that Left is not asked for a negative length.
      return static_cast<long>(before.size()) >= by &&
             g[t] == runtime::Left(before, static_cast<long>(before.size()) - by);
    case F::kCutFront:
      return g[t] == runtime::MidFrom(before, by + 1);
    case F::kLengthPeriod: {
      const long p = Number(engine::Param(node, "period"));
      // Two earlier terms of the same phase are needed, at t - p and t - 2p, to know how that
      // phase changes.
      if (t < 2 * p) return false;
      const std::string& a = g[t - 2 * p];
      const std::string& b = g[t - p];
      // The new term must be as long as the one a period before, and that one no longer than the
      // one two periods before, so every position compared below exists in all three.
      if (g[t].size() != b.size() || b.size() > a.size()) return false;
      for (long q = 1; q <= static_cast<long>(b.size()); ++q) {
        // Each position must repeat its last code change. With period 1, "ACE", "BD", "CE" passes:
        // A, B, C and C, D, E both move by 1, and the E of the first term is not compared.
        if (CodeAt(g[t], q) - CodeAt(b, q) != CodeAt(b, q) - CodeAt(a, q)) return false;
      }
      return true;
    }
    default:
      return false;
  }
}

// The given groups that fix the rule's choices before it can reproduce any.
int Needed(const engine::Rule& node) {
  // These counts go to SpareTerms in CheckColumn, so a new family with more choices to fix than
  // two groups can settle needs its own case here.
  switch (FamilyOf(node)) {
    case F::kPeriod:
      return static_cast<int>(Number(engine::Param(node, "period")));
    case F::kSecondDifference:
    case F::kDiagonalRight:
    case F::kDiagonalLeft:
      return 3;
    case F::kRecurringDifferences:
      // A cycle of k steps is read from k differences, which take k + 1 groups.
      return static_cast<int>(engine::Params(node, "step").size()) + 1;
    case F::kEmpty:
      return 1;
    case F::kPositionSteps: {
      int needed = 2;
      for (const std::string& steps : engine::Params(node, "position")) {
        // The position with the longest pattern decides. A constant "+1" has no comma and stays at
        // the minimum of 2, while "(+1,-2)" has one comma and a parenthesis, giving 1 + 1 + 1 = 3.
        needed =
            std::max(needed, 1 + static_cast<int>(std::count(steps.begin(), steps.end(), ',')) +
                                 (steps[0] == '(' ? 1 : 0));
      }
      return needed;
    }
    case F::kLengthPeriod:
      // A phase shows its change only once it has appeared twice.
      return 2 * static_cast<int>(Number(engine::Param(node, "period")));
    default:
      return 2;
  }
}

// The first given group that the rule can be checked on: one with as many groups before it as
// the rule reads. A rule that reads its numbers off the last groups (a shift's steps) is
// checked on the earlier ones too.
int FirstChecked(const engine::Rule& node) {
  // This may be lower than Needed: a difference needs two groups to be fixed but can be tested
  // from index 1 on. It must not fall below the number of earlier groups that the family's test
  // reads, since those indexes are not checked there.
  switch (FamilyOf(node)) {
    case F::kPeriod:
    case F::kLengthPeriod:
      return Needed(node);
    case F::kSecondDifference:
    case F::kDiagonalRight:
    case F::kDiagonalLeft:
    case F::kAddTwoBefore:
      return 2;
    default:
      return 1;
  }
}

// Whether group t is what the rule makes of the groups before it. The rules whose fit checks
// every given group against its own steps (position steps, growing or shrinking every
// position, palindromes) reproduce every one after those that fixed them.
bool Reproduces(const engine::Rule& node, const Groups& g, int t) {
  // t must be at least FirstChecked(node); the period case, for one, reads g[t - period] without a
  // test.
  switch (FamilyOf(node)) {
    case F::kPeriod:
      return g[t] == g[t - Number(engine::Param(node, "period"))];
    case F::kDifference:
    case F::kSecondDifference:
    case F::kRatio:
    case F::kRecurringDifferences:
      return NumberReproduces(node, g, t);
    case F::kEmpty:
      return g[t].empty();
    case F::kShift:
      return ShiftReproduces(node, g, t);
    case F::kDiagonalRight:
    case F::kDiagonalLeft:
      return DiagonalReproduces(FamilyOf(node) == F::kDiagonalRight, g, t);
    case F::kPositionSteps:
    case F::kGrowEveryPosition:
    case F::kShrinkEveryPosition:
    case F::kPalindrome:
      return true;
    default:
      return LengthReproduces(node, g, t);
  }
}

// The bits of the rule's parameters.
double ParameterBits(const engine::Rule& node) {
  double bits = 0;
  for (const auto& [key, value] : node.params) {
    if (key == "added") {
      // This parameter is literal text, so it is priced by the character and not as a number.
      bits += static_cast<double>(value.size()) * engine::CharacterBits();
    } else if (key == "end") {
      bits += engine::ChoiceBits(2);
    } else if (key == "side") {
      bits += engine::ChoiceBits(2);
    } else if (key == "ratio") {
      // A ratio p/q with the smallest q up to 1000 that makes it whole.
      double ratio = 0;
      // A ratio that cannot be read as a finite number is charged a flat 64 bits, and the sum ends
      // there without the parameters after it.
      if (!Value(value, ratio) || !std::isfinite(ratio)) return bits + 64;
      // For 1.5, q = 1 leaves 0.5 over and q = 2 makes 3, so 3/2 is priced. The small tolerance
      // absorbs rounding in the product; when no smaller q fits, the search ends at 1000 and the
      // numerator is rounded.
      long long q = 1;
      while (q < 1000 && std::fabs(ratio * q - std::nearbyint(ratio * q)) > 1e-9) ++q;
      bits += engine::FractionBits(static_cast<long long>(std::nearbyint(ratio * q)), q);
    } else if (key == "position") {
      // A constant step, or a pattern of steps in parentheses: which, then its steps.
      bits += engine::ChoiceBits(2);
      // The parenthesis has to be skipped, since strtol would stop at it and read 0.
      std::size_t at = value[0] == '(' ? 1 : 0;
      // Only a pattern pays for its length. "(+1,-2)" is charged for the length 2 and then for the
      // numbers 1 and -2; a constant step is charged for its one number.
      if (at == 1) bits += engine::IntegerBits(std::count(value.begin(), value.end(), ',') + 1);
      while (at < value.size()) {
        // strtol stops at the comma or the closing parenthesis, and the search below finds the
        // next step. "keep" reads as 0 and is charged as such.
        bits += engine::IntegerBits(std::strtol(value.c_str() + at, nullptr, 10));
        at = value.find(',', at);
        if (at == std::string::npos) break;
        ++at;
      }
    } else {
      // Every key not named above is priced as a whole number, so a new parameter that holds other
      // text needs its own branch.
      bits += engine::IntegerBits(Number(value));
    }
  }
  return bits;
}

// "term 4", "terms 4 and 6", "terms 2, 4 and 6" (1-based).
std::string TermList(const std::vector<int>& terms) {
  // The list holds indexes from 0; 1 is added when they are printed.
  std::string text = terms.size() == 1 ? "term " : "terms ";
  for (std::size_t i = 0; i < terms.size(); ++i) {
    if (i > 0) text += i + 1 == terms.size() ? " and " : ", ";
    text += std::to_string(terms[i] + 1);
  }
  return text;
}

// The rule in words, without the column's name.
std::string Words(const engine::Rule& node) {
  // The phrases continue a sentence: CheckColumn puts "column 1 " or the like in front and may add
  // a remark on the groups that do not fit.
  const std::string end = engine::Param(node, "end");
  const std::string by = engine::Param(node, "by");
  switch (FamilyOf(node)) {
    case F::kNone:
      return "no rule fits: empty groups";
    case F::kPeriod:
      return "repeats every " + engine::Param(node, "period") + " terms";
    case F::kDifference:
      return "adds " + engine::Param(node, "step") + " to the term before";
    case F::kSecondDifference:
      return "the difference changes by " + engine::Param(node, "step") + " each time";
    case F::kRatio:
      return "multiplies the term before by " + engine::Param(node, "ratio");
    case F::kRecurringDifferences:
      return "adds " + Joined(node, "step", " ") + " in turn";
    case F::kEmpty:
      return "empty in every term";
    case F::kPositionSteps: {
      const std::vector<std::string> positions = engine::Params(node, "position");
      std::vector<int> kept;
      for (std::size_t p = 0; p < positions.size(); ++p) {
        // One kept position changes the whole sentence: the words then name the kept characters
        // only, and the steps of the others are left out.
        if (positions[p] == "keep") kept.push_back(static_cast<int>(p));
      }
      if (kept.empty()) {
        return "each character steps on by its own code steps (" + Joined(node, "position", " ") +
               ")";
      }
      std::string list;
      for (int p : kept) list += (list.empty() ? "" : ", ") + std::to_string(p + 1);
      return "no rule fits character " + list + ": keeps the last character";
    }
    case F::kShift: {
      const std::string side = engine::Param(node, "side");
      return "moves " + side + " by " + by + (by == "1" ? " character" : " characters") +
             ", the new ones stepping " + Joined(node, "step", ",");
    }
    case F::kDiagonalRight:
      return "the first character steps on; each other one follows the one before it in the "
             "term before";
    case F::kDiagonalLeft:
      return "the last character steps on; each other one follows the one after it in the term "
             "before";
    case F::kAddSame:
      return "adds \"" + engine::Param(node, "added") + "\" at the " + end + " each time";
    case F::kAddTwoBefore:
      return "adds at the " + end + " what was added the time before last";
    case F::kAddStepping:
      return "adds at the " + end + " characters stepping " + Joined(node, "step", ",") +
             " from the one next to them";
    case F::kDoubledHalf:
      return "a half written twice, growing by a character stepping " + engine::Param(node, "step");
    case F::kAddBothEnds:
      return "adds characters at both ends, stepping " + Joined(node, "front", ",") +
             " from the first and " + Joined(node, "back", ",") + " from the last character";
    case F::kGrowEveryPosition:
      return "grows by " + by + " characters, each position stepping on its own";
    case F::kCutEnd:
      return "loses " + by + " characters at the end each time";
    case F::kCutFront:
      return "loses " + by + " characters at the front each time";
    case F::kShrinkEveryPosition:
      return "loses " + by + " characters, each position stepping on its own";
    case F::kPalindrome:
      return "a palindrome whose first half grows as before";
    case F::kLengthPeriod:
      return "each term changes from the one " + engine::Param(node, "period") +
             " before as that one changed from the one before it";
    case F::kSegments:
      return "runs of one character, their count, places and code steps continued";
  }
  // Reached only when the stored number matches no family in the switch.
  return std::string();
}

}  // namespace

// The enumerator's value is the index into the table, without a range check. The names must stand
// in the order of ColumnFamily, and a new family needs its name at the matching place.
const char* ColumnFamilyName(ColumnFamily family) {
  static const char* const kNames[] = {"none",
                                       "period",
                                       "difference",
                                       "second-difference",
                                       "ratio",
                                       "recurring-differences",
                                       "empty",
                                       "position-steps",
                                       "shift",
                                       "diagonal-right",
                                       "diagonal-left",
                                       "add-same",
                                       "add-two-before",
                                       "add-stepping",
                                       "doubled-half",
                                       "add-both-ends",
                                       "grow-every-position",
                                       "cut-end",
                                       "cut-front",
                                       "shrink-every-position",
                                       "palindrome",
                                       "length-period",
                                       "segments"};
  return kNames[static_cast<int>(family)];
}

// Sets only the family, its name and the parameters. The part, cost, spare count and words are
// filled by CheckColumn, which reads these parameters.
engine::Rule ColumnNode(ColumnFamily family, ColumnParams params) {
  engine::Rule node;
  node.family = static_cast<int>(family);
  node.name = ColumnFamilyName(family);
  node.params = std::move(params);
  return node;
}

// `column` counts from 0 and is named from 1. The test runs over all given groups, including those
// the rule was read from, so a rule that continues the last terms can still be shown to miss
// earlier ones.
void CheckColumn(engine::Rule& node, int column, const std::vector<std::string>& given,
                 bool fallback) {
  node.part.name = "column " + std::to_string(column + 1);
  node.part.terms = given;
  // A fallback keeps these zeros: it gets words, but no price and no predicted terms.
  node.cost = 0;
  node.spare = 0;
  std::string words = node.part.name + " " + Words(node);
  // Segments are fitted by a scan that does not restate each given group; none is counted.
  if (!fallback && FamilyOf(node) != F::kSegments) {
    // Every rule pays the same for being picked among the families, then for its own parameters,
    // so rules with fewer or smaller parameters come out cheaper.
    node.cost = engine::ChoiceBits(kRuleFamilies) + ParameterBits(node);
    const int n = static_cast<int>(given.size());
    const int first = FirstChecked(node);
    node.spare = engine::SpareTerms(n, Needed(node), first,
                                    [&](int t) { return Reproduces(node, given, t); });
    std::vector<int> missed;
    // Starts at the first group that can be tested, not at the first one left over after fixing
    // the rule. For 1, 5, 7, 9 with difference +2, index 1 fails because 1 + 2 is not 5, and the
    // words end with "(which given term 2 does not follow)".
    for (int t = first; t < n; ++t) {
      if (!Reproduces(node, given, t)) missed.push_back(t);
    }
    if (!missed.empty()) {
      words += " (which given " + TermList(missed) +
               (missed.size() == 1 ? " does not follow)" : " do not follow)");
    }
  } else if (!fallback) {
    // Segments pay for the choice of family alone; their parameters are not priced, and spare
    // stays 0.
    node.cost = engine::ChoiceBits(kRuleFamilies);
  }
  node.words = words;
}

// The short form, without the column's name, which OrvineSolve puts in front as "col1: ". It does
// not tell whether the given groups follow the rule; that stands only in the node's words.
std::string ColumnRuleText(const engine::Rule& node) {
  const std::string end = engine::Param(node, "end");
  const std::string by = engine::Param(node, "by");
  switch (FamilyOf(node)) {
    case F::kNone:
      return "none";
    case F::kPeriod:
      return "period " + engine::Param(node, "period");
    case F::kDifference:
      return "difference " + engine::Param(node, "step");
    case F::kSecondDifference:
      return "second difference " + engine::Param(node, "step");
    case F::kRatio:
      return "ratio " + engine::Param(node, "ratio");
    case F::kRecurringDifferences:
      return "differences " + Joined(node, "step", " ") + " repeating";
    case F::kEmpty:
      return "empty";
    case F::kPositionSteps:
      return "steps " + Joined(node, "position", " ");
    case F::kShift:
      return "shift " + engine::Param(node, "side") + " " + by + ", new " +
             Joined(node, "step", ",");
    case F::kDiagonalRight:
      return "diagonal right";
    case F::kDiagonalLeft:
      return "diagonal left";
    case F::kAddSame:
      return "add \"" + engine::Param(node, "added") + "\" at the " + end;
    case F::kAddTwoBefore:
      return "add the " + end + " of the term two before";
    case F::kAddStepping:
      return "add at the " + end + " " + Joined(node, "step", ",");
    case F::kDoubledHalf:
      return "doubled half, step " + engine::Param(node, "step");
    case F::kAddBothEnds:
      return "add at both ends";
    case F::kGrowEveryPosition:
      return "grow every position by " + by;
    case F::kCutEnd:
      return "cut " + by + " at the end";
    case F::kCutFront:
      return "cut " + by + " at the front";
    case F::kShrinkEveryPosition:
      return "shrink every position by " + by;
    case F::kPalindrome:
      return "palindrome";
    case F::kLengthPeriod:
      return "length period " + engine::Param(node, "period");
    case F::kSegments:
      return "segments";
  }
  return "none";
}

// Tells only whether the rule can produce nothing but repeated or cycled values. OrvineSolve sets
// kOnlyCopies from it only for a column that is no fallback and has no spare terms, so a
// repetition that the given terms bear out is not flagged.
bool CopiesGroups(const engine::Rule& node) {
  // Steps that add up to 0 come back to where they started: the values cycle.
  auto cycles = [](const std::string& steps) {
    // "(+1,-1)" adds up to 0 and cycles, while "+2" does not. "keep" reads as 0 and so counts as a
    // copy, as the character stays the same.
    long sum = 0;
    for (std::size_t at = steps[0] == '(' ? 1 : 0; at < steps.size();) {
      sum += std::strtol(steps.c_str() + at, nullptr, 10);
      at = steps.find(',', at);
      if (at == std::string::npos) break;
      ++at;
    }
    return sum == 0;
  };
  switch (FamilyOf(node)) {
    case F::kPeriod:
      return true;
    case F::kDifference:
      // The step is compared as text, so a zero step has to be spelled "0" to match.
      return engine::Param(node, "step") == "0";
    case F::kRatio:
      return engine::Param(node, "ratio") == "1";
    case F::kRecurringDifferences:
      // Joined with commas because `cycles` splits its text at commas; the blank used for printing
      // would end the sum after the first step.
      return cycles(Joined(node, "step", ","));
    case F::kPositionSteps: {
      const std::vector<std::string> positions = engine::Params(node, "position");
      // Every position has to come back to its start; a single one that moves on makes the terms
      // new.
      return std::all_of(positions.begin(), positions.end(), cycles);
    }
    default:
      return false;
  }
}

}  // namespace orvine
