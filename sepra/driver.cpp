// sepra's program: reads sepra.luk, writes sepra.kir.
#include "driver.h"

#include <fstream>
#include <string_view>

#include "common/answer_file.h"
#include "stream_solver.h"
#include "task_reader.h"

namespace sepra {

bool WriteAnswer(const std::string& path, const std::string& text) {
  // As a text-mode stream writes it: "\n" becomes the platform's line end. A failed write
  // leaves the old answer file as it was.
  return answerfile::WriteAnswerFile(path, text, answerfile::LineEnds::kPlatform);
}

int SepraMain(int /*argc*/, char** /*argv*/) {
  std::ifstream file("sepra.luk", std::ios::binary);
  if (!file) return 1;
  // The terms go straight to the solver as they are read; none is kept.
  TaskReader reader(file);
  TaskSolver solver(reader.n());
  std::string_view term;
  while (reader.NextTerm(term)) solver.AddTerm(term);
  if (file.bad()) return 1;  // opened but unreadable, such as a folder of that name
  file.close();
  return WriteAnswer("sepra.kir", solver.Finish(reader.m(), kMaxAnswerBytes, false).text) ? 0 : 2;
}

}  // namespace sepra
