// blocks: continues the sequence of blocks.luk into blocks.kir.
#include "blocks_main.h"

int main(int argc, char** argv) { return BlocksMain(argc, argv); }
