// QLXFILE's start from a kept page index: TABULON.INI asks for the existing
// FILE0001.PGX, which is written from the input, and a report is then read
// through it.  The input holds the paging rules and the search text (see
// HostSettings), the length of the PGX file (two bytes), the PGX file and
// then the report.
#include <cstddef>
#include <cstdint>

#include "report_walk.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qlxfile_fuzz::PrepareRuns("[InputView]\r\nUseExistingPGX=1\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qlxfile_fuzz::RunInput(data, size, true);
  return 0;
}
