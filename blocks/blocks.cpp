// BlocksSolve: reads the terms, asks the search for the simplest group structure (or two of them
// on every other term), and states what it found as an answer, a rule text, words and a tree.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "blocks/blocks_api.h"
#include "blocks_search.h"
#include "common/bits.h"
#include "common/term_text.h"

namespace blocks {
namespace {

// Solve checks the number of terms against these two limits before it reads any term, so the later
// code can index the first values without testing for an empty list.
constexpr size_t kMinTerms = 4;
constexpr size_t kMaxTerms = 200;
constexpr int32_t kMaxCount = 1000;
// The minus sign is not counted. Twelve digits fit a long long, so the std::stoll in Read cannot
// go out of range.
constexpr size_t kMaxDigits = 12;

// How the terms read: numbers, or letters of one case by their alphabet position (A = 1).
struct Reading {
  // False means the values are plain numbers. A default Reading therefore serves wherever sizes
  // and steps must be written as numbers, even in a series of letters.
  bool letters = false;
  bool upper = true;
  std::vector<Value> values;
};

// The reason the terms are outside the limits, or "" with the reading filled in.
std::string Read(const std::vector<std::string>& terms, Reading& reading) {
  // These collect which kinds of term occur. The mix is judged after the loop, so a term that is
  // neither an integer nor a letter is reported before a mixture of kinds. When Read returns a
  // reason, the reading may be half filled and must not be used.
  bool numbers = false, small = false, capitals = false;
  for (const std::string& t : terms) {
    if (common::IsDecimalInteger(t)) {
      if (t.size() - (t[0] == '-' ? 1 : 0) > kMaxDigits) {
        return "numbers must have at most " + std::to_string(kMaxDigits) + " digits";
      }
      numbers = true;
      reading.values.push_back(std::stoll(t));
    } else if (t.size() == 1 && common::IsLetter(t[0])) {
      small = small || common::IsLowerLetter(t[0]);
      capitals = capitals || common::IsUpperLetter(t[0]);
      reading.values.push_back(common::LetterIndex(t[0]) + 1);  // A = 1
    } else {
      return "terms must be integers or single letters";
    }
  }
  if (numbers && (small || capitals)) return "terms must be all integers or all letters";
  if (small && capitals) return "letters must be all capitals or all small letters";
  // An accepted list is either all numbers or all letters, and has at most one case, so these two
  // flags describe every term.
  reading.letters = small || capitals;
  reading.upper = capitals;
  return "";
}

// Turns a value back into the form in which Read found it: with capitals, 3 gives "C". For letters
// the value must lie in 1 to 26 to give a letter, which is why Solve checks that range before it
// writes an answer.
std::string Text(Value v, const Reading& reading) {
  if (!reading.letters) return std::to_string(v);
  return std::string(1, static_cast<char>((reading.upper ? 'A' : 'a') + v - 1));
}

std::string Join(const std::vector<Value>& values, const Reading& reading) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? " " : "") + Text(values[i], reading);
  return out;
}

// True when the values are better stated by a formula: constant first or second differences,
// or a constant whole ratio.
bool PlainProgression(const std::vector<Value>& values) {
  // Each pass tests the current row for being constant, then replaces it by its differences. A row
  // counts only with four or more entries, so constant first differences need five terms and
  // constant second differences six: 1 3 6 10 15 21 gives 2 3 4 5 6, then 1 1 1 1, which is
  // accepted.
  std::vector<Value> d = values;
  for (int order = 0; order <= 2 && d.size() >= 4; ++order) {
    if (std::all_of(d.begin(), d.end(), [&](Value x) { return x == d[0]; })) return true;
    std::vector<Value> next;
    for (size_t i = 1; i < d.size(); ++i) next.push_back(d[i] - d[i - 1]);
    d = next;
  }
  // Zero cannot be divided by, and a series starting there has no ratio.
  if (values[0] == 0) return false;
  const Value ratio = values[1] / values[0];
  // The division truncates, so the product is compared as well: 2 5 gives ratio 2, but 2 * 2 is
  // not 5. A series that shrinks, such as 8 4 2 1, gives ratio 0 and does not count as a
  // progression here.
  if (ratio == 0 || ratio == 1 || values[1] != ratio * values[0]) return false;
  for (size_t i = 1; i < values.size(); ++i) {
    if (values[i] != ratio * values[i - 1]) return false;
  }
  return true;
}

