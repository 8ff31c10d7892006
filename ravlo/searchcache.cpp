#include "searchcache.h"

#include <algorithm>
#include <unordered_map>

#include "alphasolver.h"
#include "cutsolver.h"
#include "simplerepeatingsolver.h"
#include "solverbase.h"
#include "splitsolver.h"
#include "strtonumsolver.h"
#include "trimsolver.h"

namespace {
// About this many bytes of keys and results are kept before the memory starts again; a
// search of ten terms of twenty characters stays well inside it.
constexpr size_t kMaxBytes = size_t{256} << 20;
// Rough bookkeeping cost of one entry beyond its text.
constexpr size_t kEntryOverhead = 128;

#ifdef RAVLO_PLAIN_SEARCH
constexpr bool kEnabledByDefault = false;
#else
constexpr bool kEnabledByDefault = true;
#endif

// What is known of one term list and count: a result that holds from some budget upward, and
// results for single budgets that limited their search.
struct Slot {
  bool hasOpen = false;
  int32_t openFrom = 0;
  SearchCache::Result open;
  std::vector<std::pair<int32_t, SearchCache::Result>> exact;
};

struct Memory {
  bool enabled = kEnabledByDefault;
  size_t bytes = 0;
  std::unordered_map<std::string, Slot> results;
  std::unordered_map<std::string, bool> mayEverSolve;
};

Memory& TheMemory() {
  static Memory memory;
  return memory;
}

void AppendNumber(std::string& key, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) key += static_cast<char>((value >> shift) & 0xFFu);
}

// One key for the term list and count: the count, then every term behind its length, so that
// no two different searches share a key.
std::string MakeKey(const std::vector<std::string>& pattern, int32_t answerCount) {
  std::string key;
  size_t size = 8;
  for (const std::string& term : pattern) size += 4 + term.size();
  key.reserve(size);
  AppendNumber(key, static_cast<uint32_t>(answerCount));
  AppendNumber(key, static_cast<uint32_t>(pattern.size()));
  for (const std::string& term : pattern) {
    AppendNumber(key, static_cast<uint32_t>(term.size()));
    key += term;
  }
  return key;
}

using Terms = std::vector<std::string>;

// Beyond this depth of derived sequences the shape test gives up and answers "maybe".
constexpr int kMaxShapeDepth = 64;

bool MaySolve(const Terms& terms, int depth);

// What the roster solvers need of their terms before they succeed, each test at least as
// lenient as the solver itself, ignoring budget and answer count.

// The numeric rules fit a list or not whatever the answer count, and a larger budget only adds
// rules; so a solver that fails on these terms asking for nothing at the default budget fails
// at every budget and count.
template <class NumericRuleSolver>
bool NumericRuleMayFit(const Terms& terms) {
  NumericRuleSolver solver;
  solver.SetPattern(terms, 0);
  return solver.Solve();
}

bool MayAdd(const Terms& terms, int depth);

bool MayGrowSymmetrically(const Terms& terms, int depth) {
  const size_t core = terms[0].size();
  Terms left{terms[0]};
  Terms right{terms[0]};
  for (size_t i = 1; i < terms.size(); ++i) {
    const std::string& term = terms[i];
    if (term.size() < core + 2 || (term.size() - core) % 2 != 0) return false;
    const size_t half = core + (term.size() - core) / 2;
    left.push_back(term.substr(0, half));
    right.push_back(term.substr(term.size() - half));
  }
  return MayAdd(right, depth) && MayAdd(left, depth);
}

bool MayCycle(const Terms& terms) {
  SimpleRepeatingSolver solver;
  solver.SetPattern(terms, 0);
  const int32_t n = static_cast<int32_t>(terms.size());
  const int32_t limit = std::min(n / 2 + 2, n);
  for (int32_t p = 2; p < limit; ++p) {
    if (solver.TrySteps(p)) return true;
  }
  return false;
}

Terms Characters(const std::string& term) {
  Terms characters;
  for (char c : term) characters.emplace_back(1, c);
  return characters;
}

bool MayAdd(const Terms& terms, int depth) {
  const size_t n = terms.size();
  const size_t first = terms[0].size();
  for (size_t a = 1; a <= 5; ++a) {
    bool lengths = true;
    for (size_t i = 0; i < n && lengths; ++i) lengths = terms[i].size() == first + a * i;
    if (!lengths) continue;
    bool front = true;  // each term starts with the one before
    bool back = true;   // each term ends with the one before (the mirrored attempt)
    for (size_t i = 0; i + 1 < n; ++i) {
      const std::string& shorter = terms[i];
      const std::string& longer = terms[i + 1];
      front = front && longer.compare(0, shorter.size(), shorter) == 0;
      back = back && longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) == 0;
    }
    const std::string& last = terms[n - 1];
    if (front && MaySolve(Characters(last), depth + 1)) return true;
    if (back && MaySolve(Characters(std::string(last.rbegin(), last.rend())), depth + 1)) {
      return true;
    }
  }
  return false;
}

bool MayTrim(const Terms& terms, int depth) {
  Terms trimmedTerms;
  Terms countTerms;
  bool changed = false;
  for (const std::string& term : terms) {
    std::string trimmed;
    std::string counts;
    TrimSolver::TrimString(term, trimmed, counts);
    std::string back;
    TrimSolver::ExpandString(trimmed, back, counts);
    if (back != term) return false;
    if (trimmed != term) changed = true;
    trimmedTerms.push_back(std::move(trimmed));
    countTerms.push_back(std::move(counts));
  }
  return changed && MaySolve(trimmedTerms, depth + 1) && MaySolve(countTerms, depth + 1);
}

