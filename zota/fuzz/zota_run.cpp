#include "zota_run.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "dos/services.h"

extern "C" unsigned char zota_state_start[];
extern "C" unsigned char zota_state_end[];

namespace zota_fuzz {
namespace {

struct RunEnded {
  std::uint8_t resultCode;
};

[[noreturn]] void ThrowRunEnded(std::uint8_t resultCode) { throw RunEnded{resultCode}; }

std::vector<unsigned char> startUpState;

// Unchecked: the span holds the red zones between the globals, which
// AddressSanitizer does not let a checked copy touch.  Nor is the loop
// traced for coverage: its compare would be traced at every step over the
// engine's half-megabyte of buffers and slow each run to a crawl.  Words
// where both ends allow, the rest byte by byte.
__attribute__((no_sanitize("address", "coverage"))) void CopyBytes(volatile unsigned char* to,
                                                                   const volatile unsigned char* from,
                                                                   std::size_t count) {
  std::size_t i = 0;
  if (reinterpret_cast<std::uintptr_t>(to) % 8 == 0 && reinterpret_cast<std::uintptr_t>(from) % 8 == 0) {
    auto* toWords = reinterpret_cast<volatile std::uint64_t*>(to);
    auto* fromWords = reinterpret_cast<const volatile std::uint64_t*>(from);
    for (; i + 8 <= count; i += 8) toWords[i / 8] = fromWords[i / 8];
  }
  for (; i < count; ++i) to[i] = from[i];
}

std::size_t StateSize() { return static_cast<std::size_t>(zota_state_end - zota_state_start); }

}  // namespace

void PrepareRuns() {
  startUpState.resize(StateSize());
  CopyBytes(startUpState.data(), zota_state_start, StateSize());
  dos::SetTerminateHook(ThrowRunEnded);
}

int RunToItsEnd(void (*run)()) {
  int resultCode = -1;
  try {
    run();
  } catch (const RunEnded& ended) {
    resultCode = ended.resultCode;
  }
  CopyBytes(zota_state_start, startUpState.data(), StateSize());
  return resultCode;
}

}  // namespace zota_fuzz
