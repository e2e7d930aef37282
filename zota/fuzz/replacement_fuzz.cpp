// ZOTA's whole run, both passes and the copy, on a source file written from
// the input: a byte of settings, the search string and the replacement
// string as typed between the quotes (each ended by a line feed), then the
// source.  The settings choose whether a target is named, whether the work
// disk and the target's disk have little room (a 16-bit free-space figure
// taken from the input) instead of plenty, and whether the source starts
// with a run of one filler byte (a count below three blocks and the byte),
// which moves what follows across the boundaries of the 4096-byte blocks.
//
// A run that makes a result is held against a plain model of it: the
// source with every occurrence replaced, the leftmost first, none
// overlapping, each wildcard's byte in its placeholder.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "command_line.h"
#include "dos/services.h"
#include "fuzz_scratch.h"
#include "pattern.h"
#include "run_replacement.h"
#include "zota_run.h"

namespace {

using fuzz_support::Require;

constexpr const char* kSource = "SOURCE.TXT";
constexpr const char* kTarget = "TARGET.TXT";
constexpr const char* kWorkFile = "SOURCE.TMP";
constexpr std::uint64_t kPlentyOfRoom = 1u << 30;
constexpr std::uint16_t kLongestFill = 3 * 4096;

std::uint64_t workDiskFree = kPlentyOfRoom;
std::uint64_t targetDiskFree = kPlentyOfRoom;

std::uint64_t ChosenFreeBytes(const std::string& hostPath) {
  return hostPath == "." ? workDiskFree : targetDiskFree;
}

// The pattern as the command line compiled it.
struct Pattern {
  zota::PatternText search;
  std::array<std::uint8_t, zota::kMaxItems> mask;
  zota::PatternText replacement;
  std::array<std::uint8_t, zota::kMaxItems> slots;
};

bool Fits(std::uint8_t byte, std::uint8_t itemClass, std::uint8_t item) {
  switch (itemClass) {
    case zota::kDigit: return byte >= '0' && byte <= '9';
    case zota::kLetter: return (byte & 0xDF) >= 'A' && (byte & 0xDF) <= 'Z';
    case zota::kNonBlank: return byte != 0x20 && byte != 0x00 && byte != 0xFF;
    case zota::kAnyByte: return true;
    default: return byte == item;
  }
}

// The replacement for an occurrence at `at`, or false when none starts there.
bool OccurrenceAt(const std::string& source, std::size_t at, const Pattern& pattern, std::string& replacement) {
  const std::size_t length = pattern.search.length;
  if (source.size() - at < length) return false;
  replacement.assign(reinterpret_cast<const char*>(pattern.replacement.bytes), pattern.replacement.length);
  std::size_t wildcard = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<std::uint8_t>(source[at + i]);
    if (!Fits(byte, pattern.mask[i], pattern.search.bytes[i])) return false;
    if (pattern.mask[i] == zota::kLiteral) continue;
    if (pattern.slots[wildcard] != zota::kNoPlaceholder) replacement[pattern.slots[wildcard]] = static_cast<char>(byte);
    ++wildcard;
  }
  return true;
}

std::string Replaced(const std::string& source, const Pattern& pattern) {
  std::string result;
  std::string replacement;
  for (std::size_t at = 0; at < source.size();) {
    if (OccurrenceAt(source, at, pattern, replacement)) {
      result += replacement;
      at += pattern.search.length;
    } else {
      result += source[at++];
    }
  }
  return result;
}

std::string ReadScratchFile(const char* name) {
  std::ifstream file(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

bool withTarget = false;
bool pathsAreSafe = false;
Pattern pattern;

// A string may close its quotes early or escape them, and what follows is
// then read as paths: the run must stay with the scratch directory's files.
void ReadTail() {
  zota::ReadCommandTail();
  pathsAreSafe = std::strcmp(zota::SourcePath, kSource) == 0 &&
                 (withTarget ? std::strcmp(zota::TargetPath, kTarget) == 0 : zota::PathLength(zota::TargetPath) == 0);
  pattern = {zota::SearchText, zota::SearchMask, zota::ReplaceText, zota::PlaceholderSlots};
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
  std::string source;
  if (settings & 8) {
    const std::uint16_t fill = input.Word() % kLongestFill;
    source.assign(fill, static_cast<char>(input.Byte()));
  }
  const std::string search(input.Until('\n'));
  const std::string replacement(input.Until('\n'));
  const char* argv[] = {"zota", search.c_str(), replacement.c_str(), kSource, kTarget};
  dos::BuildCommandTail(withTarget ? 5 : 4, argv);

  pathsAreSafe = false;
  zota_fuzz::RunToItsEnd(ReadTail);
  if (!pathsAreSafe) return -1;  // not kept in the corpus

  fuzz_support::EmptyScratchDirectory();
  source += input.Rest();
  fuzz_support::WriteScratchFile(kSource, source);
  const int result = zota_fuzz::RunToItsEnd(zota::RunReplacement);
  if (result == zota::kDoneWithTarget) Require(ReadScratchFile(kTarget) == Replaced(source, pattern));
  if (result == zota::kDoneWithoutTarget) Require(ReadScratchFile(kWorkFile) == Replaced(source, pattern));
  return 0;
}
