#include "scan_pass.h"

#include <cstring>

#include "block_reader.h"
#include "files.h"
#include "pattern.h"

namespace zota {

std::uint32_t OccurrenceCount = 0;
std::uint8_t MatchFlag = 0;
std::uint8_t WriteFailed = 0;

namespace {

int ReadPosition() { return static_cast<int>(BytesInBlock) - static_cast<int>(Unread); }

void WriteToOutput(const std::uint8_t* bytes, std::uint16_t count) {
  if (count == 0) return;  // a DOS write of 0 bytes would end the file here
  std::uint16_t written = 0;
  if (!dos::WriteFile(OutputSlot.handle, bytes, count, written) || written != count)
    WriteFailed = 1;
}

bool ItemMatches(std::uint8_t byte, std::uint8_t position) {
  switch (SearchMask[position]) {
    case kDigit: return byte >= '0' && byte <= '9';
    case kLetter: {
      const std::uint8_t upper = byte & 0xDF;
      return upper >= 'A' && upper <= 'Z';
    }
    case kNonBlank: return byte != 0x20 && byte != 0x00 && byte != 0xFF;
    case kAnyByte: return true;
    default: return byte == SearchText.bytes[position];
  }
}

// A wildcard's byte goes into the replacement where a placeholder takes it.
void CaptureWildcard(std::uint8_t wildcardIndex, std::uint8_t byte) {
  const std::uint8_t slot = PlaceholderSlots[wildcardIndex];
  if (slot != kNoPlaceholder) ReplaceText.bytes[slot] = byte;
}

void CompleteOccurrence() {
  MatchFlag = 1;
  EmitMatch();
  ++OccurrenceCount;
}

// At the start of an attempt whose first item is literal, each byte that is
// not that item fails with nothing matched and stays consumed: they are all
// taken at once, up to the next byte that may start an occurrence.
void SkipToFirstItem() {
  if (Unread == 0) return;
  const std::uint8_t* from = BlockBuffer + ReadPosition();
  const void* found = std::memchr(from, SearchText.bytes[0], Unread);
  const auto skipped = static_cast<std::uint16_t>(
      found ? static_cast<const std::uint8_t*>(found) - from : Unread);
  Unread = static_cast<std::uint16_t>(Unread - skipped);
  PendingCount = static_cast<std::int16_t>(PendingCount + skipped);
}

// Decides an attempt at once when all of it lies within the examined block:
// either the occurrence is complete, or the attempt fails and, with the step
// back, the scan has moved on by exactly one byte.  False, with the attempt
// not begun (only the bytes before its first item skipped), when it could
// reach the end of the block.
bool DecideAttemptInBlock(bool firstItemLiteral, bool allLiteral) {
  if (firstItemLiteral) SkipToFirstItem();
  const std::uint8_t searchLength = SearchText.length;
  if (Unread < searchLength) return false;
  const std::uint8_t* at = BlockBuffer + ReadPosition();
  bool complete = true;
  if (allLiteral) {
    // The skip has stopped on the first item: the rest is compared here, as
    // a call to memcmp costs more than these few bytes.
    for (std::uint8_t position = 1; position < searchLength && complete; ++position)
      complete = at[position] == SearchText.bytes[position];
  } else {
    std::uint8_t wildcardIndex = 0;
    for (std::uint8_t position = 0; position < searchLength && complete; ++position) {
      complete = ItemMatches(at[position], position);
      if (complete && SearchMask[position] != kLiteral) CaptureWildcard(wildcardIndex++, at[position]);
    }
  }
  const std::uint8_t taken = complete ? searchLength : 1;
  Unread = static_cast<std::uint16_t>(Unread - taken);
  PendingCount = static_cast<std::int16_t>(PendingCount + taken);
  if (complete) CompleteOccurrence();
  return true;
}

}  // namespace

void ScanPass() {
  std::uint32_t position = 0;
  // Step 1.
  dos::MoveFilePointer(InputSlot.handle, dos::SeekOrigin::kStart, 0, position);
  RefillBlock();
  const std::uint8_t searchLength = SearchText.length;
  const bool firstItemLiteral = SearchMask[0] == kLiteral;
  const bool allLiteral = SearchWildcardCount == 0;
  while (!EndOfInput) {
    // Step 2: a new attempt, decided at once when it lies within the block.
    if (DecideAttemptInBlock(firstItemLiteral, allLiteral)) continue;
    std::uint8_t patternPosition = 0;
    std::uint8_t remaining = searchLength;
    std::uint8_t wildcardIndex = 0;
    for (;;) {
      // Step 3: the attempt in progress survives a read.
      if (Unread == 0) {
        if (PassTwo) {
          MatchFlag = 0;
          EmitMatch();
          if (WriteFailed) EndOfInput = 1;
        }
        if (!EndOfInput) RefillBlock();
        if (EndOfInput) break;
      }
      const std::uint8_t byte = BlockBuffer[ReadPosition()];
      --Unread;
      ++PendingCount;
      // Step 4.
      if (!ItemMatches(byte, patternPosition)) {
        // Step 5, failed item: step back to one byte after the attempt's start.
        const auto matched = static_cast<std::uint8_t>(searchLength - remaining);
        Unread = static_cast<std::uint16_t>(Unread + matched);
        PendingCount = static_cast<std::int16_t>(PendingCount - matched);
        break;
      }
      if (SearchMask[patternPosition] != kLiteral) CaptureWildcard(wildcardIndex++, byte);
      ++patternPosition;
      // Step 5, matched item.
      if (--remaining == 0) {
        CompleteOccurrence();
        break;
      }
    }
  }
  // Step 6: a partial match at the end was already written by the last flush.
  CloseSlot(InputSlot);
}

void EmitMatch() {
  if (!PassTwo) return;
  if (MatchFlag == 0) {
    FlushPending();
    return;
  }
  const auto afterOccurrence = static_cast<std::uint16_t>(ReadPosition());
  const std::uint8_t searchLength = SearchText.length;
  if (afterOccurrence >= searchLength) {
    PendingCount = static_cast<std::int16_t>(PendingCount - searchLength);
    FlushPending();
    WriteReplacement();
    return;
  }
  // The occurrence began in the previous block, whose flush has written its
  // first bytes: the replacement goes over them.  The output's file pointer
  // is always the end of the result so far, so the step back is taken from
  // there; bytes of the old occurrence beyond it are overwritten by what
  // follows, or cut off by EndOutputHere.
  const std::int32_t alreadyWritten = searchLength - afterOccurrence;
  std::uint32_t position = 0;
  if (!dos::MoveFilePointer(OutputSlot.handle, dos::SeekOrigin::kCurrent, -alreadyWritten, position))
    WriteFailed = 1;
  WriteReplacement();
  PendingStart = afterOccurrence;
  PendingCount = 0;
}

void WriteReplacement() { WriteToOutput(ReplaceText.bytes, ReplaceText.length); }

void FlushPending() {
  if (PendingCount > 0)
    WriteToOutput(BlockBuffer + PendingStart, static_cast<std::uint16_t>(PendingCount));
  PendingStart = static_cast<std::uint16_t>(ReadPosition());
  PendingCount = 0;
}

void EndOutputHere() {
  std::uint16_t written = 0;
  if (!dos::WriteFile(OutputSlot.handle, nullptr, 0, written)) WriteFailed = 1;
}

}  // namespace zota
