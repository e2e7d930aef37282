/*
 * Collects output and keeps it in order: what is held goes to the file before a large run or a
 * step back on the file.
 */
#include "output_buffer.h"

#include <cstring>

#include "dos/services.h"
#include "files.h"

namespace zota {

std::uint8_t OutputBuffer[kOutputBufferSize];
std::size_t OutputHeld = 0;
std::uint8_t WriteFailed = 0;

namespace {

void WriteToFile(const std::uint8_t* bytes, std::size_t count) {
  std::size_t written = 0;
  // A write can succeed and still fall short, so the count is tested too.
  if (!dos::WriteFileLarge(OutputSlot.handle, bytes, count, written) || written != count)
    WriteFailed = 1;
}

}  // namespace

void WriteToOutputFromFullBuffer(const std::uint8_t* bytes, std::size_t count) {
  FlushOutput();
  if (count >= kOutputBufferSize) {
    WriteToFile(bytes, count);
    return;
  }
  std::memcpy(OutputBuffer, bytes, count);
  OutputHeld = count;
}

void StepOutputBack(std::uint32_t count) {
  if (count <= OutputHeld) {
    OutputHeld -= count;
    return;
  }
  // The file pointer stands at the end of the result only once the held bytes are written: with 3
  // held and 5 to undo, 3 go out and the pointer moves back 5.
  FlushOutput();
  std::uint32_t position = 0;
  if (!dos::MoveFilePointer(OutputSlot.handle, dos::SeekOrigin::kCurrent,
                            -static_cast<std::int32_t>(count), position))
    WriteFailed = 1;
}

void FlushOutput() {
  if (OutputHeld == 0) return;
  WriteToFile(OutputBuffer, OutputHeld);
  OutputHeld = 0;
}

}  // namespace zota
