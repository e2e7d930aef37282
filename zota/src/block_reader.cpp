#include "block_reader.h"

#include <cstring>

#include "display.h"
#include "dos/services.h"
#include "files.h"

namespace zota {
namespace {

// The blocks start 64 bytes into the area, on a cache line, with the carry
// area of the first block in front of them and room behind them for the
// scan's loads past the last one.
constexpr std::uint32_t kAreaLead = 64;
alignas(64) std::uint8_t ReadArea[kAreaLead + kHostReadSize + kScanSlack] = {};
std::uint8_t* const AreaBlocks = ReadArea + kAreaLead;

std::uint32_t AreaFilled = 0;  // bytes that the last host read brought
std::uint32_t AreaTaken = 0;   // bytes of them handed out as blocks

// One host read into the area, as many blocks as it holds.
bool FillReadArea() {
  // The end of the block handed out last becomes the carry of the area's
  // first block.
  if (AreaFilled >= kCarrySize)
    std::memcpy(AreaBlocks - kCarrySize, AreaBlocks + AreaFilled - kCarrySize, kCarrySize);
  std::size_t bytesRead = 0;
  const bool ok = dos::ReadFileLarge(InputSlot.handle, AreaBlocks, kHostReadSize, bytesRead);
  AreaFilled = static_cast<std::uint32_t>(bytesRead);
  AreaTaken = 0;
  if (!ok) ReadFailed = 1;
  return ok && bytesRead > 0;
}

}  // namespace

std::uint8_t* BlockBuffer = AreaBlocks;
std::uint32_t BytesInBlock = 0;
std::uint32_t Unread = 0;
std::uint32_t PendingStart = 0;
std::int32_t PendingCount = 0;
std::uint32_t ReadSize = kBlockSize;
std::uint16_t DotStep = 1;
std::uint16_t DotCounter = 0;
std::uint8_t PassTwo = 0;
std::uint8_t EndOfInput = 0;
std::uint8_t ReadFailed = 0;

void RewindInput() {
  std::uint32_t position = 0;
  dos::MoveFilePointer(InputSlot.handle, dos::SeekOrigin::kStart, 0, position);
  AreaFilled = 0;
  AreaTaken = 0;
}

void RefillBlock() {
  if (PassTwo) {
    // The read that finds the end of the file counts too.
    if (++DotCounter == DotStep) {
      Display(".$");
      DotCounter = 0;
    }
  }
  // The next block lies right behind this one, or the next host read puts
  // this block's end in front of it: either way the carry is in place.
  ReadBlock();
}

void ReadBlock() {
  if (AreaTaken == AreaFilled && !FillReadArea()) {
    EndOfInput = 1;
    return;
  }
  BlockBuffer = AreaBlocks + AreaTaken;
  const std::uint32_t left = AreaFilled - AreaTaken;
  const std::uint32_t bytesRead = left < ReadSize ? left : ReadSize;
  AreaTaken += bytesRead;
  EndOfInput = 0;
  BytesInBlock = bytesRead;
  Unread = bytesRead;
  PendingStart = 0;
  PendingCount = 0;
}

}  // namespace zota