// The terms written out, the price a structure must beat: each term plainly, or the first term
// and then each difference (which is cheaper for terms that wander by small steps), whichever
// is shorter.
double LiteralBits(const std::vector<std::string>& terms, const std::vector<Value>& values) {
  // The two lists run in parallel: values[i] is terms[i] as read. Both totals start with the same
  // price for the first term and differ from the second term on.
  double plain = 0, differences = 0;
  for (size_t i = 0; i < terms.size(); ++i) {
    plain += engine::PlainTermBits(terms[i]);
    differences += i == 0 ? engine::PlainTermBits(terms[i])
                          : 1 + engine::IntegerBits(values[i] - values[i - 1]);
  }
  return std::min(plain, differences);
}

// ---- What the search found, whole ------------------------------------------------------------

// One side of an interleaving: a structure of groups, or a plain rule of its terms.
struct Side {
  // Tells which of the two members below holds the side's rule; the other must not be read.
  bool grouped = false;
  Structure structure;
  Seq plain;
  double Cost() const { return grouped ? structure.cost : plain.cost; }
  // A plain rule has one value per term, so its count of needed groups is also a count of terms
  // and can stand beside the structure's.
  int Needed() const { return grouped ? structure.needed : plain.neededGroups; }
};

// The rule chosen for all the terms, in one of two forms. For an interleaving FindInterleaved
// fills in cost and needed; for a single structure Solve copies them from it. Both refer to the
// whole list of terms, not to one side.
struct Found {
  bool interleaved = false;
  Structure structure;  // when not interleaved
  Side sides[2];        // when interleaved: the terms 0, 2, 4, ... and 1, 3, 5, ...
  double cost = 0;
  int needed = 0;

  // Writes the series from its first term, given terms included, so a caller can compare the start
  // with what was given and take the rest as the continuation. False means that some value does
  // not exist.
  bool Generate(size_t total, std::vector<Value>& out) const {
    if (!interleaved) return structure.Generate(total, out);
    std::vector<Value> half[2];
    for (int h = 0; h < 2; ++h) {
      // The even positions get the extra term when the total is odd: 7 terms split into 4 for side
      // 0 and 3 for side 1.
      const size_t want = (total + 1 - static_cast<size_t>(h)) / 2;
      if (sides[h].grouped) {
        if (!sides[h].structure.Generate(want, half[h])) return false;
      } else {
        for (size_t i = 0; i < want; ++i) {
          const Maybe v = sides[h].plain.At(static_cast<Value>(i));
          if (!v) return false;
          half[h].push_back(*v);
        }
      }
    }
    out.clear();
    // Weaves the sides together again: position 5 is value 2 of side 1.
    for (size_t i = 0; i < total; ++i) out.push_back(half[i % 2][i / 2]);
    return true;
  }
};

bool FindInterleaved(const Reading& reading, double plainBits, size_t count, Progress& progress,
                     Found& found) {
  const std::vector<Value>& v = reading.values;
  if (v.size() < 10) return false;  // each side needs two whole groups and a value to spare
  found = Found();
  found.interleaved = true;
  // The interleaving has a price of its own, to which the cost of each side is added, so it
  // competes with other rules on the same scale.
  found.cost = engine::ChoiceBits(3);
  for (int h = 0; h < 2; ++h) {
    std::vector<Value> half;
    for (size_t i = static_cast<size_t>(h); i < v.size(); i += 2) half.push_back(v[i]);
    // A reference, so the results land directly in found.
    Side& side = found.sides[h];
    SearchOptions options;
    options.letters = reading.letters;
    options.turns = false;  // one structure a side: two levels of choice fit noise
    options.progress = &progress;
    std::vector<std::string> halfTerms;
    for (Value x : half) halfTerms.push_back(Text(x, reading));
    // The side is judged against the price of its own terms, not of the whole list. Half the
    // wanted terms plus one is enough for either side: of 3 wanted terms one side may have to
    // supply 2, and 3 / 2 + 1 is 2.
    side.grouped =
        FindStructure(half, options, LiteralBits(halfTerms, half), count / 2 + 1, side.structure);
    if (progress.stopped) return false;
    // A side that a plain rule states more cheaply is that rule, not groups.
    Seq plain;
    if (FitPlain(half, reading.letters, plain) &&
        (!side.grouped || plain.cost < side.structure.cost)) {
      side.grouped = false;
      side.plain = plain;
    }
    // Without groups the side has to have a plain rule, which shows by its values being filled. If
    // it has neither, one unexplained side spoils the whole interleaving.
    if (!side.grouped && side.plain.values.empty()) return false;
    found.cost += side.Cost();
    // Converts a count of terms within the side into a count of terms of the whole list. The k-th
    // term of side h stands at index 2 * (k - 1) + h, so a side 1 that needs 3 terms needs the
    // first 6 of the list, and a side 0 that needs 3 needs the first 5.
    found.needed = std::max(found.needed, side.Needed() > 0 ? 2 * (side.Needed() - 1) + h + 1 : 0);
  }
  // Two plain rules make an interleaving without any groups, which is not what is looked for here.
  if (!found.sides[0].grouped && !found.sides[1].grouped) return false;
  // The rule must save at least kLeastSaving bits, and must be settled before the last given term,
  // so that at least one given term confirms it.
  if (found.cost > plainBits - kLeastSaving || found.needed >= static_cast<int>(v.size())) {
    return false;
  }
  std::vector<Value> out;
  // A last check by regeneration: the rule must reproduce every given term and also supply count
  // more.
  return found.Generate(v.size() + count, out) && std::equal(v.begin(), v.end(), out.begin());
}

