/*
 * Finishes the nodes of a rule tree and turns the finished tree into tag text, English words and
 * the engines' shared data. Nodes are finished from the leaves up: the numbers of a parent are
 * worked out from those already stored in its children. Rendering comes later, walks from a node
 * down into its children and leaves them unchanged. Nearly every step switches on the family and
 * picks children by fixed position, so the order of a family's children must stay the same in all
 * of these switches.
 */
#include "rule.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "common/bits.h"
#include "common/wrapping.h"
#include "count_letter.h"
#include "search_limits.h"

namespace ravlo {

namespace {

// Checks neither the index nor the pointer: callers rely on the family to have a child at that
// place, with a rule set.
const RuleNode& Child(const RuleNode& node, size_t i) { return *node.children[i].rule; }

// The five families here are the choices that kNumberRules counts, and OwnCost charges them for
// it. A letter rule is not among them; the number rule below it is.
bool IsNumberFamily(RuleFamily family) {
  return family == RuleFamily::kAdd || family == RuleFamily::kMul || family == RuleFamily::kDiv ||
         family == RuleFamily::kFib || family == RuleFamily::kDer;
}

// Every split pattern, in SplitSolver::ESplitPattern's order: its display name and the names
// of its head and its tail.
struct SplitPatternText {
  std::string_view name;
  std::string_view head;
  std::string_view tail;
};
// Indexed by the value of a split node, so the order is part of the data. The texts are literals
// that last as long as the program, which lets nodes keep views of them.
constexpr SplitPatternText kSplitPatternTexts[kSplitPatterns] = {
    {"a.start", "first character", "the rest"},
    {"a.end", "all but the last character", "last character"},
    {"n.start", "leading digits", "the rest"},
    {"n.end", "the start", "last non-digit and trailing digits"},
    {"mid", "first half", "second half"},
    {"cum", "first 1, 2, 3, ... characters", "the rest"},
    {"rcum", "first n-1, n-2, ... characters", "the rest"},
};

// The names of the head and the tail of a split pattern (a kind out of range reads as the
// last).
void SplitParts(int64_t kind, std::string_view& head, std::string_view& tail) {
  const SplitPatternText& text =
      kSplitPatternTexts[kind >= 0 && kind < kSplitPatterns ? kind : kSplitPatterns - 1];
  head = text.head;
  tail = text.tail;
}

// "1st sequence", "2nd sequence", ...: made once for every step an interleaving can have.
std::string_view SequenceName(size_t i) {
  // Nodes keep views into these strings, so the list must outlive them and stay unchanged once
  // built.
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (size_t k = 0; k <= kMaxTerms; ++k) {
      static const char* const kWords[] = {"1st", "2nd", "3rd"};
      names.push_back((k < 3 ? std::string(kWords[k]) : std::to_string(k + 1) + "th") +
                      " sequence");
    }
    return names;
  }();
  return i < kNames.size() ? std::string_view(kNames[i]) : std::string_view("a sequence");
}

// What a node calls the sequences of its children.
void NameParts(RuleNode& node) {
  // Skips a child the node does not have, so naming accepts a node with too few children, where
  // Child would read past the end.
  auto name = [&node](size_t i, std::string_view part) {
    if (i < node.children.size()) node.children[i].part = part;
  };
  switch (node.family) {
    case RuleFamily::kDer:
      name(0, "differences");
      break;
    case RuleFamily::kAlph:
      name(0, "alphabet positions (A = 0)");
      break;
    case RuleFamily::kAdding:
      name(0, node.mirrored ? "characters of the last term, from the end"
                            : "characters of the last term");
      break;
    case RuleFamily::kCut:
      name(0, "starts");
      name(1, "lengths");
      break;
    case RuleFamily::kSym:
      name(0, "right side");
      name(1, "left side");
      break;
    case RuleFamily::kTrim:
      name(0, "characters of the runs");
      // Count letters read as the lengths themselves when a letter rule continued them.
      if (node.children.size() > 1) {
        name(1, Child(node, 1).family == RuleFamily::kAlph
                    ? "run lengths"
                    : "run-length codes (B = 1, C = 2, ...)");
      }
      break;
    case RuleFamily::kSplit: {
      std::string_view head, tail;
      SplitParts(node.value, head, tail);
      name(0, head);
      name(1, tail);
      break;
    }
    case RuleFamily::kRep:
      for (size_t i = 0; i < node.children.size(); ++i) name(i, SequenceName(i));
      break;
    case RuleFamily::kSlice:
      name(0, "pieces per term (as letters, B = 1)");
      name(1, "pieces in a row");
      break;
    default:
      break;
  }
}

// The tag of the node itself, without its children's.
std::string OwnTag(const RuleNode& node) {
  switch (node.family) {
    case RuleFamily::kAdd:
      return node.value != 0 ? "(add)" : "(add:same)";
    case RuleFamily::kSrep:
      // A cycle of 3 found on 7 terms gives "(srep:3/7)". The second number is the full length, as
      // the stored terms may have been cut short.
      return "(srep:" + std::to_string(node.value) + "/" + std::to_string(node.length) + ")";
    case RuleFamily::kSplit:
      return "(split:" + std::string(SplitPatternName(static_cast<int32_t>(node.value))) + ")";
    case RuleFamily::kRep:
      return "(rep:" + std::to_string(node.value) + ")";
    case RuleFamily::kSlice:
      return "(slice:" + std::to_string(node.value) + ")";
    default:
      return std::string("(") + FamilyName(node.family) + ")";
  }
}

// Appends to one string through the whole recursion, parent before child. Two interleaved
// sequences, one with a step of 1 and one constant, give "(rep:2)[(add) (add:same) ]". Each
// bracket, slash or space written here has its counterpart in TagLength.
void AppendTags(const RuleNode& node, std::string& out) {
  out += OwnTag(node);
  const auto child = [&node, &out](size_t i) { AppendTags(Child(node, i), out); };
  switch (node.family) {
    case RuleFamily::kDer:
    case RuleFamily::kAlph:
    case RuleFamily::kAdding:
      child(0);
      break;
    case RuleFamily::kCut:
    case RuleFamily::kSlice:
      // The starts' and the pieces-per-term rules are not written.
      child(1);
      break;
    case RuleFamily::kSym:
      out += "[";
      child(0);
      out += "][";
      child(1);
      out += "]";
      break;
    case RuleFamily::kTrim:
      out += "[";
      child(0);
      out += " / ";
      child(1);
      out += "]";
      break;
    case RuleFamily::kSplit:
      out += "[ ";
      child(0);
      out += " ][ ";
      child(1);
      out += " ]";
      break;
    case RuleFamily::kRep:
      out += "[";
      for (size_t i = 0; i < node.children.size(); ++i) {
        child(i);
        // Follows the last child too, which is why TagLength adds one for each child.
        out += " ";
      }
      out += "]";
      break;
    default:
      break;
  }
}

// Gives the size of what AppendTags would write, looking one level down only, since each child
// already stores its own length. RenderTags reserves by this number and the search memory counts
// it as the size of a rule, so a change to the punctuation must be made in both functions.
size_t TagLength(const RuleNode& node) {
  size_t length = OwnTag(node).size();
  const auto child = [&node](size_t i) { return Child(node, i).tagLength; };
  switch (node.family) {
    case RuleFamily::kDer:
    case RuleFamily::kAlph:
    case RuleFamily::kAdding:
      return length + child(0);
    case RuleFamily::kCut:
    case RuleFamily::kSlice:
      return length + child(1);
    case RuleFamily::kSym:
      return length + 4 + child(0) + child(1);  // "[" "][" "]"
    case RuleFamily::kTrim:
      return length + 5 + child(0) + child(1);  // "[" " / " "]"
    case RuleFamily::kSplit:
      return length + 8 + child(0) + child(1);  // "[ " " ][ " " ]"
    case RuleFamily::kRep:
      // The two brackets. For "(rep:2)[(add) (add:same) ]" the sum is 7 + 2 + (5 + 1) + (10 + 1) =
      // 26.
      length += 2;
      for (size_t i = 0; i < node.children.size(); ++i) length += child(i) + 1;
      return length;
    default:
      return length;
  }
}

// The bits of the node's own choices and numbers, without its children's.
double OwnCost(const RuleNode& node) {
  double bits = node.rosterChoice ? engine::ChoiceBits(kRosterClasses) : 0;
  // Comes on top of the roster choice: a number rule found by a search pays for both choices, one
  // directly below a letter, cut or difference rule only for this one.
  if (IsNumberFamily(node.family)) bits += engine::ChoiceBits(kNumberRules);
  switch (node.family) {
    case RuleFamily::kAdd:
    case RuleFamily::kMul:
    case RuleFamily::kDiv:
      return bits + engine::IntegerBits(node.value);
    case RuleFamily::kAdding:
      return bits + engine::IntegerBits(node.value) + 1;  // and which end grows
    case RuleFamily::kCut:
      return bits + 1;  // which end the pieces are counted from
    case RuleFamily::kSrep: {
      bits += engine::IntegerBits(node.value);
      // Stating a cycle takes its length and each of its terms. The smaller of the two sizes keeps
      // the loop inside the stored terms, which may be fewer than the sequence had.
      const size_t cycle = std::min(static_cast<size_t>(node.value), node.terms.size());
      for (size_t i = 0; i < cycle; ++i) bits += engine::PlainTermBits(node.terms[i]);
      return bits;
    }
    case RuleFamily::kSplit:
      return bits + engine::ChoiceBits(kSplitPatterns);
    case RuleFamily::kRep:
    case RuleFamily::kSlice:
      return bits + engine::IntegerBits(node.value);
    default:
      return bits;
  }
}

// Counts the terms the rule predicted rather than was fitted to. It starts from length, not from
// the stored terms, because those may be cut to the ones shown.
int Spare(const RuleNode& node) {
  const int n = node.length;
  const auto child = [&node](size_t i) { return Child(node, i).spare; };
  int spare = 0;
  switch (node.family) {
    case RuleFamily::kAdd:
      // The first term fixes a constant; the first two a step.
      spare = node.value == 0 ? n - 1 : n - 2;
      break;
    case RuleFamily::kMul:
    case RuleFamily::kDiv:
    case RuleFamily::kFib:
      spare = n - 2;
      break;
    case RuleFamily::kDer:
    case RuleFamily::kAlph:
      // The child has already paid for its own choices. 1, 2, 4, 7, 11 has the four differences 1,
      // 2, 3, 4; their step rule leaves 4 - 2 = 2, and that is the answer here.
      spare = child(0);
      break;
    case RuleFamily::kAdding:
      // The characters of the last term: every value of them beyond the fixed ones predicted
      // one more character, and every term adds value of them.
      spare = node.value > 0 ? static_cast<int>(child(0) / node.value) : 0;
      break;
    case RuleFamily::kCut:
    case RuleFamily::kSym:
    case RuleFamily::kTrim:
    case RuleFamily::kSplit:
    case RuleFamily::kSlice:
      // Both rules describe every term: a term is predicted when both predict it.
      spare = std::min(child(0), child(1));
      break;
    case RuleFamily::kSrep:
      // The first cycle is given and everything after it is predicted: a cycle of 3 on 7 terms
      // leaves 4.
      spare = n - static_cast<int>(node.value);
      break;
    case RuleFamily::kRep: {
      // The sequences take separate terms: their predictions add up, as long as each of them
      // predicted something (a sequence that was merely fitted predicts nothing of the whole).
      for (size_t i = 0; i < node.children.size(); ++i) {
        // In 1, a, 2, b, 3, c each sequence has three terms and a step rule that leaves 1, so the
        // whole leaves 2. Had one of them left 0, the answer would be 0 and not 1.
        if (child(i) <= 0) return 0;
        spare += child(i);
      }
      break;
    }
  }
  // At least one term always counts as given. The lower bound is applied last, so that an empty
  // sequence, where n - 1 is -1, still gives 0.
  return std::max(0, std::min(spare, n - 1));
}

// ---------------------------------------------------------------------------------------------
// Words.

std::string Join(const std::vector<std::string>& items, size_t most = 6) {
  std::string out;
  for (size_t i = 0; i < items.size() && i < most; ++i) {
    if (i > 0) out += ", ";
    out += items[i];
  }
  // Seven items under the default limit show as six and then ", ..."; exactly six show in full.
  if (items.size() > most) out += ", ...";
  return out;
}

// Brings its own leading space and vanishes for an empty list, so callers can append it without a
// test.
std::string Shown(const std::vector<std::string>& items) {
  return items.empty() ? std::string() : " (" + Join(items) + ")";
}

std::string Plural(long long n, const std::string& word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// "part (terms): words" for child i.
std::string Described(const RuleNode& node, size_t i) {
  // RuleWords calls this function and is called by it, so the words nest as deep as the tree. The
  // part name is the one NameParts set, so the node must have been through FinishRule.
  const RuleNode& child = Child(node, i);
  return std::string(node.children[i].part) + Shown(child.terms) + ": " + RuleWords(child);
}

std::string NumberWords(const RuleNode& node) {
  const long long v = node.value;
  switch (node.family) {
    case RuleFamily::kAdd:
      if (v == 0) return node.terms.empty() ? "always the same number" : "always " + node.terms[0];
      // The verb carries the sign: a step of -3 reads "subtract 3 each time".
      return v > 0 ? "add " + std::to_string(v) + " each time"
                   : "subtract " + std::to_string(-v) + " each time";
    case RuleFamily::kMul:
      return "multiply by " + std::to_string(v) + " each time";
    case RuleFamily::kDiv:
      return "divide by " + std::to_string(v) + " each time, dropping any remainder";
    case RuleFamily::kFib:
      return "each number is the sum of the two before it";
    default:
      // RuleWords sends only difference rules this far; child 0 is the rule of the differences.
      return "the " + Described(node, 0);
  }
}

std::string LetterWords(const RuleNode& node) {
  bool letters = true;
  for (const std::string& t : node.terms) {
    // Looks at the first byte of each term only, and a single empty term or non-letter turns the
    // wording to "character". The cast is needed because isalpha is undefined for negative char
    // values.
    letters = letters && !t.empty() && std::isalpha(static_cast<unsigned char>(t[0]));
  }
  const std::string unit = letters ? "letter" : "character";
  const RuleNode& positions = Child(node, 0);
  // Only a constant step has phrases of its own; any other number rule is worded through the list
  // of positions at the end.
  if (positions.family == RuleFamily::kAdd) {
    const long long d = positions.value;
    if (d == 0) return node.terms.empty() ? "always the same " + unit : "always " + node.terms[0];
    if (d == 1) return "the next " + unit + " each time";
    if (d == -1) return "the " + unit + " before each time";
    if (d > 0) return "step " + std::to_string(d) + " " + unit + "s forward each time";
    return "step " + std::to_string(-d) + " " + unit + "s back each time";
  }
  return unit + "s by their place in the alphabet" + Shown(positions.terms) + ": " +
         RuleWords(positions);
}

}  // namespace

// Unlike SplitParts, which falls back to the last pattern, a kind out of range gives an empty name
// here.
std::string_view SplitPatternName(int64_t kind) {
  return kind >= 0 && kind < kSplitPatterns ? kSplitPatternTexts[kind].name : std::string_view();
}

// The tags of add, srep, split, rep and slice are spelled out again in OwnTag, so renaming one of
// these takes a change in both places.
const char* FamilyName(RuleFamily family) {
  switch (family) {
    case RuleFamily::kAdd:
      return "add";
    case RuleFamily::kMul:
      return "mul";
    case RuleFamily::kDiv:
      return "div";
    case RuleFamily::kFib:
      return "fib";
    case RuleFamily::kDer:
      return "der";
    case RuleFamily::kAlph:
      return "alph";
    case RuleFamily::kAdding:
      return "adding";
    case RuleFamily::kCut:
      return "cut";
    case RuleFamily::kSym:
      return "sym";
    case RuleFamily::kSrep:
      return "srep";
    case RuleFamily::kTrim:
      return "trim";
    case RuleFamily::kSplit:
      return "split";
    case RuleFamily::kRep:
      return "rep";
    case RuleFamily::kSlice:
      return "slice";
  }
  // Reached only by a value that is no enumerator, as every family returns above.
  return "";
}

std::vector<std::string> ShownTerms(const std::vector<std::string>& terms, size_t most) {
  // The argument can raise the limit but not lower it: of 50 terms, most = 3 still gives 24 and
  // most = 30 gives 30.
  const size_t shown = std::min(terms.size(), std::max(most, kShownTerms));
  return std::vector<std::string>(terms.begin(), terms.begin() + static_cast<ptrdiff_t>(shown));
}

std::vector<std::string> ShownNumbers(const std::vector<int32_t>& numbers) {
  const size_t shown = std::min(numbers.size(), kShownTerms);
  std::vector<std::string> out;
  out.reserve(shown);
  for (size_t i = 0; i < shown; ++i) out.push_back(std::to_string(numbers[i]));
  return out;
}

// The children must be finished first, since their cost, spare and tagLength are read as they
// stand. The node becomes const on return, so this is the last chance to set its fields.
RulePtr FinishRule(RuleNode node) {
  NameParts(node);
  node.cost = OwnCost(node);
  // Adds up per place in the tree: a shared rule that serves as two children is charged twice.
  for (const RuleNode::Child& child : node.children) node.cost += child.rule->cost;
  node.spare = Spare(node);
  node.tagLength = TagLength(node);
  return std::make_shared<const RuleNode>(std::move(node));
}

std::string RenderTags(const RuleNode& rule) {
  std::string out;
  // The stored length is meant to equal the final size, so appending needs no further allocation.
  out.reserve(rule.tagLength);
  AppendTags(rule, out);
  return out;
}

std::string RuleWords(const RuleNode& node) {
  switch (node.family) {
    case RuleFamily::kAdd:
    case RuleFamily::kMul:
    case RuleFamily::kDiv:
    case RuleFamily::kFib:
    case RuleFamily::kDer:
      return NumberWords(node);
    case RuleFamily::kAlph:
      return LetterWords(node);
    case RuleFamily::kAdding:
      return "each term adds " + Plural(node.value, "character") + " at its " +
             (node.mirrored ? "start" : "end") + "; the " + Described(node, 0);
    case RuleFamily::kCut: {
      // The starts appear only as a list of terms; just the lengths have their rule worded, in
      // line with the tag, which leaves out the rule of the starts too.
      const RuleNode& lengths = Child(node, 1);
      return std::string("each term is a piece of the first term") +
             (node.mirrored ? ", counted from its end" : "") + ", starting at" +
             Shown(Child(node, 0).terms) + "; the lengths" + Shown(lengths.terms) + ": " +
             RuleWords(lengths);
    }
    case RuleFamily::kSym:
      return "each term grows at both ends around the first; " + Described(node, 0) + "; " +
             Described(node, 1);
    case RuleFamily::kSrep: {
      const size_t cycle = std::min(static_cast<size_t>(node.value), node.terms.size());
      // Raises the limit of Join to 12, so that a cycle of up to 12 terms is shown whole.
      return "repeats the cycle " +
             Join(std::vector<std::string>(node.terms.begin(),
                                           node.terms.begin() + static_cast<ptrdiff_t>(cycle)),
                  12);
    }
    case RuleFamily::kTrim: {
      const RuleNode& runs = Child(node, 1);
      // Count letters continued by a letter rule read as the lengths themselves.
      const RuleNode& shown = runs.family == RuleFamily::kAlph ? Child(runs, 0) : runs;
      // NameParts chooses the name of child 1 by the same test for a letter rule, so the name and
      // the terms shown beside it agree. Change the two together.
      return "runs of equal characters; " + Described(node, 0) + "; " +
             std::string(node.children[1].part) + Shown(shown.terms) + ": " + RuleWords(shown);
    }
    case RuleFamily::kSplit:
      return Described(node, 0) + "; " + Described(node, 1);
    case RuleFamily::kRep: {
      std::string words = Plural(node.value, "sequence") + " take turns";
      for (size_t i = 0; i < node.children.size(); ++i) words += "; " + Described(node, i);
      return words;
    }
    case RuleFamily::kSlice: {
      std::vector<std::string> counts;
      for (const std::string& letter : Child(node, 0).terms) {
        // The counts are stored as letters and turned back into numbers for the reader; an empty
        // term counts as 0.
        counts.push_back(std::to_string(letter.empty() ? 0 : CountOfLetter(letter[0])));
      }
      return "each term is made of " + std::to_string(node.value) + "-character pieces, " +
             Join(counts) + " per term; the " + Described(node, 1);
    }
  }
  return std::string();
}

bool RuleWrapped(const RuleNode& rule) {
  // The flag covers one node's own arithmetic and FinishRule does not gather it upward, hence the
  // walk through the children, which ends at the first hit.
  if (rule.wrapped) return true;
  return std::any_of(rule.children.begin(), rule.children.end(),
                     [](const RuleNode::Child& child) { return RuleWrapped(*child.rule); });
}

engine::Rule ToEngineRule(const RuleNode& node, const std::string& part) {
  engine::Rule out;
  // The enumerator's number is passed on as it is, so reordering RuleFamily changes what users of
  // the shared data receive.
  out.family = static_cast<int>(node.family);
  out.name = FamilyName(node.family);
  const std::string value = std::to_string(node.value);
  switch (node.family) {
    case RuleFamily::kAdd:
      out.params = {{"step", value}};
      break;
    case RuleFamily::kMul:
      out.params = {{"ratio", value}};
      break;
    case RuleFamily::kDiv:
      out.params = {{"divisor", value}};
      break;
    case RuleFamily::kAdding:
      out.params = {{"characters", value}, {"at", node.mirrored ? "start" : "end"}};
      break;
    case RuleFamily::kCut:
      out.params = {{"from", node.mirrored ? "end" : "start"}};
      break;
    case RuleFamily::kSrep:
      out.params = {{"period", value}, {"terms", std::to_string(node.length)}};
      break;
    case RuleFamily::kSplit:
      out.params = {{"split", std::string(SplitPatternName(static_cast<int32_t>(node.value)))}};
      break;
    case RuleFamily::kRep:
      out.params = {{"step", value}};
      break;
    case RuleFamily::kSlice:
      out.params = {{"width", value}};
      break;
    // The fib, der, alph, sym and trim families fix no number of their own, so their params stay
    // as they were created.
    default:
      break;
  }
  out.part.name = part;
  out.part.terms = node.terms;
  // Made afresh at each level, and the words of a parent already contain those of its children, so
  // the work grows with the depth of the tree.
  out.words = RuleWords(node);
  out.cost = node.cost;
  out.spare = node.spare;
  for (size_t i = 0; i < node.children.size(); ++i) {
    engine::Rule child = ToEngineRule(*node.children[i].rule, std::string(node.children[i].part));
    // Only interleaved sequences are made of whole terms of the parent, so only they have a place
    // among its terms to record. With a step of 2, child 1 gets firstTerm 1 and termStep 2: terms
    // 1, 3, 5 and so on, counted from 0.
    if (node.family == RuleFamily::kRep) {
      // Sequence i takes terms i, i + step, i + 2 * step, ...
      child.part.firstTerm = static_cast<int>(i);
      child.part.termStep = static_cast<int>(node.value);
    }
    out.children.push_back(std::move(child));
  }
  return out;
}

}  // namespace ravlo
