// The MS-DOS services that a program calls directly, one function per service
// (the service number stands beside each), for programs that use no run-time
// library.  Each reports failure the way DOS sets the carry flag: false.
//
// Names are DOS names: found whatever the case of their letters, with '\' or
// '/' between directories (see host_names.h).  Handles are DOS handles: 0 to 4
// are the standard devices (standard output is 1), files get 5 and above.
//
// File handles are buffered on the host side, so a program that writes many
// small runs costs one host write per buffer.  A write that fails on the host
// is therefore reported by the next service on that handle that must reach the
// disk: a later write, a zero-length write (which, as in DOS, sets the file's
// end at the file pointer), a read or the close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dos {

using Handle = std::uint16_t;
constexpr Handle kStandardOutput = 1;

// 09h: writes `text` up to (not including) its first '$', byte for byte,
// except that a zero byte comes out as the blank that the DOS screen showed
// for it: what reaches the host's standard output stays text.
void DisplayString(const char* text);

// 3Ch: creates `name`, or empties it when it exists.  Attribute 0 is normal.
bool CreateFile(const char* name, std::uint16_t attributes, Handle& handle);

// 3Dh: opens an existing file.  Access code 0 reads, 1 writes, 2 does both.
// A file that the host marks not writable for its owner counts as read-only
// and is refused for access codes 1 and 2, as DOS refuses it.
constexpr std::uint8_t kReadAccess = 0;
constexpr std::uint8_t kWriteAccess = 1;
constexpr std::uint8_t kReadWriteAccess = 2;
bool OpenFile(const char* name, std::uint8_t accessCode, Handle& handle);

// 3Eh.
bool CloseFile(Handle handle);

// 3Fh: `bytesRead` is 0 at the end of the file.  A file hands over as many
// bytes as asked for until its end, so only the last read of a file is short.
bool ReadFile(Handle handle, void* buffer, std::uint16_t count, std::uint16_t& bytesRead);

// 40h: a count of 0 sets the end of the file at the file pointer.
bool WriteFile(Handle handle, const void* buffer, std::uint16_t count,
               std::uint16_t& bytesWritten);

// 41h.
bool DeleteFile(const char* name);

// 44h, function 00h: the device information word of a handle.  Bit 7 is set
// for a device; a file on disk gives 0 (this host has no drive numbers).
// Every handle that reaches anything but a regular file counts as a device:
// a character device, a pipe or FIFO, a socket.
constexpr std::uint16_t kDeviceBit = 0x80;
bool GetDeviceInformation(Handle handle, std::uint16_t& information);

// 42h: moves the file pointer by a signed 32-bit offset from the start, the
// current position or the end; `position` is the new pointer.
enum class SeekOrigin : std::uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };
bool MoveFilePointer(Handle handle, SeekOrigin origin, std::int32_t offset,
                     std::uint32_t& position);

// 1Ah and 4Eh: the search writes its 43-byte entry into the disk transfer
// area: attribute at offset 21, time 22, date 24, 32-bit size 26, name 30.
// The name is taken as it stands (no wildcards); attribute 0x10 lets the
// search find directories too.  A size beyond 32 bits shows as 0xFFFFFFFF.
constexpr std::size_t kFindEntrySize = 43;
constexpr std::size_t kFindSizeOffset = 26;
void SetDiskTransferAddress(void* area);
bool FindFirstFile(const char* name, std::uint16_t attributes);

// 36h.  There are no drive letters on this host: a drive is the file system
// that holds a path, and `pathOnDrive` null means the default drive, the one
// of the current directory.  The counts are wider than DOS's 16 bits, and
// they are chosen so that their product, the free bytes, never passes 32 bits.
struct DiskFreeSpace {
  std::uint32_t sectorsPerCluster;
  std::uint32_t bytesPerSector;
  std::uint32_t availableClusters;
};
bool GetDiskFreeSpace(const char* pathOnDrive, DiskFreeSpace& space);

// 4Ah: the program's memory block is the host process; the size asked for is
// accepted and kept, for the record.
bool ResizeMemoryBlock(std::uint16_t paragraphs);
std::uint16_t MemoryBlockParagraphs();

// 4Ch: closes every file still open and ends the process.
[[noreturn]] void Terminate(std::uint8_t returnCode);

// The command tail of the program segment prefix: a length byte, the tail
// (at most 127 bytes) and the CR that ends it.
const std::uint8_t* CommandTail();

// Start-up: the host's shell has already removed the double quotes that a
// DOS user types, so the tail is rebuilt as that user would have typed it: a
// blank, a double quote, the argument and a double quote for each of the
// first two arguments, a blank and the argument as it stands for the rest.
// False when the rebuilt tail would pass 127 bytes: the tail then holds its
// first 127, as a DOS command line held no more, and the program decides.
bool BuildCommandTail(int argc, const char* const* argv);

// Host additions with no DOS service behind them.

// Reads and writes of any size, beyond DOS's 64 KB, straight between the
// caller's buffer and the file at the handle's file pointer: none of the
// handle's own buffering in between (what it still holds is settled first).
// A read hands over as many bytes as asked for until the file's end.  File
// handles only.
bool ReadFileLarge(Handle handle, void* buffer, std::size_t count, std::size_t& bytesRead);
bool WriteFileLarge(Handle handle, const void* buffer, std::size_t count,
                    std::size_t& bytesWritten);

// True when the two names reach one existing file (through any link).
bool SameFile(const char* nameA, const char* nameB);

// Stands in for the host's free-space figure of a directory, so that tests
// can play a disk of any size; null brings the host's figure back.
using FreeBytesProbe = std::uint64_t (*)(const std::string& hostPath);
void SetFreeBytesProbe(FreeBytesProbe probe);

// Called by Terminate in place of the host's end of the process, once the
// files are closed, so that a harness can run a program to its end many
// times in one process.  The hook must not return (it throws or jumps); null
// brings the host's end back.
using TerminateHook = void (*)(std::uint8_t returnCode);
void SetTerminateHook(TerminateHook hook);

}  // namespace dos
