#include "block_reader.h"

#include <cstring>

#include "display.h"
#include "files.h"

namespace zota {

std::uint8_t CarryAndBlock[kCarrySize + kBlockSize] = {};
std::uint16_t BytesInBlock = 0;
std::uint16_t Unread = 0;
std::uint16_t PendingStart = 0;
std::int16_t PendingCount = 0;
std::uint16_t ReadSize = kBlockSize;
std::uint16_t DotStep = 1;
std::uint16_t DotCounter = 0;
std::uint8_t PassTwo = 0;
std::uint8_t EndOfInput = 0;
std::uint8_t ReadFailed = 0;

void RefillBlock() {
  if (PassTwo) {
    // The read that finds the end of the file counts too.
    if (++DotCounter == DotStep) {
      Display(".$");
      DotCounter = 0;
    }
  }
  std::memcpy(BlockBuffer - kCarrySize, BlockBuffer + kBlockSize - kCarrySize, kCarrySize);
  std::memset(BlockBuffer, 0, kBlockSize);
  ReadBlock();
}

void ReadBlock() {
  std::uint16_t bytesRead = 0;
  const bool ok = dos::ReadFile(InputSlot.handle, BlockBuffer, ReadSize, bytesRead);
  if (!ok) ReadFailed = 1;
  if (!ok || bytesRead == 0) {
    EndOfInput = 1;
    return;
  }
  EndOfInput = 0;
  BytesInBlock = bytesRead;
  Unread = bytesRead;
  PendingStart = 0;
  PendingCount = 0;
}

}  // namespace zota
