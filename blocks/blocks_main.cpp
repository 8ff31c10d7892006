// The console driver of blocks.
#include "blocks_main.h"

#include <fstream>
#include <iostream>
#include <limits>

#include "blocks/blocks_api.h"
#include "common/answer_file.h"

// Takes a task from input file to answer file: the terms and wanted count are parsed, handed to
// BlocksSolve, and its answer written out. Each stage runs only if the one before succeeded, so
// the answer file is not touched until a rule is found.
bool ReadBlocksTask(std::istream& in, BlocksTask& task) {
  task = BlocksTask();
  int64_t n = -1;
  int64_t m = -1;
  // M must fit 32 bits before the cast below: 2147483648 is refused here.
  if (!(in >> n >> m) || n < 0 || m < 0 || m > std::numeric_limits<int32_t>::max()) return false;
  task.count = static_cast<int32_t>(m);
  std::string term;
  // Only terms the file holds are stored, so a huge N in a short file costs nothing.
  for (int64_t i = 0; i < n; ++i) {
    // On this failure task keeps the count and the terms read so far.
    if (!(in >> term)) return false;
    task.terms.push_back(term);
  }
  return true;
}

int BlocksMain(int /*argc*/, char** /*argv*/) {
  std::ifstream file("blocks.luk");
  BlocksTask task;
  if (!file || !ReadBlocksTask(file, task)) return kBlocksUnreadable;
  file.close();
  const engine::Result result = BlocksSolve(task.terms, task.count);
  if (result.status != engine::Status::Rule) {
    std::cerr << "blocks: " << engine::StatusName(result.status) << ": " << result.explanation
              << "\n";
    return kBlocksNoRule;
  }
  std::string text;
  // The last term gets a line break too: 3 and 5 become "3\n5\n".
  for (const std::string& term : result.answer) text += term + "\n";
  std::string error;
  if (!answerfile::WriteAnswerFile("blocks.kir", text, answerfile::LineEnds::kPlatform, &error)) {
    std::cerr << "blocks: cannot write blocks.kir: " << error << "\n";
    return kBlocksNotWritable;
  }
  return kBlocksWritten;
}