// ---- Symbols ---------------------------------------------------------------------------------

std::string SeqSymbol(const Seq& s, const Reading& reading, bool value);
// Declared ahead because the calls form a circle: a nested sequence holds a structure, whose
// tracks hold sequences again.
std::string StructureSymbol(const Structure& s, const Reading& reading);

// The flag value is true when the sequence yields terms of the series, which are written as
// letters if the terms are letters. Sizes and steps pass false and stay numbers.
std::string SeqSymbol(const Seq& s, const Reading& reading, bool value) {
  const Reading numbers;
  const Reading& r = value ? reading : numbers;
  switch (s.kind) {
    case Family::kConstant:
      return Text(s.values[0], r);
    case Family::kAdd:
      // A negative step brings its own minus sign, so only the others get a plus: start 7 with
      // step 2 gives "7+2n", with step -1 "7-1n".
      return Text(s.values[0], r) + (s.values[1] < 0 ? "" : "+") + std::to_string(s.values[1]) +
             "n";
    case Family::kCycle: {
      std::string out = "[";
      for (size_t i = 0; i < s.values.size(); ++i) out += (i ? "," : "") + Text(s.values[i], r);
      return out + "]";
    }
    case Family::kNested:
      return "{" + StructureSymbol(*s.inner, r) + "}";
    default:
      return "";
  }
}

// Writes only the parameters the shape has. The start of a run is the value it repeats, hence the
// other label, and the size of a mountain or zigzag is its height.
std::string TrackSymbol(const Track& t, const Reading& reading) {
  std::string out = FamilyName(t.shape);
  if (t.shape == Family::kPrefix) out += std::string(":") + KnownName(t.known);
  out += "(";
  if (t.HasStart())
    out +=
        (t.shape == Family::kRun ? "value=" : "start=") + SeqSymbol(t.start, reading, true) + ", ";
  if (t.HasStep()) out += "step=" + SeqSymbol(t.step, reading, false) + ", ";
  const bool peak = t.shape == Family::kMountain || t.shape == Family::kZigzag;
  return out + (peak ? "height=" : "size=") + SeqSymbol(t.size, reading, false) + ")";
}

// Relies on a structure having one or two tracks; with two, the groups take turns between them.
std::string StructureSymbol(const Structure& s, const Reading& reading) {
  if (s.tracks.size() == 1) return TrackSymbol(s.tracks[0], reading);
  return "turns[" + TrackSymbol(s.tracks[0], reading) + " | " + TrackSymbol(s.tracks[1], reading) +
         "]";
}

std::string FoundSymbol(const Found& f, const Reading& reading) {
  if (!f.interleaved) return StructureSymbol(f.structure, reading);
  std::string out = "interleaved[";
  for (int h = 0; h < 2; ++h) {
    const Side& side = f.sides[h];
    out += (h ? " | " : "") + (side.grouped ? StructureSymbol(side.structure, reading)
                                            : SeqSymbol(side.plain, reading, true));
  }
  return out + "]";
}

// ---- Words -----------------------------------------------------------------------------------

std::string StructureWords(const Structure& s, const Reading& reading, size_t given);

