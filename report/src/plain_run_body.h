// The body of TakePlainLines, compiled once for each instruction set that
// the dispatch in plain_run.cpp chooses from; PLAIN_RUN_NAMESPACE names the
// copy.  It calls nothing inline from elsewhere, so that no code built for
// one instruction set is shared with another.
#include <cstddef>
#include <cstdint>
#if defined(__AVX2__) || defined(__AVX512BW__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstring>

#include "line_match.h"
#include "plain_line.h"
#include "plain_run.h"

namespace qlxfile::PLAIN_RUN_NAMESPACE {
namespace {

// Bit k is set for each byte k of the 64 at `bytes` outside 32 to 126.
// With 160 taken off (wrapping), the bytes 32 to 126 become -128 to -34 as
// signed bytes and all others -33 or more; unsigned, with 32 taken off, the
// bytes 32 to 126 are those below 95.
inline std::uint64_t OutsidePlainMask(const unsigned char* bytes) {
#if defined(__AVX512BW__)
  const __m512i chunk = _mm512_loadu_si512(bytes);
  return _mm512_cmpge_epu8_mask(_mm512_sub_epi8(chunk, _mm512_set1_epi8(32)), _mm512_set1_epi8(95));
#elif defined(__AVX2__)
  const __m256i shift = _mm256_set1_epi8(static_cast<char>(160));
  const __m256i lastPlain = _mm256_set1_epi8(-34);
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
  const auto lowMask =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_sub_epi8(low, shift), lastPlain)));
  const auto highMask =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_sub_epi8(high, shift), lastPlain)));
  return lowMask | (static_cast<std::uint64_t>(highMask) << 32);
#elif defined(__SSE2__)
  const __m128i shift = _mm_set1_epi8(static_cast<char>(160));
  const __m128i lastPlain = _mm_set1_epi8(-34);
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
    const auto found =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_sub_epi8(chunk, shift), lastPlain)));
    mask |= static_cast<std::uint64_t>(found) << (16 * part);
  }
  return mask;
#else
  std::uint64_t mask = 0;
  for (int k = 0; k < 64; ++k) {
    if (bytes[k] < 32 || bytes[k] >= 127) mask |= std::uint64_t{1} << k;
  }
  return mask;
#endif
}

// The same for the last `count` (fewer than 64) bytes of a block.
inline std::uint64_t OutsidePlainMaskOfRest(const unsigned char* bytes, std::size_t count) {
#if defined(__AVX512BW__)
  const __mmask64 held = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(count));
  const __m512i chunk = _mm512_maskz_loadu_epi8(held, bytes);
  return held & _mm512_cmpge_epu8_mask(_mm512_sub_epi8(chunk, _mm512_set1_epi8(32)), _mm512_set1_epi8(95));
#else
  std::uint64_t mask = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (bytes[k] < 32 || bytes[k] >= 127) mask |= std::uint64_t{1} << k;
  }
  return mask;
#endif
}

inline unsigned char LowerAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

inline bool SameAt(const MatchKeys& keys, const unsigned char* at) {
  if (keys.matchCase) return std::memcmp(at, keys.text, keys.length) == 0;
  for (std::size_t k = 0; k < keys.length; ++k) {
    if (LowerAscii(at[k]) != keys.text[k]) return false;
  }
  return true;
}

// Bit k is set for each of the `positions` (at most the vector width) from
// `at` where the text's first and last bytes stand.
#if defined(__AVX512BW__)
constexpr std::size_t kCandidateWidth = 64;
inline std::uint64_t Candidates(const MatchKeys& keys, const unsigned char* at) {
  const __m512i heads = _mm512_or_si512(_mm512_loadu_si512(at), _mm512_set1_epi8(static_cast<char>(keys.firstFold)));
  const __m512i tails =
      _mm512_or_si512(_mm512_loadu_si512(at + keys.length - 1), _mm512_set1_epi8(static_cast<char>(keys.lastFold)));
  return _mm512_cmpeq_epi8_mask(heads, _mm512_set1_epi8(static_cast<char>(keys.firstKey))) &
         _mm512_cmpeq_epi8_mask(tails, _mm512_set1_epi8(static_cast<char>(keys.lastKey)));
}
#elif defined(__AVX2__)
constexpr std::size_t kCandidateWidth = 32;
inline std::uint64_t Candidates(const MatchKeys& keys, const unsigned char* at) {
  const __m256i heads = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)),
                                        _mm256_set1_epi8(static_cast<char>(keys.firstFold)));
  const __m256i tails = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + keys.length - 1)),
                                        _mm256_set1_epi8(static_cast<char>(keys.lastFold)));
  return static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(heads, _mm256_set1_epi8(static_cast<char>(keys.firstKey))),
                                            _mm256_cmpeq_epi8(tails, _mm256_set1_epi8(static_cast<char>(keys.lastKey))))));
}
#elif defined(__SSE2__)
constexpr std::size_t kCandidateWidth = 16;
inline std::uint64_t Candidates(const MatchKeys& keys, const unsigned char* at) {
  const __m128i heads = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                                     _mm_set1_epi8(static_cast<char>(keys.firstFold)));
  const __m128i tails = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + keys.length - 1)),
                                     _mm_set1_epi8(static_cast<char>(keys.lastFold)));
  return static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(heads, _mm_set1_epi8(static_cast<char>(keys.firstKey))),
                                      _mm_cmpeq_epi8(tails, _mm_set1_epi8(static_cast<char>(keys.lastKey))))));
}
#else
constexpr std::size_t kCandidateWidth = 0;
inline std::uint64_t Candidates(const MatchKeys&, const unsigned char*) { return 0; }
#endif

