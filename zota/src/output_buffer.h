// The output of pass 2 and of the copy: runs of bytes and replacements are
// gathered in one buffer of the program's own and go to the output slot's
// file in large host writes.  The result so far is the file up to its file
// pointer followed by what the buffer holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zota {

constexpr std::size_t kOutputBufferSize = 256 * 1024;
constexpr std::size_t kShortRun = 32;

extern std::uint8_t OutputBuffer[kOutputBufferSize];
extern std::size_t OutputHeld;  // bytes in OutputBuffer

// Set when a write to the output fails or falls short.
extern std::uint8_t WriteFailed;

// WriteToOutput for a run that does not fit in the buffer.
void WriteToOutputFromFullBuffer(const std::uint8_t* bytes, std::size_t count);

// Adds `count` bytes to the result.  A run at least as large as the buffer
// goes straight to the file.  A run of up to 32 bytes, such as most runs
// between frequent occurrences and every replacement, is copied as two whole
// pieces of 16 bytes, which costs less than a call to memcpy: the 32 bytes
// from `bytes` on must be readable (a string's field of 32 items, or a block,
// with the read area's room behind it).
inline void WriteToOutput(const std::uint8_t* bytes, std::size_t count) {
  if (count <= kShortRun && OutputHeld + kShortRun <= kOutputBufferSize) {
    std::memcpy(OutputBuffer + OutputHeld, bytes, kShortRun / 2);
    std::memcpy(OutputBuffer + OutputHeld + kShortRun / 2, bytes + kShortRun / 2, kShortRun / 2);
    OutputHeld += count;
    return;
  }
  if (count < kOutputBufferSize - OutputHeld) {
    std::memcpy(OutputBuffer + OutputHeld, bytes, count);
    OutputHeld += count;
    return;
  }
  WriteToOutputFromFullBuffer(bytes, count);
}

// Moves the end of the result back by `count` bytes, so that what is written
// next goes over them: inside the buffer, or, when it holds fewer, on the file.
void StepOutputBack(std::uint32_t count);

// Hands what the buffer holds to the file.
void FlushOutput();

}  // namespace zota