std::string Times(Value k) {
  if (k == 1) return "one time";
  if (k == 2) return "two times";
  return std::to_string(k) + " times";
}

std::string Number(Value k) {
  static const char* const names[] = {"zero", "one",   "two",   "three", "four", "five",
                                      "six",  "seven", "eight", "nine",  "ten"};
  return k >= 0 && k <= 10 ? names[k] : std::to_string(k);
}

// The first few values of a parameter, "7, 8, 9, ...".
std::string Listed(const Seq& s, const Reading& reading) {
  // Stops early when the sequence has no further value, so the list may show fewer than three.
  std::string out;
  for (Value i = 0; i < 3; ++i) {
    const Maybe v = s.At(i);
    if (!v) break;
    out += Text(*v, reading) + ", ";
  }
  return out + "...";
}

// A cycle's values, "1, 2, 3".
std::string CycleList(const Seq& s, const Reading& reading) {
  std::string out;
  for (size_t i = 0; i < s.values.size(); ++i) out += (i ? ", " : "") + Text(s.values[i], reading);
  return out;
}

// A parameter in words, for the rules without a phrase of their own.
std::string SeqWords(const Seq& s, const Reading& reading) {
  switch (s.kind) {
    case Family::kConstant:
      return Text(s.values[0], reading) + " each time";
    case Family::kAdd:
      return "from " + Text(s.values[0], reading) + ", " +
             (s.values[1] > 0 ? std::to_string(s.values[1]) + " more"
                              : std::to_string(-s.values[1]) + " less") +
             " each time";
    case Family::kCycle: {
      std::string out = "cycling ";
      for (size_t i = 0; i < s.values.size(); ++i)
        out += (i ? ", " : "") + Text(s.values[i], reading);
      return out;
    }
    case Family::kNested:
      return "in groups of its own (" + StructureWords(*s.inner, reading, 0) + ")";
    default:
      return "";
  }
}

// The same size reads differently by shape: as repetitions for run, as a height for peak,
// otherwise as a length. A step of -2 gives "each one two shorter", or "each value repeated two
// times fewer than the one before" for run.
std::string SizeWords(const Seq& s, bool run, bool peak) {
  const Reading numbers;
  const std::string unit = peak ? " high" : " long";
  if (s.kind == Family::kConstant) {
    if (run) return "each value repeated " + Times(s.values[0]);
    return "each " + std::to_string(s.values[0]) + unit;
  }
  if (s.kind == Family::kAdd) {
    const Value k = s.values[1];
    if (run) {
      return "each value repeated " + Times(k > 0 ? k : -k) + (k > 0 ? " more" : " fewer") +
             " than the one before";
    }
    const std::string more =
        peak ? (k > 0 ? " higher" : " lower") : (k > 0 ? " longer" : " shorter");
    return "each one" + (k == 1 || k == -1 ? "" : " " + Number(k > 0 ? k : -k)) + more;
  }
  if (s.kind == Family::kCycle) {
    std::string out;
    for (size_t i = 0; i < s.values.size(); ++i) {
      out += (i ? ", " : "") + std::to_string(s.values[i]);
    }
    return (run ? "repeated " + out + " times" : (peak ? "heights " : "lengths ") + out) +
           " in turn";
  }
  if (s.kind == Family::kNested) {
    // The inner structure describes sizes, so it is worded with the number reading even when the
    // terms are letters.
    return std::string(peak ? "heights" : "lengths") + " in groups of their own (" +
           StructureWords(*s.inner, numbers, 0) + ")";
  }
  return (peak ? "heights " : "lengths ") + SeqWords(s, numbers);
}

std::string StartWords(const Seq& s, const Reading& reading) {
  switch (s.kind) {
    case Family::kConstant:
      return "from " + Text(s.values[0], reading);
    case Family::kAdd:
      return "from " + Listed(s, reading);
    case Family::kCycle:
      return "from " + CycleList(s, reading) + " in turn";
    default:
      return "from starts " + SeqWords(s, reading);
  }
}

// The direction carries the sign and a step of one is left implicit: 1 gives "up", -3 gives "down
// by 3".
std::string StepWords(Value d) {
  const std::string way = d > 0 ? "up" : "down";
  return way + (d == 1 || d == -1 ? "" : " by " + std::to_string(d > 0 ? d : -d));
}

// A constant step gets the short phrase; other steps are described as a sequence, for example "by
// steps cycling 1, 2".
std::string StepWords(const Seq& s) {
  if (s.kind == Family::kConstant) return StepWords(s.values[0]);
  return "by steps " + SeqWords(s, Reading());
}

