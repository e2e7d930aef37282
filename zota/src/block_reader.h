// The block reader: one 4096-byte buffer with a 32-byte carry area directly in
// front of it, which keeps the end of the previous block so that the scan can
// step back into it after a partial match.
#pragma once

#include <cstdint>

namespace zota {

constexpr std::uint16_t kBlockSize = 4096;
constexpr std::uint16_t kCarrySize = 32;

extern std::uint8_t CarryAndBlock[kCarrySize + kBlockSize];
// Block position p (from -32 to 4095) is BlockBuffer[p].
inline std::uint8_t* const BlockBuffer = CarryAndBlock + kCarrySize;

extern std::uint16_t BytesInBlock;
// Bytes of the block not yet examined: the read position is BytesInBlock - Unread.
extern std::uint16_t Unread;
extern std::uint16_t PendingStart;
// Examined bytes not yet written; below 0 while the scan has stepped back
// into the carry area, whose bytes are already in the output.
extern std::int16_t PendingCount;
extern std::uint16_t ReadSize;

extern std::uint16_t DotStep;
extern std::uint16_t DotCounter;
extern std::uint8_t PassTwo;

// Set by ReadBlock when a read returns nothing, or fails; ReadFailed tells the two apart.
extern std::uint8_t EndOfInput;
extern std::uint8_t ReadFailed;

// Progress dot (pass 2 only), carry, then ReadBlock.
void RefillBlock();
// Reads the next block of the input slot's file.
void ReadBlock();

}  // namespace zota
