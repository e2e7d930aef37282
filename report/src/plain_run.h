// Runs of plain lines (see plain_line.h) taken straight from the stream's
// block: the index and the page search count and read most of a report
// this way, a vector scan over the bytes rather than one line read a line.
#pragma once

#include <cstddef>

namespace qlxfile {

struct MatchKeys;

struct PlainLines {
  std::size_t lines = 0;       // plain lines taken
  std::size_t bytes = 0;       // their raw bytes, line ends included
  std::size_t firstMatch = 0;  // the first of them that holds the text; `lines` when none does
};

// Takes up to `most` plain lines from the start of the `count` bytes at
// `from`, each with more than `lead` bytes before its end, and stops before
// the first line that is not plain or does not end within those bytes.  With
// `keys`, the lines taken are searched for the text, each as the display line
// that it is: its bytes after the `lead` dropped.
PlainLines TakePlainLines(const char* from, std::size_t count, std::size_t most, std::size_t lead,
                          const MatchKeys* keys);

// Whether the display line of `length` characters holds the text; bytes
// compare as they are, but for ASCII letters when case does not count.
bool LineHoldsText(const MatchKeys& keys, const char* line, std::size_t length);

// The copies that the two functions above choose from: one for any
// processor of the build's target, and on x86-64 one for processors with
// AVX2 and one for those with AVX-512BW.
#define QLXFILE_PLAIN_RUN_COPY(space)                                                              \
  namespace space {                                                                                \
  PlainLines TakePlainLines(const char* from, std::size_t count, std::size_t most, std::size_t lead, \
                            const MatchKeys* keys);                                               \
  bool LineHoldsText(const MatchKeys& keys, const char* line, std::size_t length);                \
  }
QLXFILE_PLAIN_RUN_COPY(baseline)
#if defined(__x86_64__)
QLXFILE_PLAIN_RUN_COPY(avx2)
QLXFILE_PLAIN_RUN_COPY(avx512)
#endif
#undef QLXFILE_PLAIN_RUN_COPY

// Whether the avx2 and the avx512 copies can run here.
bool ProcessorHasAvx2();
bool ProcessorHasAvx512();

}  // namespace qlxfile
