// The block reader: blocks of 4096 bytes, each with a 32-byte carry area
// directly in front of it that holds the end of the previous block, so that
// the scan can step back into it after a partial match.
//
// The host reads many blocks at once, straight from the file into one read
// area, and the blocks are handed out from it one after the other.  Each
// block lies right behind the one before, so the carry of every block but the
// area's first is simply the end of the block before; the area's first block
// gets the end of the last one copied in front of it.
#pragma once

#include <cstdint>

namespace zota {

constexpr std::uint32_t kBlockSize = 4096;
constexpr std::uint32_t kCarrySize = 32;
constexpr std::uint32_t kBlocksPerHostRead = 64;
constexpr std::uint32_t kHostReadSize = kBlocksPerHostRead * kBlockSize;
// Room for the scan's loads beyond the end of a block.
constexpr std::uint32_t kScanSlack = 128;

// The current block: block position p (from -32 to 4095) is BlockBuffer[p].
extern std::uint8_t* BlockBuffer;

extern std::uint32_t BytesInBlock;
// Bytes of the block not yet examined: the read position is BytesInBlock - Unread.
extern std::uint32_t Unread;
extern std::uint32_t PendingStart;
// Examined bytes not yet written; below 0 while the scan has stepped back
// into the carry area, whose bytes are already in the output.
extern std::int32_t PendingCount;
// Bytes handed out by each ReadBlock: a block for the passes, a whole host
// read for the copy.
extern std::uint32_t ReadSize;

extern std::uint16_t DotStep;
extern std::uint16_t DotCounter;
extern std::uint8_t PassTwo;

// Set by ReadBlock when a read returns nothing, or fails; ReadFailed tells the two apart.
extern std::uint8_t EndOfInput;
extern std::uint8_t ReadFailed;

// Block position of the next byte to examine, below 0 inside the carry area.
inline std::int32_t ReadPosition() {
  return static_cast<std::int32_t>(BytesInBlock) - static_cast<std::int32_t>(Unread);
}

// Moves the input slot's file to its start; the read area is empty again.
void RewindInput();
// Progress dot (pass 2 only), carry, then ReadBlock.
void RefillBlock();
// Hands out the next ReadSize bytes of the input slot's file as the block.
void ReadBlock();

}  // namespace zota
