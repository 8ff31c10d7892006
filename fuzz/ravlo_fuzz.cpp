// ravlo's reader and pattern search on arbitrary task files. Guards: the reader never keeps
// more terms than the header asks for; a solved task has exactly the answer count of terms,
// within the search's size bound, none holding white space (a term must read back as one
// word) or a NUL byte the task did not hold; a search abandoned at its bound on work reports
// no answer; and the answer file reads back whole.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver.h"
#include "fuzz_check.h"
#include "pattern_solver.h"
#include "solver_base.h"

// The search's budget and its bound on work (see SearchCache::kDefaultWorkLimit). Both are
// far below a console run's: an unsolvable task runs every level up to the bound, and the
// deepest levels only nest the same solvers further. The low bound on work also makes many
// searches give up part-way, so abandoning a search is fuzzed as well.
#ifndef RAVLO_FUZZ_BUDGET
#define RAVLO_FUZZ_BUDGET 8
#endif
#ifndef RAVLO_FUZZ_WORK
#define RAVLO_FUZZ_WORK 2000
#endif
constexpr int32_t kFuzzBudget = RAVLO_FUZZ_BUDGET;
constexpr int64_t kFuzzWork = RAVLO_FUZZ_WORK;

// Every search allocates its memory's first block of a megabyte. The address checker clears
// the shadow of so large a block by mapping fresh pages, which cost more than the search
// itself; clearing it in place keeps every check and triples the executions per second.
extern "C" const char* __asan_default_options() { return "clear_shadow_mmap_threshold=4194304"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::vector<std::string> terms;
  std::vector<std::string> expected;
  int32_t count = 0;
  ravlo::ReadTaskText(in, terms, expected, count, text.size() / 2 + 1, 7);
  std::istringstream header(text);
  int32_t n = 0;
  int32_t m = 0;
  if (header >> n >> m) {
    FUZZ_CHECK(count == m);
    FUZZ_CHECK(terms.size() <= static_cast<std::size_t>(n > 0 ? n : 0));
    FUZZ_CHECK(expected.size() <= static_cast<std::size_t>(m > 0 ? m : 0));
  } else {
    FUZZ_CHECK(count == 0 && terms.empty() && expected.empty());
  }

  // Answers of many thousand terms only slow the search down without reaching new code.
  if (count > 1000) return 0;
  ravlo::PatternSolver solver;
  solver.SetMaxIteration(kFuzzBudget);
  solver.Memory().SetWorkLimit(kFuzzWork);
  solver.SetPattern(std::move(terms), count);
  const bool solved = solver.IterativeSolve();
  FUZZ_CHECK(!(solved && solver.GaveUp()));
  if (!solved) return 0;
  std::vector<std::string> answer;
  solver.GetAnswer(answer);
  FUZZ_CHECK(answer.size() == static_cast<std::size_t>(count > 0 ? count : 0));
  const bool taskHasNul = text.find('\0') != std::string::npos;
  std::string file;
  for (const std::string& term : answer) {
    for (const char c : term) {
      FUZZ_CHECK(c != '\0' || taskHasNul);
      FUZZ_CHECK(!std::isspace(static_cast<unsigned char>(c)));
    }
    file += term;
    file += '\n';
  }
  FUZZ_CHECK(static_cast<int64_t>(file.size()) <=
             ravlo::kMaxAnswerChars + static_cast<int64_t>(answer.size()));
  fuzzcheck::AnswerFileReadsBack(file);
  return 0;
}
