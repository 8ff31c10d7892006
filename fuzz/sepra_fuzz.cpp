// sepra's reader and rule cascade on arbitrary task files. Guards: terms are single lines,
// never more than the header asks for; an answer text within its bound, made of whole lines,
// with all M answers unless the bound cut them; a bound that only cuts (a larger bound gives
// the same text first); the program's packed rules give the same text as the rules kept
// whole; and the answer file reads back whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "stream_solver.h"
#include "task_reader.h"

namespace {

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text, std::ios::binary);
  const sepra::Task task = sepra::ReadTask(in);
  FUZZ_CHECK(task.terms.size() <= static_cast<std::size_t>(std::max(task.n, 0)));
  for (const std::string& term : task.terms) FUZZ_CHECK(term.find('\n') == std::string::npos);

  // A small bound keeps every run quick; the bound's own logic is what is checked.
  const std::size_t bound = 4096;
  const std::string answer = sepra::SolveTask(task.n, task.m, task.terms, bound);
  const std::size_t wanted = static_cast<std::size_t>(std::max(task.m, 0));
  FUZZ_CHECK(answer.size() <= bound);
  FUZZ_CHECK(answer.empty() || answer.back() == '\n');
  // The bound only cuts: with more room the same answers come first, and an answer is left
  // out only when it would not have fitted. (Answers cannot be told apart by line feeds alone:
  // a letter rule may produce the code of a line feed inside an answer.)
  const std::string roomy = sepra::SolveTask(task.n, task.m, task.terms, bound * 8);
  FUZZ_CHECK(roomy.compare(0, answer.size(), answer) == 0);
  if (answer.size() < roomy.size()) {
    FUZZ_CHECK(roomy.size() > bound);
  } else {
    // Nothing was cut: every wanted answer is there, each ending in a line feed. (With the
    // input's length bounded, one answer never grows by the seven bounds between the two.)
    FUZZ_CHECK(Lines(answer) >= wanted);
  }
  // The program's way: terms from the reader one at a time, rules packed.
  std::istringstream again(text, std::ios::binary);
  sepra::TaskReader reader(again);
  sepra::TaskSolver solver(reader.n());
  std::string_view term;
  while (reader.NextTerm(term)) solver.AddTerm(term);
  FUZZ_CHECK(solver.Finish(reader.m(), bound, false).text == answer);
  fuzzcheck::AnswerFileReadsBack(answer);
  return 0;
}
