#include "pattern_solver.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

#include "additional_solver.h"
#include "alpha_solver.h"
#include "cut_solver.h"
#include "repeating_solver.h"
#include "search_cache.h"
#include "simple_repeating_solver.h"
#include "slice_solver.h"
#include "split_solver.h"
#include "str_to_num_solver.h"
#include "symmetric_add_solver.h"
#include "trim_solver.h"

namespace ravlo {

namespace {
template <class Solver>
std::unique_ptr<SolverStringBase> Make() {
  return std::make_unique<Solver>();
}

// A roster class: how to make one, and its shape test.
struct RosterClass {
  std::unique_ptr<SolverStringBase> (*make)();
  bool (*mayFit)(const TermList& terms, int32_t budget, ShapeTest& test);
};

// The roster. The order is a priority: at one level the first solver that succeeds wins.
const RosterClass kRoster[] = {
    {Make<StrToNumSolver>, StrToNumSolver::MayFit},
    {Make<AlphaSolver>, AlphaSolver::MayFit},
    {Make<AdditionalSolver>, AdditionalSolver::MayFit},
    {Make<CutSolver>, CutSolver::MayFit},
    {Make<SymmetricAddSolver>, SymmetricAddSolver::MayFit},
    {Make<SimpleRepeatingSolver>, SimpleRepeatingSolver::MayFit},
    {Make<TrimSolver>, TrimSolver::MayFit},
    {Make<SplitSolver>, SplitSolver::MayFit},
    {Make<RepeatingSolver>, RepeatingSolver::MayFit},
    {Make<SliceSolver>, SliceSolver::MayFit},
};
// The order in which the shape test asks them: the tests without a nested search first.
constexpr size_t kTestOrder[] = {0, 1, 3, 5, 4, 2, 6, 7, 8, 9};
static_assert(std::size(kTestOrder) == std::size(kRoster), "every roster class is tested");
// A rule costs a choice among the roster classes.
static_assert(std::size(kRoster) == kRosterClasses, "the rule tree counts every roster class");
}  // namespace

size_t PatternSolver::RosterSize() { return std::size(kRoster); }

bool PatternSolver::RosterMayFit(const TermList& terms, int32_t budget, ShapeTest& test) {
  for (const size_t i : kTestOrder) {
    if (kRoster[i].mayFit(terms, budget, test)) return true;
  }
  return false;
}

PatternSolver::PatternSolver() = default;

std::unique_ptr<NestedSearch> NestedSearch::Create() { return std::make_unique<PatternSolver>(); }

SearchCache& PatternSolver::Memory() {
  if (searchMemory == nullptr) {
    if (!ownMemory) ownMemory = std::make_unique<SearchCache>(RosterMayFit);
    searchMemory = ownMemory.get();
  }
  return *searchMemory;
}

bool PatternSolver::GaveUp() const { return searchMemory != nullptr && searchMemory->Exhausted(); }

PatternSolver::~PatternSolver() { DeleteSolvers(); }

void PatternSolver::GetAnswer(std::vector<std::string>& list) const {
  if (found == nullptr) {
    list.clear();
  } else {
    list = *found;
  }
}

void PatternSolver::AddSolver(std::unique_ptr<SolverStringBase> solver, int32_t level) {
  solver->SetMaxIteration(std::min(level, maxIteration - 1));
  solver->ShareMemory(searchMemory);
  solvers.push_back(std::move(solver));
}

void PatternSolver::CreateSolvers(int32_t level) {
  solvers.reserve(std::size(kRoster));
  for (const RosterClass& rosterClass : kRoster) AddSolver(rosterClass.make(), level);
}

void PatternSolver::DeleteSolvers() { solvers.clear(); }

bool PatternSolver::TryLevel(int32_t level) {
  // The roster's budget is all that the level decides, so it keys the memory of searches.
  const int32_t budget = std::min(level, maxIteration - 1);
  SearchCache& tree = Memory();
  // An abandoned search decides nothing more.
  if (tree.Exhausted()) return false;
  SearchCache::Lookup memory(tree, pattern);
  bool limited = false;
  if (budget < 1) {
    // Every roster solver refuses without a budget; no roster, nothing to remember. Only a
    // larger budget might find something.
    if (memory.MayFind(budget, limited) || limited) tree.NoteBudgetLimit();
    return false;
  }
  SearchCache::Result remembered;
  if (memory.Find(answerCount, budget, remembered)) {
    if (remembered.limited) tree.NoteBudgetLimit();
    // The caller's count is not ours: for it, the failure holds for this count.
    if (remembered.countFrom != SearchCache::kEveryCount) tree.NoteCountLimit();
    if (remembered.solved) {
      found = std::move(remembered.answer);
      rule = std::move(remembered.rule);
      // The caller copies the answer (GetAnswer).
      tree.CountWork(static_cast<int64_t>(found->size()));
    }
    return remembered.solved;
  }
  // Terms of a shape that no roster solver could continue at this budget: no roster needed.
  if (!memory.MayFind(budget, limited)) {
    if (limited) tree.NoteBudgetLimit();  // a larger budget might find something
    return false;
  }
  const bool outerLimited = tree.ExchangeBudgetLimit(false);
  const int64_t outerCountFrom = tree.ExchangeCountLimit(SearchCache::kEveryCount);
  const bool solved = TryRoster(level);
  remembered.limited = tree.ExchangeBudgetLimit(outerLimited);
  if (remembered.limited) tree.NoteBudgetLimit();
  // Only a failure passes the count mark on. Whatever made a found rule's search pass over
  // others, a solver that fails after this search succeeded fails either on the answer (and
  // notes that itself) or on a later search of its own, which holds or not for every count.
  const int64_t countFrom = tree.ExchangeCountLimit(outerCountFrom);
  remembered.countFrom = solved ? SearchCache::kEveryCount : countFrom;
  // The caller's count is not ours: for it, the failure holds for this count.
  if (remembered.countFrom != SearchCache::kEveryCount) tree.NoteCountLimit();
  // What an abandoned search found holds for nothing: neither keep nor trust it.
  if (tree.Exhausted()) return false;
  remembered.solved = solved;
  if (solved) {
    remembered.answer = found;
    remembered.rule = rule;
  }
  memory.Store(answerCount, budget, remembered);
  return solved;
}

bool PatternSolver::TryRoster(int32_t level) {
  // A fresh roster per level: nothing of a failed level leaks on.
  // The answer a solver builds counts when it succeeds (below); what failing solvers build
  // comes from nested searches that counted it, or is counted by the solver itself.
  Memory().CountWork(TotalLength(pattern) + static_cast<int64_t>(pattern.size()));
  CreateSolvers(level);
  const size_t wanted = answerCount > 0 ? static_cast<size_t>(answerCount) : 0;
  for (const auto& solver : solvers) {
    // Each solver borrows the terms for its search and its rule, rather than copying them,
    // and leaves them as they were.
    solver->SetPattern(std::move(pattern), answerCount);
    const bool solved = solver->Solve();
    if (!solved) {
      solver->TakePattern(pattern);
      continue;
    }
    std::vector<std::string> terms;
    solver->GetAnswer(terms);
    Memory().CountWork(static_cast<int64_t>(terms.size()));
    // Every solver answers with exactly the terms asked for; this only keeps a faulty one
    // from handing a short answer to a caller that indexes it.
    if (terms.size() != wanted) {
      solver->TakePattern(pattern);
      Memory().NoteCountLimit();  // count: the answer's size
      continue;
    }
    found = std::make_shared<const std::vector<std::string>>(std::move(terms));
    rule = solver->Rule();
    solver->TakePattern(pattern);
    DeleteSolvers();
    return true;
  }
  DeleteSolvers();
  return false;
}

bool PatternSolver::Searchable() const {
  return maxIteration >= 1 && AnswerCountFits(answerCount) && !TermsRefused(pattern);
}

bool PatternSolver::IterativeSolve() {
  found.reset();
  if (!Searchable()) return false;
  // Every task starts with an empty memory, so the memory never outgrows one task.
  SearchCache& tree = Memory();
  tree.StartSearch(std::min(kLevelCap, maxIteration - 1));
  lastLevel = 1;
  for (int32_t level = 2; level <= std::min(kLevelCap, maxIteration); ++level) {
    // A level may take long; one that could not finish in time is not begun.
    if (tree.DeadlinePassed()) break;
    if (TryLevel(level)) return true;
    if (tree.Exhausted()) break;
    lastLevel = level;
  }
  return false;
}

bool PatternSolver::Solve() {
  if (maxIteration < 1 && pattern.size() >= kMinTerms) {
    Memory().NoteBudgetLimit();  // a larger budget might search
    return false;
  }
  // count: a count no search accepts (solvers check theirs before they ask).
  if (!AnswerCountFits(answerCount)) Memory().NoteCountLimit();
  if (!Searchable()) return false;
  found.reset();
  // A search that nobody handed a memory is a tree of its own: its bound on work starts anew.
  // Its memory stays, as results hold from one search to the next.
  if (searchMemory == nullptr || searchMemory == ownMemory.get()) Memory().ResetWork();
  return TryLevel(maxIteration - 1);
}

}  // namespace ravlo
