#include "candidate_filter.h"

namespace zota {
namespace {

// How common a byte is in the files that people search, text above all:
// blanks, lower-case letters (the most frequent English ones first) and line
// ends, then digits, the 0 and 255 that fill binary files, capitals and
// punctuation; other control bytes and the upper half are rare.  Only the
// order counts.
int Commonness(std::uint8_t byte) {
  switch (byte) {
    case ' ': return 9;
    case 'e': case 't': case 'a': case 'o': case 'i': case 'n': case 's': case 'r': case 'h': case 'l':
      return 8;
    case '\r': case '\n': return 7;
    case 0x00: case 0xFF: return 6;
    default: break;
  }
  if (byte >= 'a' && byte <= 'z') return 7;
  if (byte >= '0' && byte <= '9') return 6;
  if (byte >= 'A' && byte <= 'Z') return 5;
  if (byte >= 0x21 && byte <= 0x7E) return 4;
  return 2;
}

// The literal item least common of those in `allowed`, the leftmost on a tie.
std::uint8_t RarestLiteral(const PatternText& search, std::uint32_t allowed) {
  std::uint8_t rarest = 0;
  int rarestCommonness = 10;
  for (std::uint8_t k = 0; k < search.length; ++k) {
    if ((allowed >> k & 1u) == 0) continue;
    const int commonness = Commonness(search.bytes[k]);
    if (commonness < rarestCommonness) rarest = k, rarestCommonness = commonness;
  }
  return rarest;
}

}  // namespace

CandidateFilter FilterFor(const PatternText& search, const std::array<std::uint8_t, kMaxItems>& mask) {
  CandidateFilter filter{};
  for (std::uint8_t k = 0; k < search.length; ++k)
    if (mask[k] == kLiteral) filter.literalPositions |= 1u << k;
  const std::uint8_t rarest = RarestLiteral(search, filter.literalPositions);
  const std::uint32_t others = filter.literalPositions & ~(1u << rarest);
  const std::uint8_t second = others != 0 ? RarestLiteral(search, others) : rarest;
  filter.offsets[0] = rarest;
  filter.offsets[1] = second;
  filter.bytes[0] = search.bytes[rarest];
  filter.bytes[1] = search.bytes[second];
  return filter;
}

}  // namespace zota
