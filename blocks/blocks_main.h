// The console program blocks: reads the task file "blocks.luk" in the current directory and
// writes the answer file "blocks.kir" beside it.
#ifndef BLOCKS_BLOCKS_MAIN_H
#define BLOCKS_BLOCKS_MAIN_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct BlocksTask {
  int32_t count = 0;               // M, the wanted terms
  std::vector<std::string> terms;  // the N given terms
};

// Reads a task in the layout the other programs share: N and M, then N terms separated by white
// space (line breaks carry no meaning). False when the header is not two counts of 0 or more, or
// fewer than N terms follow. Anything after the N terms (expected answers) is ignored.
bool ReadBlocksTask(std::istream& in, BlocksTask& task);

// Exit status of the program (and of BlocksMain):
//   0  the answer file was written, whole;
//   1  the task file is missing or unreadable (see ReadBlocksTask); nothing is written;
//   2  the answer file could not be written; an old one is left as it was;
//   3  blocks found no rule, or the task is beyond its limits; nothing is written and the
//      reason goes to standard error.
constexpr int kBlocksWritten = 0;
constexpr int kBlocksUnreadable = 1;
constexpr int kBlocksNotWritable = 2;
constexpr int kBlocksNoRule = 3;

// The whole program; the arguments are ignored. Prints nothing on standard output.
int BlocksMain(int argc, char** argv);

#endif  // BLOCKS_BLOCKS_MAIN_H
