/*
 * Holds the pattern's state before the command line is read.
 */
#include "pattern.h"

namespace zota {
namespace {

constexpr std::array<std::uint8_t, kMaxItems> FilledWith(std::uint8_t value) {
  std::array<std::uint8_t, kMaxItems> filled{};
  filled.fill(value);
  return filled;
}

}  // namespace

PatternText SearchText = {};
// A zeroed mask would not do: zero differs from kLiteral, so the scan would take such positions
// for wildcards.
std::array<std::uint8_t, kMaxItems> SearchMask = FilledWith(kLiteral);
std::uint16_t SearchWildcardCount = 0;
PatternText ReplaceText = {};
std::array<std::uint8_t, kMaxItems> ReplaceMask = FilledWith(kLiteral);
// Zero would name a real position, the first replacement byte.
std::array<std::uint8_t, kMaxItems> PlaceholderSlots = FilledWith(kNoPlaceholder);
std::uint16_t PlaceholderCount = 0;
std::uint8_t ResultCode = 0;

}  // namespace zota
