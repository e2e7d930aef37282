#include "scan_pass.h"

#include "block_reader.h"
#include "candidate_filter.h"
#include "files.h"
#include "output_buffer.h"
#include "pattern.h"

namespace zota {

std::uint32_t OccurrenceCount = 0;
std::uint8_t MatchFlag = 0;

namespace {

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

// Examines the bytes up to `position`: the read position moves there.
void AdvanceTo(std::int32_t position) {
  const std::int32_t taken = position - ReadPosition();
  Unread = static_cast<std::uint32_t>(static_cast<std::int32_t>(Unread) - taken);
  PendingCount += taken;
}

// The whole attempt that starts at `at`: the literal items at once, then
// the wildcards in turn, each feeding its placeholder.
bool AttemptMatches(const std::uint8_t* at, const CandidateFilter& filter) {
  if (!LiteralsMatch(at, SearchText, filter)) return false;
  if (SearchWildcardCount == 0) return true;
  std::uint8_t wildcardIndex = 0;
  for (std::uint8_t position = 0; position < SearchText.length; ++position) {
    if (SearchMask[position] == kLiteral) continue;
    if (!ItemMatches(at[position], position)) return false;
    CaptureWildcard(wildcardIndex++, at[position]);
  }
  return true;
}

// Decides at once every attempt that lies within the examined block, from
// the read position on: a start position that the filter rejects, or whose
// attempt fails, is one where the scan would have failed and moved on by one
// byte.  Stops at the first start position whose attempt could reach past
// the end of the block, which the attempt loop then takes byte by byte.
// Everything it calls is compiled into it: this is where the time goes.
[[gnu::flatten]] void DecideAttemptsInBlock(const CandidateFilter& filter) {
  const std::int32_t searchLength = SearchText.length;
  const std::int32_t lastInBlock = static_cast<std::int32_t>(BytesInBlock) - searchLength;
  std::int32_t start = ReadPosition();  // no occurrence begins before it
  for (std::int32_t from = start; from <= lastInBlock;) {
    std::uint64_t passing = PassingStarts(BlockBuffer, from, filter);
    if (lastInBlock - from < 63) passing &= (std::uint64_t{2} << (lastInBlock - from)) - 1;
    while (passing != 0) {
      const std::int32_t candidate = from + __builtin_ctzll(passing);
      passing &= passing - 1;
      if (!AttemptMatches(BlockBuffer + candidate, filter)) continue;
      start = candidate + searchLength;
      AdvanceTo(start);
      CompleteOccurrence();
      // Occurrences never overlap: the start positions inside this one go.
      const std::int32_t covered = start - from;
      passing = covered >= 64 ? 0 : passing & (~std::uint64_t{0} << covered);
    }
    from = from + 64 > start ? from + 64 : start;
  }
  if (start <= lastInBlock) start = lastInBlock + 1;
  if (start > ReadPosition()) AdvanceTo(start);
}

}  // namespace

void ScanPass() {
  // Step 1.
  RewindInput();
  RefillBlock();
  const std::uint8_t searchLength = SearchText.length;
  const CandidateFilter filter = FilterFor(SearchText, SearchMask);
  while (!EndOfInput) {
    // Step 2: new attempts, decided at once while they lie within the block.
    DecideAttemptsInBlock(filter);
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
        Unread += matched;
        PendingCount -= matched;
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
  const auto afterOccurrence = static_cast<std::uint32_t>(ReadPosition());
  const std::uint8_t searchLength = SearchText.length;
  if (afterOccurrence >= searchLength) {
    PendingCount -= searchLength;
    FlushPending();
    WriteReplacement();
    return;
  }
  // The occurrence began in the previous block, whose flush has written its
  // first bytes: the replacement goes over them.  The end of the output is
  // always the end of the result so far, so the step back is taken from
  // there; bytes of the old occurrence beyond it are overwritten by what
  // follows, or cut off by EndOutputHere.
  StepOutputBack(searchLength - afterOccurrence);
  WriteReplacement();
  PendingStart = afterOccurrence;
  PendingCount = 0;
}

void WriteReplacement() { WriteToOutput(ReplaceText.bytes, ReplaceText.length); }

void FlushPending() {
  if (PendingCount > 0)
    WriteToOutput(BlockBuffer + PendingStart, static_cast<std::uint32_t>(PendingCount));
  PendingStart = static_cast<std::uint32_t>(ReadPosition());
  PendingCount = 0;
}

void EndOutputHere() {
  FlushOutput();
  std::uint16_t written = 0;
  if (!dos::WriteFile(OutputSlot.handle, nullptr, 0, written)) WriteFailed = 1;
}

}  // namespace zota
