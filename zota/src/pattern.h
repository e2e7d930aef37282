// The compiled pattern: the search and replacement strings as the command line
// leaves them for the engine, and the run's result code.
#pragma once

#include <array>
#include <cstdint>

namespace zota {

constexpr std::uint8_t kMaxItems = 32;

// Classes of a search position; "Z" is a literal byte.
constexpr std::uint8_t kLiteral = 'Z';
constexpr std::uint8_t kAnyByte = '?';
constexpr std::uint8_t kLetter = 'A';
constexpr std::uint8_t kNonBlank = 'C';
constexpr std::uint8_t kDigit = 'N';

// An entry of PlaceholderSlots that feeds no placeholder (no position reaches 63).
constexpr std::uint8_t kNoPlaceholder = '?';

struct PatternText {
  std::uint8_t bytes[kMaxItems];
  std::uint8_t length;
};

extern PatternText SearchText;
extern std::array<std::uint8_t, kMaxItems> SearchMask;
extern std::uint16_t SearchWildcardCount;
extern PatternText ReplaceText;
extern std::array<std::uint8_t, kMaxItems> ReplaceMask;
extern std::array<std::uint8_t, kMaxItems> PlaceholderSlots;
extern std::uint16_t PlaceholderCount;

// One result per run: the number of the end message and the exit code.
enum Result : std::uint8_t {
  kDoneWithTarget = 0,
  kUsage = 1,
  kSourceNotOpened = 2,
  kSourcePathTooLong = 3,
  kSourceNameTooLong = 4,
  kStringTooLong = 5,
  kNoLiteralInSearch = 6,
  kTargetPathTooLong = 7,
  kWorkFileNotCreated = 8,
  kTargetNotCreated = 9,
  kNoRoomForWorkFile = 10,
  kNoRoomForTarget = 11,
  kDoneWithoutTarget = 12,
  kTooManyPlaceholders = 13,
  // A command line that DOS would have cut: refused before anything is read.
  kCommandLineTooLong = 14,
};

extern std::uint8_t ResultCode;

}  // namespace zota
