// ZOTA's whole run, both passes and the copy, on a source file written from
// the input: a byte of settings, the search string and the replacement
// string as typed between the quotes (each ended by a line feed), then the
// source.  The settings choose whether a target is named and whether the
// work disk and the target's disk have little room (a 16-bit free-space
// figure taken from the input) instead of plenty.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "command_line.h"
#include "dos/services.h"
#include "fuzz_scratch.h"
#include "run_replacement.h"
#include "zota_run.h"

namespace {

constexpr const char* kSource = "SOURCE.TXT";
constexpr const char* kTarget = "TARGET.TXT";
constexpr std::uint64_t kPlentyOfRoom = 1u << 30;

std::uint64_t workDiskFree = kPlentyOfRoom;
std::uint64_t targetDiskFree = kPlentyOfRoom;

std::uint64_t ChosenFreeBytes(const std::string& hostPath) {
  return hostPath == "." ? workDiskFree : targetDiskFree;
}

// A string may close its quotes early or escape them, and what follows is
// then read as paths: the run must stay with the scratch directory's files.
bool NamesOnlyTheScratchFiles(bool withTarget) {
  return std::strcmp(zota::SourcePath, kSource) == 0 &&
         (withTarget ? std::strcmp(zota::TargetPath, kTarget) == 0 : zota::PathLength(zota::TargetPath) == 0);
}

bool pathsAreSafe = false;
bool withTarget = false;
void CheckPaths() {
  zota::ReadCommandTail();
  pathsAreSafe = NamesOnlyTheScratchFiles(withTarget);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zota_fuzz::PrepareRuns();
  dos::SetFreeBytesProbe(ChosenFreeBytes);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::InScratchDirectory inScratch;
  fuzz_support::InputReader input(data, size);
  const std::uint8_t settings = input.Byte();
  withTarget = (settings & 1) == 0;
  workDiskFree = settings & 2 ? input.Word() : kPlentyOfRoom;
  targetDiskFree = settings & 4 ? input.Word() : kPlentyOfRoom;
  const std::string search(input.Until('\n'));
  const std::string replacement(input.Until('\n'));
  const char* argv[] = {"zota", search.c_str(), replacement.c_str(), kSource, kTarget};
  dos::BuildCommandTail(withTarget ? 5 : 4, argv);

  pathsAreSafe = false;
  zota_fuzz::RunToItsEnd(CheckPaths);
  if (!pathsAreSafe) return -1;  // not kept in the corpus

  fuzz_support::EmptyScratchDirectory();
  fuzz_support::WriteScratchFile(kSource, input.Rest());
  zota_fuzz::RunToItsEnd(zota::RunReplacement);
  return 0;
}