// A marker is a group of exactly one value each time, such as a separator between longer groups.
// StructureWords and StructureNode give it wording of its own.
bool IsMarker(const Track& t) {
  return t.shape == Family::kRun && t.size.kind == Family::kConstant && t.size.values[0] == 1;
}

std::string MarkerWords(const Track& t, const Reading& reading) {
  const Seq& s = t.start;
  if (s.kind == Family::kConstant) return "a marker " + Text(s.values[0], reading);
  if (s.kind == Family::kAdd) {
    return "a marker counting " + StepWords(s.values[1]) + " from " + Text(s.values[0], reading);
  }
  return "a marker " + SeqWords(s, reading);
}

std::string TrackWords(const Track& t, const Reading& reading) {
  switch (t.shape) {
    case Family::kRun: {
      // With one fixed value the size is stated as the length of the runs. With changing values it
      // is stated below as how often each value is repeated.
      if (t.start.kind == Family::kConstant) {
        return "runs of " + Text(t.start.values[0], reading) + ", " +
               SizeWords(t.size, false, false);
      }
      std::string values = "runs of " + Listed(t.start, reading);
      if (t.start.kind == Family::kCycle)
        values = "runs of " + CycleList(t.start, reading) + " in turn";
      if (t.start.kind == Family::kNested) {
        values =
            "runs whose values come in groups (" + StructureWords(*t.start.inner, reading, 0) + ")";
      }
      return values + ": " + SizeWords(t.size, true, false);
    }
    case Family::kCount:
      return "groups counting " + StepWords(t.step) + " " + StartWords(t.start, reading) + ", " +
             SizeWords(t.size, false, false);
    case Family::kPrefix:
      return std::string("groups that start the ") + KnownName(t.known) + ", " +
             SizeWords(t.size, false, false);
    case Family::kMountain:
    case Family::kZigzag:
      return std::string(t.shape == Family::kMountain ? "mountains" : "zigzags") + " going " +
             StepWords(t.step) + " " + StartWords(t.start, reading) +
             (t.shape == Family::kMountain ? " and back" : " and back, sharing their foot") + ", " +
             SizeWords(t.size, false, true);
    default:
      return "";
  }
}

// The group that holds the first wanted term (after `given` terms), whole.
std::vector<Value> NextGroup(const Structure& s, size_t given) {
  // Builds the groups from the start until they reach past the given terms, and returns the last
  // one built. That group may begin among the given terms: with sizes 1, 2, 3, 4 and 7 given terms
  // it is the fourth group, whose first value is already known. An empty result means a group
  // could not be built.
  std::vector<Value> all, group;
  const Value turns = static_cast<Value>(s.tracks.size());
  for (Value g = 0; all.size() <= given; ++g) {
    group.clear();
    // Groups alternate between the tracks, and each track numbers its own groups: with two tracks,
    // group 5 is group 2 of track 1.
    if (!s.tracks[static_cast<size_t>(g % turns)].Group(g / turns, group)) return {};
    all.insert(all.end(), group.begin(), group.end());
  }
  return group;
}

// The structure in words; with the group that the wanted terms begin in when given > 0.
std::string StructureWords(const Structure& s, const Reading& reading, size_t given) {
  std::string out;
  if (s.tracks.size() == 1) {
    out = TrackWords(s.tracks[0], reading);
  } else if (IsMarker(s.tracks[0]) && !IsMarker(s.tracks[1])) {
    out = MarkerWords(s.tracks[0], reading) + " before each group; " +
          TrackWords(s.tracks[1], reading);
  } else if (IsMarker(s.tracks[1]) && !IsMarker(s.tracks[0])) {
    out = TrackWords(s.tracks[0], reading) + "; " + MarkerWords(s.tracks[1], reading) +
          " after each group";
  } else {
    out = "two kinds of group in turn: " + TrackWords(s.tracks[0], reading) + " | " +
          TrackWords(s.tracks[1], reading);
  }
  if (given > 0) {
    std::vector<Value> group = NextGroup(s, given);
    // A marker alone says little: show the group after it too.
    if (group.size() == 1 && s.tracks.size() == 2) {
      // A group of one value occupies exactly the position after the given terms, so asking for
      // one term further yields the group behind it.
      std::vector<Value> after = NextGroup(s, given + 1);
      group.insert(group.end(), after.begin(), after.end());
    }
    if (!group.empty()) out += ": " + Join(group, reading) + " next";
  }
  return out;
}

