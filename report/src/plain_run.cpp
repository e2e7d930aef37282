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

bool ProcessorHasAvx512() {
#if defined(__x86_64__)
  // BMI2 is needed too: the avx512 copy masks the last bytes of a block with _bzhi_u64.
  return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2");
#else
  return false;
#endif
}

namespace {

enum class Copy { baseline, avx2, avx512 };

Copy Chosen() {
  // The widest set is tried first, as a processor with AVX-512BW would pass the AVX2 test too. The
  // static is set on the first call, even when threads race for it.
  static const Copy chosen = ProcessorHasAvx512() ? Copy::avx512 : ProcessorHasAvx2() ? Copy::avx2 : Copy::baseline;
  return chosen;
}

}  // namespace

PlainLines TakePlainLines(const char* from, std::size_t count, std::size_t most, std::size_t lead,
                          const MatchKeys* keys) {
  switch (Chosen()) {
#if defined(__x86_64__)
    case Copy::avx512: return avx512::TakePlainLines(from, count, most, lead, keys);
    case Copy::avx2: return avx2::TakePlainLines(from, count, most, lead, keys);
#endif
    // Off x86-64 both tests return false, so this case takes every call.
    default: return baseline::TakePlainLines(from, count, most, lead, keys);
  }
}

// Shares Chosen() with TakePlainLines, so single lines and runs are searched by the same copy's
// Holds.
bool LineHoldsText(const MatchKeys& keys, const char* line, std::size_t length) {
  switch (Chosen()) {
#if defined(__x86_64__)
    case Copy::avx512: return avx512::LineHoldsText(keys, line, length);
    case Copy::avx2: return avx2::LineHoldsText(keys, line, length);
#endif
    default: return baseline::LineHoldsText(keys, line, length);
  }
}

}  // namespace qlxfile
