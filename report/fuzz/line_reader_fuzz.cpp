// QLXFILE's line reader, paging and page search, driven through the exports
// as a host drives them, on a report file written from the input: the
// paging rules and the search text come first (see HostSettings), then the
// report.
#include <cstddef>
#include <cstdint>

#include "report_walk.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qlxfile_fuzz::PrepareRuns("[InputView]\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qlxfile_fuzz::RunInput(data, size, false);
  return 0;
}
