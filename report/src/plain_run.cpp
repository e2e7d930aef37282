// Chooses the copies of the plain-run functions that the processor can run,
// once.
#include "plain_run.h"

namespace qlxfile {

bool ProcessorHasAvx2() {
#if defined(__x86_64__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

PlainLines TakePlainLines(const char* from, std::size_t count, std::size_t most, std::size_t lead,
                          const MatchKeys* keys) {
#if defined(__x86_64__)
  static const bool avx2 = ProcessorHasAvx2();
  if (avx2) return avx2::TakePlainLines(from, count, most, lead, keys);
#endif
  return baseline::TakePlainLines(from, count, most, lead, keys);
}

bool LineHoldsText(const MatchKeys& keys, const char* line, std::size_t length) {
#if defined(__x86_64__)
  static const bool avx2 = ProcessorHasAvx2();
  if (avx2) return avx2::LineHoldsText(keys, line, length);
#endif
  return baseline::LineHoldsText(keys, line, length);
}

}  // namespace qlxfile
