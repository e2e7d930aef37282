// The quick tests of start positions.  An occurrence can begin only where
// two of the search's literal items stand at their offsets: 64 start
// positions are tested for that at once, and only the few that pass are
// looked at closely, where all literal items are compared at once too.  The
// two items are those least common in the files people search, so that few
// start positions pass in vain.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pattern.h"

namespace zota {

struct CandidateFilter {
  std::uint8_t offsets[2];  // positions of the two literal items tested (one twice, when alone)
  std::uint8_t bytes[2];
  std::uint32_t literalPositions;  // bit k for each literal item k
};

// The filter of a search that holds at least one literal item.
CandidateFilter FilterFor(const PatternText& search, const std::array<std::uint8_t, kMaxItems>& mask);

// The start positions `from` to `from` + 63 that pass the filter, bit i
// for `from` + i.  Reads 64 bytes from block[from + offset] for both offsets.
inline std::uint64_t PassingStarts(const std::uint8_t* block, std::int32_t from,
                                   const CandidateFilter& filter) {
  const std::uint8_t* firsts = block + from + filter.offsets[0];
  const std::uint8_t* lasts = block + from + filter.offsets[1];
#if defined(__SSE2__)
  const __m128i firstByte = _mm_set1_epi8(static_cast<char>(filter.bytes[0]));
  const __m128i lastByte = _mm_set1_epi8(static_cast<char>(filter.bytes[1]));
  const auto passingAt = [&](int offset) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(firsts + offset));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lasts + offset));
    return _mm_and_si128(_mm_cmpeq_epi8(a, firstByte), _mm_cmpeq_epi8(b, lastByte));
  };
  const __m128i p0 = passingAt(0), p1 = passingAt(16), p2 = passingAt(32), p3 = passingAt(48);
  // Most stretches hold no candidate at all: one test says so.
  if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(p0, p1), _mm_or_si128(p2, p3))) == 0) return 0;
  const auto bits = [](__m128i passing) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(passing)));
  };
  return bits(p0) | bits(p1) << 16 | bits(p2) << 32 | bits(p3) << 48;
#else
  std::uint64_t starts = 0;
  for (int i = 0; i < 64; ++i)
    if (firsts[i] == filter.bytes[0] && lasts[i] == filter.bytes[1]) starts |= std::uint64_t{1} << i;
  return starts;
#endif
}

// True when every literal item of `search` stands at `at`.  Reads 32 bytes
// from `at` and from search.bytes.
inline bool LiteralsMatch(const std::uint8_t* at, const PatternText& search,
                          const CandidateFilter& filter) {
#if defined(__SSE2__)
  const auto equal = [&](int half) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * half));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(search.bytes + 16 * half));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)));
  };
  std::uint32_t equalPositions = equal(0);
  if (filter.literalPositions > 0xFFFFu) equalPositions |= equal(1) << 16;
  return (equalPositions & filter.literalPositions) == filter.literalPositions;
#else
  for (std::uint8_t k = 0; k < search.length; ++k)
    if ((filter.literalPositions >> k & 1u) != 0 && at[k] != search.bytes[k]) return false;
  return true;
#endif
}

}  // namespace zota