inline bool Holds(const MatchKeys& keys, const unsigned char* line, std::size_t length) {
  const std::size_t n = keys.length;
  if (length < n) return false;
  if (n == 0) return true;
  const std::size_t positions = length - n + 1;
  std::size_t p = 0;
  if (kCandidateWidth != 0) {
    for (; p + kCandidateWidth <= positions; p += kCandidateWidth) {
      for (std::uint64_t found = Candidates(keys, line + p); found != 0; found &= found - 1) {
        if (SameAt(keys, line + p + static_cast<std::size_t>(__builtin_ctzll(found)))) return true;
      }
    }
  }
  for (; p < positions; ++p) {
    if ((line[p] | keys.firstFold) == keys.firstKey && (line[p + n - 1] | keys.lastFold) == keys.lastKey &&
        SameAt(keys, line + p))
      return true;
  }
  return false;
}

}  // namespace

bool LineHoldsText(const MatchKeys& keys, const char* line, std::size_t length) {
  return Holds(keys, reinterpret_cast<const unsigned char*>(line), length);
}

PlainLines TakePlainLines(const char* from, std::size_t count, std::size_t most, std::size_t lead,
                          const MatchKeys* keys) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(from);
  std::size_t lineStart = 0;
  std::size_t lines = 0;
  std::size_t firstMatch = most;  // none yet
  auto taken = [&] { return PlainLines{lines, lineStart, firstMatch < lines ? firstMatch : lines}; };
  if (most == 0) return {};
  // A text with a byte outside 32 to 126 stands in no plain line.
  if (keys != nullptr && !keys->plain) keys = nullptr;
  for (std::size_t chunk = 0; chunk < count; chunk += 64) {
    const std::size_t held = count - chunk < 64 ? count - chunk : 64;
    std::uint64_t mask = held == 64 ? OutsidePlainMask(bytes + chunk) : OutsidePlainMaskOfRest(bytes + chunk, held);
    // The LF of a CR LF pair that ended the last chunk's last line.
    if (lineStart > chunk) mask &= ~std::uint64_t{0} << (lineStart - chunk);
    // Every byte outside 32 to 126 must end a line: an LF, or a CR before an
    // LF, with 1 to 255 bytes before it, more than the leading ones dropped.
    for (; mask != 0; mask &= mask - 1) {
      const std::size_t at = chunk + static_cast<std::size_t>(__builtin_ctzll(mask));
      if (at < lineStart) continue;
      const std::size_t content = at - lineStart;
      if (content == 0 || content > kPlainContentLimit || content <= lead) return taken();
      std::size_t end = 0;
      if (bytes[at] == '\n') {
        end = at + 1;
      } else if (bytes[at] == '\r' && at + 1 < count && bytes[at + 1] == '\n') {
        end = at + 2;
      } else {
        return taken();
      }
      if (keys != nullptr && Holds(*keys, bytes + lineStart + lead, content - lead)) {
        firstMatch = lines;
        keys = nullptr;  // the page's later lines are only counted
      }
      lineStart = end;
      if (++lines == most) return taken();
    }
    // A line already too long for a plain one ends the run here.
    if (lineStart < chunk + held && chunk + held - lineStart > kPlainContentLimit) return taken();
  }
  return taken();
}

}  // namespace qlxfile::PLAIN_RUN_NAMESPACE