std::string PlainWords(const Seq& s, const Reading& reading) {
  if (s.kind == Family::kConstant) return "always " + Text(s.values[0], reading);
  if (s.kind == Family::kAdd)
    return "counting " + StepWords(s.values[1]) + " from " + Text(s.values[0], reading);
  return SeqWords(s, reading);
}

std::string FoundWords(const Found& f, const Reading& reading) {
  // The number of given terms is passed on here, so the words end with the group that comes next.
  // The sides of an interleaving below get 0 instead.
  if (!f.interleaved) return StructureWords(f.structure, reading, reading.values.size());
  std::string out = "two sequences on every other term: ";
  const char* const names[] = {"first, third, ...: ", "second, fourth, ...: "};
  for (int h = 0; h < 2; ++h) {
    const Side& side = f.sides[h];
    out += (h ? " | " : "") + std::string(names[h]) +
           (side.grouped ? StructureWords(side.structure, reading, 0)
                         : PlainWords(side.plain, reading));
  }
  return out;
}

// ---- The rule as data ------------------------------------------------------------------------

engine::Rule StructureNode(const Structure& s, const Reading& reading, const std::string& name,
                           int firstTerm, int termStep, int terms);

// Makes the tree node of one parameter, or of a plain side. Its part lists the values that were
// read off the given terms, not the continuation.
engine::Rule SeqNode(const Seq& s, const Reading& reading, bool value, const std::string& name) {
  const Reading numbers;
  const Reading& r = value ? reading : numbers;
  engine::Rule node;
  node.family = static_cast<int>(s.kind);
  node.name = FamilyName(s.kind);
  node.part.name = name;
  int known = 0;
  // Drops trailing groups whose value could not be seen. Gaps further in stay as "?" so that the
  // positions remain right: 3, unseen, 5, unseen becomes "3 ? 5" with known = 2.
  size_t end = s.seen.size();
  while (end > 0 && !s.seen[end - 1]) --end;
  for (size_t i = 0; i < end; ++i) {
    node.part.terms.push_back(s.seen[i] ? Text(*s.seen[i], r) : "?");
    known += s.seen[i] ? 1 : 0;
  }
  switch (s.kind) {
    case Family::kConstant:
      node.params = {{"value", Text(s.values[0], r)}};
      break;
    case Family::kAdd:
      node.params = {{"first", Text(s.values[0], r)}, {"step", std::to_string(s.values[1])}};
      break;
    case Family::kCycle: {
      std::string list;
      for (size_t i = 0; i < s.values.size(); ++i) list += (i ? " " : "") + Text(s.values[i], r);
      node.params = {{"values", list}};
      break;
    }
    case Family::kNested:
      // For the inner structure the observed values play the part of the terms, so their number is
      // what its spare is measured against.
      node.children.push_back(StructureNode(*s.inner, r, "groups", 0, 1, static_cast<int>(end)));
      break;
    default:
      break;
  }
  node.words = s.kind == Family::kNested ? SeqWords(s, r) : SeqWords(s, r);
  node.cost = s.cost;
  // Observed values beyond those needed to settle the rule, and never below zero.
  node.spare = std::max(0, known - s.neededGroups);
  return node;
}

engine::Rule TrackNode(const Track& t, const Reading& reading, const std::string& name) {
  engine::Rule node;
  node.family = static_cast<int>(t.shape);
  node.name = FamilyName(t.shape);
  if (t.shape == Family::kPrefix) node.params = {{"sequence", KnownName(t.known)}};
  node.part.name = name;
  node.words = TrackWords(t, reading);
  node.cost = t.cost;
  const bool peak = t.shape == Family::kMountain || t.shape == Family::kZigzag;
  // The size comes first and is present for every shape, so children[0] can be read below.
  node.children.push_back(SeqNode(t.size, reading, false, peak ? "height" : "size"));
  if (t.HasStart()) {
    node.children.push_back(
        SeqNode(t.start, reading, true, t.shape == Family::kRun ? "value" : "start"));
  }
  if (t.HasStep()) node.children.push_back(SeqNode(t.step, reading, false, "step"));
  node.spare = node.children[0].spare;
  // A track is only as well confirmed as its least confirmed parameter, so the minimum counts, not
  // the sum.
  for (const engine::Rule& c : node.children) node.spare = std::min(node.spare, c.spare);
  return node;
}

