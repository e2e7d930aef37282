// Runs ZOTA's code in the fuzz targets as if each run were a fresh process:
// the end of a run comes back as its result code, and the engine's globals
// are put back as they stood at start-up.
#pragma once

#include <cstdint>

namespace zota_fuzz {

// Once per process: keeps the start-up globals and catches the end of a run.
void PrepareRuns();

// The result code with which `run` ended the program, or -1 when it
// returned; the globals are start-up's again afterwards.
int RunToItsEnd(void (*run)());

}  // namespace zota_fuzz
