// One pass over the input: finds every occurrence of the search pattern,
// counts it and, in pass 2, writes the result to the output.
#pragma once

#include <cstdint>

namespace zota {

extern std::uint32_t OccurrenceCount;
// 1 while EmitMatch is called for a complete occurrence, 0 for the flush
// before a read.
extern std::uint8_t MatchFlag;
// Set when a write to the output fails or falls short.
extern std::uint8_t WriteFailed;

void ScanPass();
// In pass 2: writes what precedes an occurrence and its replacement, or
// flushes before a read.
void EmitMatch();
void WriteReplacement();
void FlushPending();
// Ends the output file at its file pointer (a DOS write of 0 bytes), which
// also brings out any write failure that the DOS layer still held back.
void EndOutputHere();

}  // namespace zota