// firstTerm and termStep place the structure within its parent's terms: 0 and 1 for consecutive
// terms, h and 2 for side h of an interleaving. The argument terms is the number of terms this
// structure covers.
engine::Rule StructureNode(const Structure& s, const Reading& reading, const std::string& name,
                           int firstTerm, int termStep, int terms) {
  engine::Rule node;
  node.family = static_cast<int>(s.kind);
  node.name = FamilyName(s.kind);
  node.params = {{"groups", std::to_string(s.cuts.size())}};
  node.part.name = name;
  node.part.firstTerm = firstTerm;
  node.part.termStep = termStep;
  node.words = StructureWords(s, reading, 0);
  node.cost = s.cost;
  node.spare = std::max(0, terms - s.needed);
  for (size_t t = 0; t < s.tracks.size(); ++t) {
    std::string trackName = s.tracks.size() == 1    ? "groups"
                            : IsMarker(s.tracks[t]) ? "markers"
                                                    : "groups " + std::to_string(t + 1);
    engine::Rule child = TrackNode(s.tracks[t], reading, trackName);
    // The first group of track t is group t of the structure, so its cut gives the track's first
    // term, translated into the parent's positions. On side 1 of an interleaving a cut at 3
    // becomes 1 + 2 * 3 = 7, counted from zero.
    child.part.firstTerm = firstTerm + termStep * (s.cuts.size() > t ? s.cuts[t] : 0);
    child.part.termStep = termStep;
    node.children.push_back(child);
  }
  return node;
}

engine::Rule FoundNode(const Found& f, const Reading& reading, int terms) {
  if (!f.interleaved) return StructureNode(f.structure, reading, "", 0, 1, terms);
  engine::Rule node;
  node.family = static_cast<int>(Family::kInterleaved);
  node.name = FamilyName(Family::kInterleaved);
  node.cost = f.cost;
  node.spare = std::max(0, terms - f.needed);
  for (int h = 0; h < 2; ++h) {
    const Side& side = f.sides[h];
    // The names count terms from one while firstTerm counts from zero, so "odd terms" goes with
    // index 0.
    const std::string name = h == 0 ? "odd terms" : "even terms";
    const int half = (terms + 1 - h) / 2;
    engine::Rule child = side.grouped ? StructureNode(side.structure, reading, name, h, 2, half)
                                      : SeqNode(side.plain, reading, true, name);
    // SeqNode does not set the position, so it is set here for both kinds of side.
    child.part.firstTerm = h;
    child.part.termStep = 2;
    node.children.push_back(child);
  }
  node.words = FoundWords(f, reading);
  return node;
}

// A constant or a cycle only ever yields values it already holds; a step or a nested structure can
// bring new ones.
bool SeqCopies(const Seq& s) { return s.kind == Family::kConstant || s.kind == Family::kCycle; }

// Every parameter that a track has must repeat. A single growing size, start or step is enough to
// make the answer false.
bool StructureCopies(const Structure& s) {
  return std::all_of(s.tracks.begin(), s.tracks.end(), [](const Track& t) {
    return SeqCopies(t.size) && (!t.HasStart() || SeqCopies(t.start)) &&
           (!t.HasStep() || SeqCopies(t.step));
  });
}

// An interleaving copies only if both of its sides do.
bool FoundCopies(const Found& f) {
  if (!f.interleaved) return StructureCopies(f.structure);
  for (const Side& side : f.sides) {
    if (side.grouped ? !StructureCopies(side.structure) : !SeqCopies(side.plain)) return false;
  }
  return true;
}

// Takes the result by value and hands it back, so what is already set, such as the engine name, is
// kept.
engine::Result Refuse(engine::Result r, const std::string& why) {
  r.status = engine::Status::Refused;
  r.explanation = why;
  return r;
}

engine::Result GiveUp(engine::Result r, const std::string& after) {
  r.status = engine::Status::GaveUp;
  r.explanation = "stopped at the time limit after " + after;
  return r;
}

