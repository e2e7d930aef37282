// The grammar, in the order of the tail: two quoted strings, then the source
// path and the optional target path.  The order is not enforced; where the
// tail strays from it, the choices are these:
//  - A double quote outside a string always opens one, also in the middle of
//    a path token, which goes on after the string closes.
//  - Quoted strings after the second are read to their end and ignored.
//  - A string that the tail does not close is taken as closed at the end of
//    the tail, with the items read so far.
//  - A slash at the very end of the tail is the byte 0.
//  - A slash before a character that is neither "?", a digit nor a, c, n in
//    either case yields the byte 0, and that character is then one more item
//    as it stands (bit 5 cleared from 0x41 on), with no meaning of its own: a
//    double quote there does not close the string, a slash opens no escape.
#include "command_line.h"

#include "dos/services.h"
#include "end_routine.h"
#include "pattern.h"

namespace zota {

char SourcePath[kPathBufferSize] = {' '};
char TargetPath[kPathBufferSize] = {' '};
std::uint8_t BaseNameStart = 0;
std::uint8_t NoTarget = 0;

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kQuote = '"';
constexpr std::uint8_t kSlash = '/';
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kSourceEnded = 128;

// 0 before the first token, the source's length while it is read, 128 once it
// has ended, above 128 (128 + the target's length) once the target has begun.
std::uint8_t tokenState = 0;
// 0 while the first quoted string is read, 1 once it has closed.
std::uint8_t stringSide = 0;
std::uint8_t itemCount = 0;
std::uint8_t stringsClosed = 0;

const std::uint8_t* next = nullptr;  // the next byte of the tail

bool IsDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

std::uint8_t UpperCaseLetter(std::uint8_t byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 'a' + 'A') : byte;
}

void AddItem(std::uint8_t byte, std::uint8_t itemClass) {
  if (stringsClosed >= 2) return;
  if (itemCount == kMaxItems) EndRun(kStringTooLong);
  if (stringSide == 0) {
    SearchText.bytes[itemCount] = byte;
    if (itemClass != kLiteral) {
      SearchMask[itemCount] = itemClass;
      ++SearchWildcardCount;
    }
  } else {
    ReplaceText.bytes[itemCount] = byte;
    if (itemClass != kLiteral) {
      PlaceholderSlots[PlaceholderCount] = itemCount;
      ReplaceMask[itemCount] = kAnyByte;
      ++PlaceholderCount;
      if (PlaceholderCount > SearchWildcardCount) EndRun(kTooManyPlaceholders);
    }
  }
  ++itemCount;
}

void AddWildcard(std::uint8_t wildcardClass) { AddItem(wildcardClass, wildcardClass); }

// A decimal code after a slash: digits are taken while the value stays at
// most 255; the digit that would pass it is left for the next item.
std::uint8_t ParseCharCode() {
  unsigned value = 0;
  while (IsDigit(*next) && (value < 25 || (value == 25 && *next <= '5'))) {
    value = value * 10 + (*next - '0');
    ++next;
  }
  return static_cast<std::uint8_t>(value);
}

void ReadEscape() {
  const std::uint8_t decider = *next;
  if (decider == kCarriageReturn) {
    AddItem(0, kLiteral);
    return;
  }
  if (IsDigit(decider)) {
    AddItem(ParseCharCode(), kLiteral);
    return;
  }
  ++next;
  switch (decider) {
    case '?': AddWildcard(kAnyByte); return;
    case 'a': case 'A': AddWildcard(kLetter); return;
    case 'c': case 'C': AddWildcard(kNonBlank); return;
    case 'n': case 'N': AddWildcard(kDigit); return;
    default:
      AddItem(0, kLiteral);
      AddItem(decider >= 0x41 ? static_cast<std::uint8_t>(decider & 0xDF) : decider, kLiteral);
  }
}

void CloseString() {
  if (stringsClosed < 2) {
    if (stringSide == 0) {
      SearchText.length = itemCount;
      stringSide = 1;
    } else {
      ReplaceText.length = itemCount;
    }
  }
  ++stringsClosed;
}

void ReadQuotedString() {
  itemCount = 0;
  for (;;) {
    const std::uint8_t byte = *next;
    if (byte == kCarriageReturn) break;
    ++next;
    if (byte == kQuote) break;
    if (byte == kSlash) {
      ReadEscape();
    } else {
      AddItem(byte, kLiteral);
    }
  }
  CloseString();
}

bool IsDirectorySeparator(std::uint8_t byte) { return byte == '\\' || byte == '/'; }

void StoreTokenByte(std::uint8_t byte) {
  byte = UpperCaseLetter(byte);
  if (tokenState < kSourceEnded) {
    if (tokenState == kSourceEnded - 1) return;  // cannot happen within 127 bytes
    SourcePath[tokenState] = static_cast<char>(byte);
    ++tokenState;
    if (IsDirectorySeparator(byte)) BaseNameStart = tokenState;
  } else {
    if (tokenState == 255) return;
    TargetPath[tokenState - kSourceEnded] = static_cast<char>(byte);
    ++tokenState;
  }
}

}  // namespace

void TakeCommandLine(int argc, const char* const* argv) {
  if (!dos::BuildCommandTail(argc, argv)) EndRun(kCommandLineTooLong);
}

void ReadCommandTail() {
  next = dos::CommandTail() + 1;
  for (;;) {
    const std::uint8_t byte = *next;
    if (byte == kCarriageReturn) return;
    ++next;
    if (byte == kQuote) {
      ReadQuotedString();
    } else if (byte == kBlank) {
      if (tokenState > kSourceEnded) return;  // the target has ended: the rest is ignored
      if (tokenState > 0) tokenState = kSourceEnded;
    } else {
      StoreTokenByte(byte);
    }
  }
}

std::size_t PathLength(const char* path) {
  if (path[0] == ' ') return 0;
  std::size_t length = 0;
  while (length < kPathBufferSize && path[length] != '\0') ++length;
  return length;
}

}  // namespace zota
