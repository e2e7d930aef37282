/*
 * Passes the command line unchanged to zivo_main, whose result becomes the exit status.
 */
#include "massage_start.h"

int main(int argc, char** argv) { return zivo_main(argc, argv); }
