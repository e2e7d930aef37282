#include "zota_run.h"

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

// Byte by byte and unchecked: the span holds the red zones between the
// globals, which AddressSanitizer does not let a checked copy touch.
__attribute__((no_sanitize("address"))) void CopyBytes(volatile unsigned char* to,
                                                       const volatile unsigned char* from,
                                                       std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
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
