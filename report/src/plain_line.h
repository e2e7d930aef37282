// Plain lines: the raw lines that every rule of the line reader leaves as
// they are.  A plain line holds only the bytes 32 to 126, at least one and
// fewer than the 256 columns of a display line, and ends in LF or CR LF.
// Nothing in it is dropped, expanded, overprinted, cut or converted (those
// bytes are the same in both character sets), so its display line is its
// bytes, less the leading characters dropped, and only its number within
// the page decides whether it breaks the page.  Reports are mostly such
// lines, and they are recognised with one vector scan for the first byte
// outside 32 to 126.
#pragma once

#include <cstddef>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace qlxfile {

struct PlainLine {
  std::size_t raw = 0;      // bytes through the LF; 0: not a plain line
  std::size_t content = 0;  // bytes before the line end
};

constexpr std::size_t kPlainContentLimit = 255;

// The offset of the first byte outside 32 to 126 among the `count` bytes
// there, or `count` when there is none.
inline std::size_t FirstOutsidePlain(const unsigned char* bytes, std::size_t count) {
  std::size_t at = 0;
#ifdef __SSE2__
  // As signed bytes, those below 32 and those of 128 and above are all less
  // than 32; 127 is the one other byte to find.
  const __m128i blank = _mm_set1_epi8(32);
  const __m128i rubout = _mm_set1_epi8(127);
  for (; at + 16 <= count; at += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi8(chunk, blank), _mm_cmpeq_epi8(chunk, rubout));
    if (const int found = _mm_movemask_epi8(outside)) {
      return at + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(found)));
    }
  }
#endif
  while (at < count && bytes[at] >= 32 && bytes[at] < 127) ++at;
  return at;
}

// The plain line at `from`, when the `available` bytes there begin with one.
inline PlainLine ScanPlainLine(const char* from, std::size_t available) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(from);
  // The line end may stand right after the longest content, a CR LF pair.
  const std::size_t limit = available < kPlainContentLimit + 2 ? available : kPlainContentLimit + 2;
  const std::size_t at = FirstOutsidePlain(bytes, limit);
  if (at == 0 || at > kPlainContentLimit || at == limit) return {};
  if (bytes[at] == '\n') return {at + 1, at};
  if (bytes[at] == '\r' && at + 1 < available && bytes[at + 1] == '\n') return {at + 2, at};
  return {};
}

}  // namespace qlxfile
