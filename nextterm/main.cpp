/*
 * Hands the process's arguments to NextTermMain and returns its exit status.
 */
#include "cli.h"

int main(int argc, char** argv) { return nextterm::NextTermMain(argc, argv); }
