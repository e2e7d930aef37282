#include "candidate_filter.h"

namespace zota {

CandidateFilter FilterFor(const PatternText& search, const std::array<std::uint8_t, kMaxItems>& mask) {
  CandidateFilter filter{};
  for (std::uint8_t k = 0; k < search.length; ++k)
    if (mask[k] == kLiteral) filter.literalPositions |= 1u << k;
  std::uint8_t first = 0;
  while (first + 1 < search.length && mask[first] != kLiteral) ++first;
  std::uint8_t last = search.length > 0 ? static_cast<std::uint8_t>(search.length - 1) : 0;
  while (last > first && mask[last] != kLiteral) --last;
  filter.firstOffset = first;
  filter.lastOffset = last;
  filter.firstByte = search.bytes[first];
  filter.lastByte = search.bytes[last];
  return filter;
}

}  // namespace zota
