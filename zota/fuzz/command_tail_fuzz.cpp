// ZOTA's reading of the command tail, on any tail that a shell can hand it:
// the input's pieces between zero bytes are the arguments.  Where the paths
// it reads name files of the scratch directory, the whole run follows.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "dos/services.h"
#include "fuzz_scratch.h"
#include "pattern.h"
#include "run_replacement.h"
#include "zota_run.h"

namespace {

using fuzz_support::Require;

// More arguments than this all fall beyond the 127 bytes of the tail.
constexpr std::size_t kMostArguments = 64;

// A path without a directory names a file of the scratch directory.
bool IsPlainName(const char* path) {
  const std::size_t length = zota::PathLength(path);
  return std::string_view(path, length).find_first_of("/\\") == std::string_view::npos;
}

bool namesArePlain = false;
std::string sourceName;

void ReadTailAndCheckIt() {
  zota::ReadCommandTail();
  Require(zota::SearchText.length <= zota::kMaxItems);
  Require(zota::ReplaceText.length <= zota::kMaxItems);
  Require(zota::PlaceholderCount <= zota::SearchWildcardCount);
  Require(zota::PathLength(zota::SourcePath) < zota::kPathBufferSize);
  Require(zota::PathLength(zota::TargetPath) < zota::kPathBufferSize);
  namesArePlain = IsPlainName(zota::SourcePath) && IsPlainName(zota::TargetPath);
  sourceName.assign(zota::SourcePath, zota::PathLength(zota::SourcePath));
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
  namesArePlain = false;
  if (zota_fuzz::RunToItsEnd(ReadTailAndCheckIt) >= 0 || !namesArePlain) return 0;

  // Paths that stay in the scratch directory: the whole run, with its
  // checks and its report, on a small source of that name.
  fuzz_support::EmptyScratchDirectory();
  if (!sourceName.empty()) std::ofstream(sourceName, std::ios::binary) << "a source of ZOTA\r\n";
  zota_fuzz::RunToItsEnd(zota::RunReplacement);
  return 0;
}