bool MaySplit(const Terms& terms, int depth) {
  SplitSolver solver;
  solver.SetPattern(terms, 0);
  for (int32_t type = SplitSolver::kFirstChar; type <= SplitSolver::kShrinking; ++type) {
    Terms heads;
    Terms tails;
    if (!solver.CreateSplitArrays(heads, tails, static_cast<SplitSolver::ESplitPattern>(type))) {
      continue;
    }
    // The shorter side first: it is the cheaper one to rule out.
    if (TotalLength(heads) > TotalLength(tails)) heads.swap(tails);
    if (MaySolve(heads, depth + 1) && MaySolve(tails, depth + 1)) return true;
  }
  return false;
}

bool MayInterleave(const Terms& terms, int depth) {
  const int32_t n = static_cast<int32_t>(terms.size());
  for (int32_t step = 2; step < (n + 1) / 2; ++step) {
    std::vector<Terms> classes(static_cast<size_t>(step));
    for (int32_t i = 0; i < n; ++i) classes[static_cast<size_t>(i % step)].push_back(terms[i]);
    bool all = true;
    for (const Terms& members : classes) {
      if (!MaySolve(members, depth + 1)) {
        all = false;
        break;
      }
    }
    if (all) return true;
  }
  return false;
}

bool MaySlice(const Terms& terms, int depth) {
  size_t shortest = terms[0].size();
  for (const std::string& term : terms) shortest = std::min(shortest, term.size());
  for (size_t w = shortest; w >= 1; --w) {
    Terms counts;
    Terms slices;
    size_t longest = 0;
    bool fits = true;
    for (const std::string& term : terms) {
      const size_t k = term.size() / w;
      if (term.size() % w != 0 || k > 62) {
        fits = false;
        break;
      }
      longest = std::max(longest, term.size());
      counts.emplace_back(1, static_cast<char>(65 + k));
      for (size_t at = 0; at < term.size(); at += w) slices.push_back(term.substr(at, w));
    }
    if (!fits || longest <= w) continue;
    if (MaySolve(counts, depth + 1) && MaySolve(slices, depth + 1)) return true;
  }
  return false;
}

bool MaySolve(const Terms& terms, int depth) {
  if (terms.size() < 3 || terms.size() > kMaxTerms) return false;
  for (const std::string& term : terms) {
    if (term.size() > kMaxTermLength) return false;
  }
  if (depth > kMaxShapeDepth) return true;
  auto& memo = TheMemory().mayEverSolve;
  const std::string key = MakeKey(terms, 0);
  auto found = memo.find(key);
  if (found != memo.end()) return found->second;
  // Derived sequences are shorter in some measure, so a sequence never derives itself; were it
  // to, the provisional answer "maybe" keeps the test on the safe side.
  Memory& memory = TheMemory();
  memory.bytes += key.size() + kEntryOverhead;
  if (memory.bytes > kMaxBytes) SearchCache::Clear();
  memo.emplace(key, true);
  const bool may = NumericRuleMayFit<StrToNumSolver>(terms) ||
                   NumericRuleMayFit<AlphaSolver>(terms) || NumericRuleMayFit<CutSolver>(terms) ||
                   MayCycle(terms) || MayAdd(terms, depth) || MayGrowSymmetrically(terms, depth) ||
                   MayTrim(terms, depth) || MaySplit(terms, depth) || MayInterleave(terms, depth) ||
                   MaySlice(terms, depth);
  memo[key] = may;
  return may;
}

size_t ResultBytes(const SearchCache::Result& result) {
  size_t bytes = result.description.size();
  for (const std::string& term : result.answer) bytes += term.size() + sizeof(std::string);
  return bytes;
}
}  // namespace

bool SearchCache::budgetLimited = false;

void SearchCache::SetEnabled(bool enabled) {
  TheMemory().enabled = enabled;
  Clear();
}

bool SearchCache::Enabled() { return TheMemory().enabled; }

void SearchCache::Clear() {
  Memory& memory = TheMemory();
  memory.results.clear();
  memory.mayEverSolve.clear();
  memory.bytes = 0;
}

bool SearchCache::MayEverSolve(const std::vector<std::string>& pattern) {
  if (!TheMemory().enabled) return true;
  return MaySolve(pattern, 0);
}

size_t SearchCache::Size() { return TheMemory().results.size(); }

bool SearchCache::Find(const std::vector<std::string>& pattern, int32_t answerCount, int32_t budget,
                       Result& result) {
  Memory& memory = TheMemory();
  if (!memory.enabled) return false;
  auto found = memory.results.find(MakeKey(pattern, answerCount));
  if (found == memory.results.end()) return false;
  const Slot& slot = found->second;
  if (slot.hasOpen && budget >= slot.openFrom) {
    result = slot.open;
    return true;
  }
  for (const auto& entry : slot.exact) {
    if (entry.first == budget) {
      result = entry.second;
      return true;
    }
  }
  return false;
}

void SearchCache::Store(const std::vector<std::string>& pattern, int32_t answerCount,
                        int32_t budget, const Result& result) {
  Memory& memory = TheMemory();
  if (!memory.enabled) return;
  std::string key = MakeKey(pattern, answerCount);
  const size_t bytes = key.size() + ResultBytes(result) + kEntryOverhead;
  if (memory.bytes + bytes > kMaxBytes) Clear();
  memory.bytes += bytes;
  Slot& slot = memory.results[std::move(key)];
  if (result.limited) {
    slot.exact.emplace_back(budget, result);
  } else if (!slot.hasOpen || budget < slot.openFrom) {
    slot.hasOpen = true;
    slot.openFrom = budget;
    slot.open = result;
  }
}
