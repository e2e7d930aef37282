// QLXFILE's start from a kept page index: TABULON.INI asks for the existing
// FILE0001.PGX, which is written from the input, and a report is then read
// through it.  The input holds the paging rules and the search text (see
// HostSettings), the length of the PGX file (two bytes), the PGX file and
// then the report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "report_walk.h"

namespace {
constexpr const char* kReport = "REPORT.TXT";
constexpr const char* kKeptIndex = "FILE0001.PGX";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qlxfile_fuzz::PrepareRuns("[InputView]\r\nUseExistingPGX=1\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::InScratchDirectory inScratch;
  qlxfile_fuzz::StartInput();
  fuzz_support::InputReader input(data, size);
  const qlxfile_fuzz::HostSettings settings = qlxfile_fuzz::HostSettings::From(input);
  const std::uint16_t indexLength = input.Word();
  fuzz_support::WriteScratchFile(kKeptIndex, input.Take(indexLength));
  fuzz_support::WriteScratchFile(kReport, input.Rest());
  qlxfile_fuzz::WalkReport(kReport, settings);
  return 0;
}
