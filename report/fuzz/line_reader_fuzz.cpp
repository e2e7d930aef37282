// QLXFILE's line reader, paging and page search, driven through the exports
// as a host drives them, on a report file written from the input: the
// paging rules and the search text come first (see HostSettings), then the
// report.
#include <cstddef>
#include <cstdint>

#include "report_walk.h"

namespace {
constexpr const char* kReport = "REPORT.TXT";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qlxfile_fuzz::PrepareRuns("[InputView]\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::InScratchDirectory inScratch;
  qlxfile_fuzz::StartInput();
  fuzz_support::InputReader input(data, size);
  const qlxfile_fuzz::HostSettings settings = qlxfile_fuzz::HostSettings::From(input);
  fuzz_support::WriteScratchFile(kReport, input.Rest());
  qlxfile_fuzz::WalkReport(kReport, settings);
  return 0;
}