// Runs from cheap checks to the costly search: limits, reading, plain progressions, a single
// structure, then an interleaving. Only a rule whose continuation has been written out in full
// gets the status Rule; the other exits carry an explanation of why there is none.
engine::Result Solve(const std::vector<std::string>& terms, int32_t count,
                     const engine::Deadline& deadline) {
  engine::Result r;
  r.engine = "blocks";
  if (count < 0 || count > kMaxCount) {
    return Refuse(r, "the count of wanted terms must be 0 to " + std::to_string(kMaxCount));
  }
  if (terms.size() < kMinTerms) {
    return Refuse(r, "needs at least " + std::to_string(kMinTerms) + " given terms");
  }
  if (terms.size() > kMaxTerms) {
    return Refuse(r, "takes at most " + std::to_string(kMaxTerms) + " given terms");
  }
  Reading reading;
  const std::string problem = Read(terms, reading);
  if (!problem.empty()) return Refuse(r, problem);
  const std::vector<Value>& v = reading.values;
  if (PlainProgression(v)) {
    r.explanation = "the terms are a plain progression, not groups";
    return r;
  }
  const double plainBits = LiteralBits(terms, v);
  const size_t wanted = static_cast<size_t>(count);
  Found found, interleaved;
  // One progress object serves both searches, so they share the deadline and a stop in either one
  // shows here.
  Progress progress;
  progress.deadline = &deadline;
  SearchOptions options;
  options.letters = reading.letters;
  options.progress = &progress;
  bool any = FindStructure(v, options, plainBits, wanted, found.structure);
  // Kept before the second search is handed the same progress, so that the later message can speak
  // of the first search alone.
  const size_t cutsTried = progress.tried;
  // A stopped search is reported as giving up even if it had found a structure, since a simpler
  // one might lie among the cuts not yet tried.
  if (progress.stopped) {
    return GiveUp(r, "trying " + std::to_string(cutsTried) + " of " +
                         std::to_string(progress.total) + " ways to cut the terms into groups");
  }
  if (any) {
    found.cost = found.structure.cost;
    found.needed = found.structure.needed;
  }
  // Interleaving must beat the single structure as well as the written-out terms.
  if (FindInterleaved(reading,
                      any ? std::min(plainBits, found.cost + kLeastSaving - 1e-9) : plainBits,
                      wanted, progress, interleaved)) {
    // FindInterleaved takes kLeastSaving off the bound it is given. Having added it to found.cost
    // beforehand cancels that, so the interleaving has to be cheaper by only 1e-9, and at equal
    // cost the single structure stays.
    found = interleaved;
    any = true;
  }
  // Running out of time in the second search also drops the structure found by the first, because
  // the comparison between them was not finished.
  if (progress.stopped) {
    return GiveUp(r, "trying all " + std::to_string(cutsTried) +
                         " ways to cut the terms into groups, while trying two structures on "
                         "every other term");
  }
  if (!any) {
    r.explanation = "no structure of groups states the terms more simply than they are written";
    return r;
  }
  std::vector<Value> all;
  if (!found.Generate(v.size() + wanted, all)) {
    r.explanation = "the groups cannot be continued";
    return r;
  }
  // The generated list repeats the given terms first, so the answer begins after them.
  for (size_t i = v.size(); i < all.size(); ++i) {
    if (reading.letters && (all[i] < 1 || all[i] > 26)) {
      r.explanation = "the groups run past the end of the alphabet";
      return r;
    }
    r.answer.push_back(Text(all[i], reading));
  }
  r.status = engine::Status::Rule;
  r.rule = FoundSymbol(found, reading);
  r.explanation = FoundWords(found, reading);
  r.cost = found.cost;
  r.spare = static_cast<int>(v.size()) - found.needed;
  r.tree = FoundNode(found, reading, static_cast<int>(v.size()));
  // A single structure's node is worded without the upcoming group, so the root takes over the
  // full explanation.
  r.tree.words = r.explanation;
  if (engine::HasForeignCharacters(terms, r.answer)) r.flags |= engine::kForeignCharacters;
  if (FoundCopies(found)) r.flags |= engine::kOnlyCopies;
  return r;
}

}  // namespace
}  // namespace blocks

engine::Result BlocksSolve(const std::vector<std::string>& terms, int32_t count) {
  return BlocksSolve(terms, count, engine::Deadline());
}

engine::Result BlocksSolve(const std::vector<std::string>& terms, int32_t count,
                           const engine::Deadline& deadline) {
  const auto start = std::chrono::steady_clock::now();
  engine::Result r = blocks::Solve(terms, count, deadline);
  // Set after Solve has returned, whichever way it ended, so refusals and abandoned searches carry
  // their time too. The steady clock keeps changes of the system time out of it.
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}
