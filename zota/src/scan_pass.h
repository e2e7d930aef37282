// One pass over the input: finds every occurrence of the search pattern,
// counts it and, in pass 2, writes the result to the output.
#pragma once

#include <cstdint>

namespace zota {

extern std::uint32_t OccurrenceCount;
// 1 while EmitMatch is called for a complete occurrence, 0 for the flush
// before a read.
extern std::uint8_t MatchFlag;

void ScanPass();
// In pass 2: writes what precedes an occurrence and its replacement, or
// flushes before a read.
void EmitMatch();
void WriteReplacement();
void FlushPending();
// Hands on what the output buffer holds and ends the output file there (a
// DOS write of 0 bytes), which also brings out any write failure that the
// DOS layer still held back.
void EndOutputHere();

}  // namespace zota
