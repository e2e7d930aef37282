/*
 * Hands the arguments over first, then starts the run, which never returns.
 */
#include "command_line.h"
#include "run_replacement.h"

int main(int argc, char** argv) {
  zota::TakeCommandLine(argc, argv);
  zota::RunReplacement();
}
