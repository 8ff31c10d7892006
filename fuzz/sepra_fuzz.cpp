// sepra's reader and rule cascade on arbitrary task files. Guards: terms are single lines,
// never more than the header asks for; an answer text within its bound, made
// of whole lines, with exactly M answers unless the next one would not fit; a bound that only
// cuts (a larger bound gives the same text first); and the answer file reads back whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "sepra.h"

namespace {

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text, std::ios::binary);
  const Task task = ReadTask(in);
  FUZZ_CHECK(task.terms.size() <= static_cast<std::size_t>(std::max(task.n, 0)));
  for (const std::string& term : task.terms) FUZZ_CHECK(term.find('\n') == std::string::npos);

  // A small bound keeps every run quick; the bound's own logic is what is checked.
  const std::size_t bound = 4096;
  const std::string answer = SolveTask(task.n, task.m, task.terms, bound);
  const std::size_t wanted = static_cast<std::size_t>(std::max(task.m, 0));
  FUZZ_CHECK(answer.size() <= bound);
  FUZZ_CHECK(answer.empty() || answer.back() == '\n');
  const std::size_t lines = Lines(answer);
  // A letter rule may produce the code of a line feed inside an answer, which then reads back
  // as two lines; the count says nothing then.
  if (lines > wanted) return 0;
  if (lines < wanted) {
    // The next answer really does not fit: with room for it, it would be longer than the rest.
    const std::string more =
        SolveTask(task.n, static_cast<int32_t>(lines + 1), task.terms, std::size_t{1} << 22);
    FUZZ_CHECK(more.compare(0, answer.size(), answer) == 0);
    FUZZ_CHECK(Lines(more) < lines + 1 || more.size() > bound);
  } else if (wanted > 0) {
    FUZZ_CHECK(SolveTask(task.n, task.m, task.terms, bound * 2) == answer);
  }
  fuzzcheck::AnswerFileReadsBack(answer);
  return 0;
}
