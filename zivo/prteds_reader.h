// The record reader that the conversions and the layout editors share.
#pragma once

#include <cstddef>
#include <cstdint>

// The record length the editors show and the Long records conversion reads.
constexpr int kRecordMax = 1024;

// The record buffer: the last record read and its terminating zero.  It holds
// kRecordMax bytes and grows for a longer No returns record length given on
// the command line.
extern char* inrec;
extern char* nowptr;  // the current position in inrec
// The offset in the input of the first byte of the record read last.
extern std::int64_t tex_offset;

// Reads the next record of `tex`, of at most n bytes, into `inrec`: for Long
// records and Cut off header a CR LF ends it early (neither is stored); every
// byte 0 to 31 is stored as 0xFA.  Returns the count of bytes stored; the end
// of the input shows in tex.eof().
std::size_t my_fgets(int n);
// my_fgets's reading, into `into` (room for n bytes) rather than inrec and
// without the terminating zero: for a conversion that reads each record
// straight into its output.
std::size_t read_record(char* into, int n);
