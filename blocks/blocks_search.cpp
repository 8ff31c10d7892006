#include "blocks_search.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "common/bits.h"

namespace blocks {

const char* FamilyName(Family family) {
  switch (family) {
    case Family::kBlocks:
      return "blocks";
    case Family::kTakingTurns:
      return "taking-turns";
    case Family::kInterleaved:
      return "interleaved";
    case Family::kRun:
      return "run";
    case Family::kCount:
      return "count";
    case Family::kPrefix:
      return "prefix";
    case Family::kMountain:
      return "mountain";
    case Family::kZigzag:
      return "zigzag";
    case Family::kConstant:
      return "constant";
    case Family::kAdd:
      return "add";
    case Family::kCycle:
      return "cycle";
    case Family::kNested:
      return "nested";
  }
  return "";
}

const char* KnownName(Known known) {
  switch (known) {
    case Known::kPrimes:
      return "primes";
    case Known::kSquares:
      return "squares";
    case Known::kTriangular:
      return "triangular numbers";
    case Known::kFibonacci:
      return "Fibonacci numbers";
  }
  return "";
}

namespace {

// The longest group blocks builds: far beyond any puzzle, and it bounds the work of one call.
constexpr Value kMostGroupValues = 2000;

const std::vector<Value>& PrimeTable() {
  // Built once, read-only afterwards: the first primes, enough for any group blocks builds.
  static const std::vector<Value> primes = [] {
    const int limit = 20000;
    std::vector<bool> composite(limit + 1, false);
    std::vector<Value> out;
    for (int i = 2; i <= limit; ++i) {
      if (composite[i]) continue;
      out.push_back(i);
      for (long j = static_cast<long>(i) * i; j <= limit; j += i) composite[j] = true;
    }
    return out;
  }();
  return primes;
}

bool InRange(Value v) { return v >= -kValueLimit && v <= kValueLimit; }

// a + k*i, or nullopt outside the value bound.
Maybe Linear(Value a, Value k, Value i) {
  if (i < 0) return std::nullopt;
  if (k != 0 && (k > 2 * kValueLimit / (i + 1) || k < -2 * kValueLimit / (i + 1))) {
    return std::nullopt;
  }
  const Value v = a + k * i;
  if (!InRange(v)) return std::nullopt;
  return v;
}

}  // namespace

Maybe KnownTerm(Known known, Value i) {
  if (i < 0) return std::nullopt;
  switch (known) {
    case Known::kPrimes: {
      const std::vector<Value>& primes = PrimeTable();
      if (i >= static_cast<Value>(primes.size())) return std::nullopt;
      return primes[static_cast<size_t>(i)];
    }
    case Known::kSquares:
      if (i >= 10000000) return std::nullopt;
      return (i + 1) * (i + 1);
    case Known::kTriangular:
      if (i >= 10000000) return std::nullopt;
      return (i + 1) * (i + 2) / 2;
    case Known::kFibonacci: {
      if (i >= 70) return std::nullopt;
      Value a = 1, b = 1;
      for (Value j = 0; j < i; ++j) {
        const Value c = a + b;
        a = b;
        b = c;
      }
      return a;
    }
  }
  return std::nullopt;
}

Maybe Seq::At(Value i) const {
  if (i < 0) return std::nullopt;
  switch (kind) {
    case Family::kConstant:
      return values[0];
    case Family::kAdd:
      return Linear(values[0], values[1], i);
    case Family::kCycle:
      return values[static_cast<size_t>(i % static_cast<Value>(values.size()))];
    case Family::kNested:
      if (i >= static_cast<Value>(innerTerms.size())) return std::nullopt;
      return innerTerms[static_cast<size_t>(i)];
    default:
      return std::nullopt;
  }
}

bool Track::Group(Value i, std::vector<Value>& out) const {
  const Maybe n = size.At(i);
  if (!n || *n < 1 || *n > kMostGroupValues) return false;
  Value first = 0, d = 0;
  if (HasStart()) {
    const Maybe s = start.At(i);
    if (!s) return false;
    first = *s;
  }
  if (HasStep()) {
    const Maybe s = step.At(i);
    if (!s) return false;
    d = *s;
  }
  Value length = *n;
  if (shape == Family::kMountain) length = 2 * *n + 1;
  if (shape == Family::kZigzag) length = 2 * *n;
  for (Value j = 0; j < length; ++j) {
    Maybe v;
    switch (shape) {
      case Family::kRun:
        v = first;
        break;
      case Family::kCount:
        v = Linear(first, d, j);
        break;
      case Family::kPrefix:
        v = KnownTerm(known, j);
        break;
      case Family::kMountain:
      case Family::kZigzag:
        v = Linear(first, d, std::min(j, 2 * *n - j));
        break;
      default:
        return false;
    }
    if (!v) return false;
    out.push_back(*v);
  }
  return true;
}

bool Structure::Generate(size_t total, std::vector<Value>& out) const {
  out.clear();
  const Value turns = static_cast<Value>(tracks.size());
  for (Value g = 0; out.size() < total; ++g) {
    if (!tracks[static_cast<size_t>(g % turns)].Group(g / turns, out)) {
      if (out.size() > total) out.resize(total);
      return false;
    }
  }
  out.resize(total);
  return true;
}

namespace {

// The structure kinds a rule's root chooses among, and the shapes a track chooses among.
const double kStructureBits = engine::ChoiceBits(3);
const double kShapeBits = engine::ChoiceBits(5);

using NestedCache = std::map<std::pair<bool, std::vector<Value>>, std::shared_ptr<Structure>>;

// What one search shares between its parts; it lives as long as the search.
struct Context {
  const std::vector<Value>& values;
  SearchOptions options;
  size_t extra = 0;
  NestedCache* cache = nullptr;
  bool outer = false;  // the outermost level, whose cuts count as progress
  // Groups the outer structure may ask a nested parameter for: one per value at most.
  size_t Horizon() const { return values.size() + extra + 1; }
};

bool FindIn(const Context& context, double plainBits, Structure& best);

// What a parameter's values are: letters cost one of 26; sizes, which are 1 or more, are coded
// less one (as a denominator is); other numbers cost their integer code.
enum class Kind { kNumber, kLetter, kSize };

double ValueBits(Value v, Kind kind) {
  if (kind == Kind::kLetter) return engine::LetterBits();
  return engine::IntegerBits(kind == Kind::kSize ? v - 1 : v);
}

bool FitNested(const Context& context, const std::vector<Maybe>& seen, Kind kind, Seq& out) {
  std::vector<Value> values;
  size_t end = seen.size();
  while (end > 0 && !seen[end - 1]) --end;
  for (size_t i = 0; i < end; ++i) {
    if (!seen[i]) return false;  // a gap inside: no sequence of groups to read
    values.push_back(*seen[i]);
  }
  // Fewer values cannot show two whole inner groups and a value to spare.
  if (values.size() < 6) return false;
  const bool letterValues = kind == Kind::kLetter;
  const auto key = std::make_pair(letterValues, values);
  auto it = context.cache->find(key);
  if (it == context.cache->end()) {
    SearchOptions inner;
    inner.letters = letterValues;
    inner.allowNested = false;
    inner.progress = context.options.progress;
    Context innerContext{values, inner, 0, context.cache};
    auto found = std::make_shared<Structure>();
    if (!FindIn(innerContext, -1, *found)) found.reset();
    it = context.cache->emplace(key, found).first;
  }
  if (!it->second) return false;
  out = Seq();
  out.kind = Family::kNested;
  out.inner = it->second;
  out.inner->Generate(context.Horizon(), out.innerTerms);  // as far as its groups go
  out.cost = engine::ChoiceBits(4) + out.inner->cost;
  out.neededGroups = out.inner->needed;
  out.seen = seen;
  return true;
}

// The cheapest simple rule agreeing with every value seen; false when none does. An add's
// increment is never 0 (a constant states that) and is priced as such.
// Steps take progressionOnly: a step that cycles or comes in groups reads into noise a pattern
// that no puzzle means.
bool FitSeq(const Context& context, const std::vector<Maybe>& seen, Kind kind, Seq& out,
            bool progressionOnly = false) {
  std::vector<size_t> known;
  for (size_t i = 0; i < seen.size(); ++i) {
    if (seen[i]) known.push_back(i);
  }
  if (known.empty()) return false;
  const bool nested = context.options.allowNested && !progressionOnly;
  const double kindBits = engine::ChoiceBits(progressionOnly ? 2 : nested ? 4 : 3);
  bool found = false;
  auto offer = [&](Seq s) {
    if (!found || s.cost < out.cost - 1e-9) {
      out = std::move(s);
      out.seen = seen;
      found = true;
    }
  };
  const Value first = *seen[known[0]];
  if (std::all_of(known.begin(), known.end(), [&](size_t i) { return *seen[i] == first; })) {
    Seq s;
    s.kind = Family::kConstant;
    s.values = {first};
    s.cost = kindBits + ValueBits(first, kind);
    s.neededGroups = static_cast<int>(known[0]) + 1;
    offer(s);
    return true;  // nothing simpler, and nothing else is constant
  }
  if (known.size() >= 2) {
    const Value i0 = static_cast<Value>(known[0]), i1 = static_cast<Value>(known[1]);
    const Value diff = *seen[known[1]] - first;
    if (diff % (i1 - i0) == 0) {
      const Value k = diff / (i1 - i0);
      const Maybe a = Linear(first, -k, i0);
      bool ok = a.has_value();
      Seq s;
      s.kind = Family::kAdd;
      if (ok) s.values = {*a, k};
      for (size_t i : known) {
        if (!ok) break;
        ok = s.At(static_cast<Value>(i)) == seen[i];
      }
      if (ok) {
        s.cost = kindBits + ValueBits(*a, kind) + engine::NonzeroIntegerBits(k);
        s.neededGroups = static_cast<int>(i1) + 1;
        offer(s);
      }
    }
  }
  for (size_t period = 2; period <= (progressionOnly ? 1 : 3); ++period) {
    std::vector<Maybe> cycle(period);
    size_t needed = 0;
    bool ok = true;
    for (size_t i : known) {
      Maybe& slot = cycle[i % period];
      if (!slot) {
        slot = seen[i];
        needed = i + 1;
      } else if (*slot != *seen[i]) {
        ok = false;
        break;
      }
    }
    // A cycle must come round at least once in what was seen, or it only restates the values.
    if (!ok || known.size() <= period ||
        std::any_of(cycle.begin(), cycle.end(), [](const Maybe& m) { return !m; })) {
      continue;
    }
    Seq s;
    s.kind = Family::kCycle;
    s.cost = kindBits;
    for (const Maybe& m : cycle) {
      s.values.push_back(*m);
      s.cost += ValueBits(*m, kind);
    }
    s.neededGroups = static_cast<int>(needed);
    offer(s);
  }
  if (!found && nested) found = FitNested(context, seen, kind, out);
  return found;
}

// The end of the longest group of one shape that begins at b.
using Extend = int (*)(const std::vector<Value>& v, int b, Value d, Known known);

int ExtendRun(const std::vector<Value>& v, int b, Value, Known) {
  int e = b + 1;
  while (e < static_cast<int>(v.size()) && v[e] == v[b]) ++e;
  return e;
}

int ExtendCount(const std::vector<Value>& v, int b, Value d, Known) {
  int e = b + 1;
  while (e < static_cast<int>(v.size()) && v[e] - v[e - 1] == d) ++e;
  return e;
}

int ExtendPrefix(const std::vector<Value>& v, int b, Value, Known known) {
  int e = b;
  while (e < static_cast<int>(v.size()) && KnownTerm(known, e - b) == v[e]) ++e;
  return std::max(e, b + 1);
}

// Up by d, then down by d: back to the start (mountain) or to one step above it (zigzag).
int ExtendPeak(const std::vector<Value>& v, int b, Value d, bool backToStart) {
  const int n = static_cast<int>(v.size());
  int e = b + 1;
  while (e < n && v[e] - v[e - 1] == d) ++e;
  if (e == b + 1) return e;
  while (e < n && v[e] - v[e - 1] == -d) {
    const Value height = (v[e] - v[b]) / d;
    if (height < 0 || (!backToStart && height == 0)) break;
    ++e;
    if (height == 0) break;
  }
  return e;
}

int ExtendMountain(const std::vector<Value>& v, int b, Value d, Known) {
  return ExtendPeak(v, b, d, true);
}

int ExtendZigzag(const std::vector<Value>& v, int b, Value d, Known) {
  return ExtendPeak(v, b, d, false);
}

std::vector<int> GreedyCuts(const std::vector<Value>& v, Extend extend, Value d, Known known) {
  std::vector<int> cuts;
  for (int b = 0; b < static_cast<int>(v.size());) {
    cuts.push_back(b);
    b = std::max(b + 1, extend(v, b, d, known));
  }
  return cuts;
}

// Group lengths by a rule, markers (one-value groups) before or after each when asked; empty
// when the rule runs out of lengths before the values end.
template <typename Length>
std::vector<int> PatternCuts(int n, Length length, int markers) {
  std::vector<int> cuts;
  int b = 0;
  for (int g = 0; b < n; ++g) {
    cuts.push_back(b);
    int l = 1;
    if (markers == 0) l = length(g);
    if (markers == 1) l = g % 2 == 0 ? 1 : length(g / 2);
    if (markers == 2) l = g % 2 == 1 ? 1 : length(g / 2);
    if (l < 1) return {};
    b += l;
  }
  return cuts;
}

// The steps between neighbours, most frequent first, at most four.
std::vector<Value> CommonSteps(const std::vector<Value>& v) {
  std::vector<std::pair<Value, int>> counts;
  for (size_t i = 1; i < v.size(); ++i) {
    const Value d = v[i] - v[i - 1];
    if (d == 0) continue;
    auto it =
        std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == d; });
    if (it == counts.end()) {
      counts.push_back({d, 1});
    } else {
      ++it->second;
    }
  }
  std::stable_sort(counts.begin(), counts.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<Value> out;
  for (size_t i = 0; i < counts.size() && i < 4; ++i) out.push_back(counts[i].first);
  return out;
}

std::set<std::vector<int>> Segmentations(const Context& context) {
  const std::vector<Value>& v = context.values;
  const int n = static_cast<int>(v.size());
  std::set<std::vector<int>> all;
  all.insert(GreedyCuts(v, ExtendRun, 0, Known::kPrimes));
  const std::vector<Value> steps = CommonSteps(v);
  for (Value d : steps) all.insert(GreedyCuts(v, ExtendCount, d, Known::kPrimes));
  if (!context.options.allowNested) return all;  // a parameter's groups: runs and counts
  for (Value d : steps) {
    all.insert(GreedyCuts(v, ExtendMountain, d, Known::kPrimes));
    all.insert(GreedyCuts(v, ExtendZigzag, d, Known::kPrimes));
  }
  for (int k = 0; k < kKnownCount; ++k) {
    all.insert(GreedyCuts(v, ExtendPrefix, 0, static_cast<Known>(k)));
  }
  // Cuts the greedy readings miss: groups that run on into the next one's values.
  for (int markers = 0; markers < 3; ++markers) {
    auto add = [&](auto length) {
      std::vector<int> cuts = PatternCuts(n, length, markers);
      if (!cuts.empty()) all.insert(cuts);
    };
    for (int c = 2; c <= 10; ++c) add([c](int) { return c; });
    for (int a = 1; a <= 5; ++a) {
      for (int k = 1; k <= 2; ++k) add([a, k](int g) { return a + k * g; });
    }
    for (int a = 3; a <= 9; ++a) add([a](int g) { return a - g; });
    for (int a = 1; a <= 4; ++a) {
      for (int b = 1; b <= 4; ++b) {
        if (a != b) add([a, b](int g) { return g % 2 == 0 ? a : b; });
      }
    }
  }
  return all;
}

// True when neighbouring values of the sequence differ, for its first `groups` values and, for
// a constant or a cycle, for ever.
bool ValuesChange(const Seq& seq, size_t groups) {
  if (seq.kind == Family::kConstant) return false;
  if (seq.kind == Family::kCycle) {
    for (size_t i = 0; i < seq.values.size(); ++i) {
      if (seq.values[i] == seq.values[(i + 1) % seq.values.size()]) return false;
    }
    return true;
  }
  for (size_t i = 1; i < groups; ++i) {
    const Maybe a = seq.At(static_cast<Value>(i - 1)), b = seq.At(static_cast<Value>(i));
    if (a && b && *a == *b) return false;
  }
  return true;
}

// One group's parameters as its shape reads them; the size only when the group is whole (not
// cut short by the end of the terms).
struct GroupParams {
  Maybe size, start, step;
};

// A mountain (up and down again, an odd length of 3 or more) or a zigzag (up, then down, an
// even length) of the values v[b, e), one step at a time; its size is its height. A group cut
// short only has to go up, then perhaps down.
bool ReadSlope(const std::vector<Value>& v, int b, int e, bool whole, Family shape,
               GroupParams& p) {
  const int length = e - b;
  p.start = v[b];
  if (length >= 2) {
    p.step = v[b + 1] - v[b];
    if (*p.step == 0) return false;
  }
  if (whole) {
    Value height = 0;
    if (shape == Family::kMountain && length % 2 == 1 && length >= 3) height = length / 2;
    if (shape == Family::kZigzag && length % 2 == 0) height = length / 2;
    if (height == 0) return false;
    for (int j = b; j < e; ++j) {
      const Value up = std::min<Value>(j - b, 2 * height - (j - b));
      if (v[j] != v[b] + *p.step * up) return false;
    }
    p.size = height;
    return true;
  }
  bool down = false;
  for (int j = b + 1; j < e; ++j) {
    const Value d = v[j] - v[j - 1];
    if (!down && d == *p.step) continue;
    if (j > b + 1 && d == -*p.step) {
      down = true;
      continue;
    }
    return false;
  }
  return true;
}

// Reads the values v[b, e) as one group of shape; false when they are not one.
bool ReadGroup(const std::vector<Value>& v, int b, int e, bool whole, Family shape, Known known,
               GroupParams& p) {
  const int length = e - b;
  switch (shape) {
    case Family::kRun:
      for (int j = b; j < e; ++j) {
        if (v[j] != v[b]) return false;
      }
      p.start = v[b];
      break;
    case Family::kCount:
      p.start = v[b];
      if (length >= 2) {
        p.step = v[b + 1] - v[b];
        if (*p.step == 0) return false;
        for (int j = b + 1; j < e; ++j) {
          if (v[j] - v[j - 1] != *p.step) return false;
        }
      }
      break;
    case Family::kPrefix:
      for (int j = b; j < e; ++j) {
        if (KnownTerm(known, j - b) != v[j]) return false;
      }
      break;
    case Family::kMountain:
    case Family::kZigzag:
      return ReadSlope(v, b, e, whole, shape, p);
    default:
      return false;
  }
  if (whole) p.size = length;
  return true;
}

// A prefix is told from a run or a count only by a third value: 1 1 is a run as well as the
// start of the Fibonacci numbers. True when a group of the track holds three values or more.
bool HasThirdValue(const std::vector<int>& cuts, size_t first, size_t turns, int n) {
  for (size_t g = first; g < cuts.size(); g += turns) {
    if ((g + 1 < cuts.size() ? cuts[g + 1] : n) - cuts[g] >= 3) return true;
  }
  return false;
}

// Fits the sequences of the track's sizes, starts and steps (one per group, as read) and adds
// up its cost; false when one does not fit or the shape they make is not taken.
bool FitTrack(const Context& context, size_t groups, size_t turns, const std::vector<Maybe>& sizes,
              const std::vector<Maybe>& starts, const std::vector<Maybe>& steps, Track& track) {
  const Family shape = track.shape;
  track.cost = kShapeBits + (shape == Family::kPrefix ? engine::ChoiceBits(kKnownCount) : 0);
  if (!FitSeq(context, sizes, Kind::kSize, track.size)) return false;
  track.cost += track.size.cost;
  // Zigzags one step high are any two values: counting pairs say that, no more.
  if (shape == Family::kZigzag && track.size.kind == Family::kConstant &&
      track.size.values[0] == 1) {
    return false;
  }
  if (track.HasStart()) {
    if (!FitSeq(context, starts, context.options.letters ? Kind::kLetter : Kind::kNumber,
                track.start)) {
      return false;
    }
    // Runs one after another must differ in value: the cut between two runs of one value is
    // nowhere to be seen.
    if (shape == Family::kRun && turns == 1 && !ValuesChange(track.start, groups + 1)) {
      return false;
    }
    track.cost += track.start.cost;
  }
  if (track.HasStep()) {
    if (!FitSeq(context, steps, Kind::kNumber, track.step, true)) return false;
    // Mountains and zigzags keep their slope: one that changes is a wander, not a shape.
    if (shape != Family::kCount && track.step.kind != Family::kConstant) return false;
    track.cost += track.step.cost;
  }
  return true;
}

// Reads the groups first, first + turns, ... of cuts as one shape and fits its parameters.
bool BuildTrack(const Context& context, const std::vector<int>& cuts, size_t first, size_t turns,
                Family shape, Known known, Track& track) {
  const std::vector<Value>& v = context.values;
  const int n = static_cast<int>(v.size());
  track = Track();
  track.shape = shape;
  track.known = known;
  std::vector<Maybe> sizes, starts, steps;
  for (size_t g = first; g < cuts.size(); g += turns) {
    const bool whole = g + 1 < cuts.size();
    GroupParams p;
    if (!ReadGroup(v, cuts[g], whole ? cuts[g + 1] : n, whole, shape, known, p)) return false;
    sizes.push_back(p.size);
    starts.push_back(p.start);
    steps.push_back(p.step);
  }
  if (shape == Family::kPrefix && !HasThirdValue(cuts, first, turns, n)) return false;
  return FitTrack(context, cuts.size(), turns, sizes, starts, steps, track);
}

// The given values a parameter's rule needs before it is fixed: its size is known when the
// next group begins, its start with the group's first value, its step with the second.
int NeededValues(const Seq& seq, int role, const std::vector<int>& cuts, size_t first, size_t turns,
                 int n) {
  if (seq.neededGroups <= 0) return 0;
  const size_t g = first + static_cast<size_t>(seq.neededGroups - 1) * turns;
  if (g >= cuts.size()) return n + 1;
  if (role == 0) return g + 1 < cuts.size() ? cuts[g + 1] + 1 : n + 1;
  return cuts[g] + role;
}

bool Repeats(const Seq& s) { return s.kind == Family::kConstant || s.kind == Family::kCycle; }

bool OnlyRepeats(const Structure& s) {
  return std::all_of(s.tracks.begin(), s.tracks.end(), [](const Track& t) {
    return Repeats(t.size) && (!t.HasStart() || Repeats(t.start)) &&
           (!t.HasStep() || Repeats(t.step));
  });
}

size_t SmallestPeriod(const std::vector<Value>& v) {
  for (size_t p = 1; p < v.size(); ++p) {
    bool periodic = true;
    for (size_t i = p; i < v.size() && periodic; ++i) periodic = v[i] == v[i - p];
    if (periodic) return p;
  }
  return v.size();
}

// Completes a structure from its tracks and keeps it when it regenerates the values, passes the
// checks and beats best.
void Consider(const Context& context, double plainBits, const std::vector<int>& cuts,
              std::vector<Track> tracks, bool& found, Structure& best) {
  const std::vector<Value>& v = context.values;
  const int n = static_cast<int>(v.size());
  Structure s;
  s.kind = tracks.size() == 1 ? Family::kBlocks : Family::kTakingTurns;
  s.cost = kStructureBits;
  for (const Track& t : tracks) s.cost += t.cost;
  if (plainBits >= 0 && s.cost > plainBits - kLeastSaving) return;
  if (found && s.cost > best.cost + 1e-9) return;
  for (size_t t = 0; t < tracks.size(); ++t) {
    s.needed = std::max(s.needed, NeededValues(tracks[t].size, 0, cuts, t, tracks.size(), n));
    if (tracks[t].HasStart()) {
      s.needed = std::max(s.needed, NeededValues(tracks[t].start, 1, cuts, t, tracks.size(), n));
    }
    if (tracks[t].HasStep()) {
      s.needed = std::max(s.needed, NeededValues(tracks[t].step, 2, cuts, t, tracks.size(), n));
    }
  }
  if (n - s.needed < 1) return;
  if (found && s.cost > best.cost - 1e-9 && n - s.needed <= n - best.needed) return;
  // Two whole groups, one of them two values or longer: a single group, or single values, are a
  // plain sequence that other rules state better.
  bool longGroup = false;
  for (size_t g = 0; g + 1 < cuts.size(); ++g) longGroup = longGroup || cuts[g + 1] - cuts[g] >= 2;
  if (cuts.size() < 3 || !longGroup) return;
  // Next to a run, a cut shows only where the value changes: a marker 0 between runs of 0 is
  // nowhere to be seen.
  for (size_t g = 0; g + 1 < cuts.size(); ++g) {
    const bool run = tracks[g % tracks.size()].shape == Family::kRun ||
                     tracks[(g + 1) % tracks.size()].shape == Family::kRun;
    if (run && v[static_cast<size_t>(cuts[g + 1] - 1)] == v[static_cast<size_t>(cuts[g + 1])]) {
      return;
    }
  }
  s.tracks = std::move(tracks);
  s.cuts = cuts;
  std::vector<Value> out;
  if (!s.Generate(v.size(), out) || out != v) return;
  // A structure that only repeats must show its whole period twice, as any cycle must.
  if (OnlyRepeats(s) && (!s.Generate(2 * v.size(), out) || 2 * SmallestPeriod(out) > v.size())) {
    return;
  }
  if (context.extra > 0 && !s.Generate(v.size() + context.extra, out)) return;
  best = std::move(s);
  found = true;
}

bool FindIn(const Context& context, double plainBits, Structure& best) {
  bool found = false;
  std::vector<std::pair<Family, Known>> shapes = {{Family::kRun, Known::kPrimes},
                                                  {Family::kCount, Known::kPrimes}};
  if (context.options.allowNested) {
    shapes.push_back({Family::kMountain, Known::kPrimes});
    shapes.push_back({Family::kZigzag, Known::kPrimes});
    for (int k = 0; k < kKnownCount; ++k)
      shapes.push_back({Family::kPrefix, static_cast<Known>(k)});
  }
  const std::set<std::vector<int>> all = Segmentations(context);
  Progress* progress = context.options.progress;
  if (progress != nullptr && context.outer) progress->total = all.size();
  for (const std::vector<int>& cuts : all) {
    // One way of cutting costs microseconds against the clock's tens of nanoseconds.
    if (progress != nullptr && progress->Stop()) return false;
    if (progress != nullptr && context.outer) ++progress->tried;
    Track track;
    for (const auto& shape : shapes) {
      if (BuildTrack(context, cuts, 0, 1, shape.first, shape.second, track)) {
        Consider(context, plainBits, cuts, {track}, found, best);
      }
    }
    if (!context.options.allowNested || !context.options.turns || cuts.size() < 4) continue;
    std::vector<Track> even, odd;
    for (const auto& shape : shapes) {
      if (BuildTrack(context, cuts, 0, 2, shape.first, shape.second, track)) even.push_back(track);
      if (BuildTrack(context, cuts, 1, 2, shape.first, shape.second, track)) odd.push_back(track);
    }
    for (const Track& a : even) {
      for (const Track& b : odd) Consider(context, plainBits, cuts, {a, b}, found, best);
    }
  }
  return found;
}

}  // namespace

bool FindStructure(const std::vector<Value>& values, const SearchOptions& options, double plainBits,
                   size_t extra, Structure& best) {
  NestedCache cache;
  Context context{values, options, extra, &cache, /*outer=*/true};
  if (options.progress != nullptr) options.progress->tried = 0;
  return FindIn(context, plainBits, best);
}

bool FitPlain(const std::vector<Value>& values, bool letters, Seq& out) {
  NestedCache cache;
  SearchOptions options;
  options.letters = letters;
  options.allowNested = false;
  Context context{values, options, 0, &cache};
  const std::vector<Maybe> seen(values.begin(), values.end());
  return FitSeq(context, seen, letters ? Kind::kLetter : Kind::kNumber, out);
}

}  // namespace blocks
