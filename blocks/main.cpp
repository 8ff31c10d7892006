// blocks: continues the sequence of blocks.luk into blocks.kir (exit statuses:
// common/task_file.h).
#include "blocks/blocks_api.h"
#include "common/task_file.h"

int main() {
  return taskfile::RunTaskProgram({"blocks", BlocksSolve, answerfile::LineEnds::kPlatform});
}
