// Standard output, the memory block, the end of the program and the command
// tail: the services that concern the process rather than its files.
#include <unistd.h>

#include <cstring>

#include "dos/services.h"
#include "host_io.h"
#include "services_files.h"

namespace dos {
namespace {

constexpr std::size_t kTailLimit = 127;
constexpr std::uint8_t kCarriageReturn = 0x0D;

// Length byte, up to 127 bytes of tail, then its CR.
std::uint8_t commandTail[1 + kTailLimit + 1] = {0, kCarriageReturn};
std::uint16_t memoryBlockParagraphs = 0;
TerminateHook terminateHook = nullptr;

}  // namespace

void DisplayString(const char* text) {
  // The text goes out in pieces, each a copy in which a zero byte is the
  // blank that the screen showed.  A screen nobody can see makes no failure:
  // DOS does not fail here either.
  char piece[256];
  std::size_t length = 0;
  for (const char* next = text; *next != '$'; ++next) {
    piece[length++] = *next == '\0' ? ' ' : *next;
    if (length == sizeof piece) {
      WriteAll(STDOUT_FILENO, piece, length);
      length = 0;
    }
  }
  WriteAll(STDOUT_FILENO, piece, length);
}

bool ResizeMemoryBlock(std::uint16_t paragraphs) {
  memoryBlockParagraphs = paragraphs;
  return true;
}

std::uint16_t MemoryBlockParagraphs() { return memoryBlockParagraphs; }

void Terminate(std::uint8_t returnCode) {
  CloseAllFiles();
  if (terminateHook != nullptr) terminateHook(returnCode);
  ::_exit(returnCode);
}

void SetTerminateHook(TerminateHook hook) { terminateHook = hook; }

const std::uint8_t* CommandTail() { return commandTail; }

bool BuildCommandTail(int argc, const char* const* argv) {
  std::size_t length = 0;
  bool whole = true;
  auto append = [&length, &whole](const char* bytes, std::size_t count) {
    const std::size_t room = kTailLimit - length;
    if (count > room) count = room, whole = false;
    std::memcpy(commandTail + 1 + length, bytes, count);
    length += count;
  };
  for (int i = 1; i < argc; ++i) {
    const bool quoted = i <= 2;
    append(" ", 1);
    if (quoted) append("\"", 1);
    append(argv[i], std::strlen(argv[i]));
    if (quoted) append("\"", 1);
  }
  commandTail[0] = static_cast<std::uint8_t>(length);
  commandTail[1 + length] = kCarriageReturn;
  return whole;
}

}  // namespace dos
