// ZOTA's reading of the command tail, on any tail that a shell can hand it:
// the input's pieces between zero bytes are the arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "command_line.h"
#include "dos/services.h"
#include "fuzz_scratch.h"
#include "pattern.h"
#include "zota_run.h"

namespace {

using fuzz_support::Require;

// More arguments than this all fall beyond the 127 bytes of the tail.
constexpr std::size_t kMostArguments = 64;

void ReadTailAndCheckIt() {
  zota::ReadCommandTail();
  Require(zota::SearchText.length <= zota::kMaxItems);
  Require(zota::ReplaceText.length <= zota::kMaxItems);
  Require(zota::PlaceholderCount <= zota::SearchWildcardCount);
  Require(zota::PathLength(zota::SourcePath) < zota::kPathBufferSize);
  Require(zota::PathLength(zota::TargetPath) < zota::kPathBufferSize);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zota_fuzz::PrepareRuns();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::InScratchDirectory inScratch;
  fuzz_support::InputReader input(data, size);
  std::vector<std::string> arguments;
  while (!input.Rest().empty() && arguments.size() < kMostArguments)
    arguments.emplace_back(input.Until('\0'));
  std::vector<const char*> argv{"zota"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  dos::BuildCommandTail(static_cast<int>(argv.size()), argv.data());
  zota_fuzz::RunToItsEnd(ReadTailAndCheckIt);
  return 0;
}
