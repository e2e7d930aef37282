// The command line: the grammar of the DOS command tail, which fills in the
// compiled pattern and the two paths.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zota {

constexpr std::size_t kMaxPathLength = 65;
// The tail holds at most 127 bytes, so a token of any length fits.
constexpr std::size_t kPathBufferSize = 128;

// The first and second unquoted tokens, letters in upper case, followed by
// zero bytes; a blank in the first character means the token is missing.
extern char SourcePath[kPathBufferSize];
extern char TargetPath[kPathBufferSize];
// Position in SourcePath just after its last directory separator.
extern std::uint8_t BaseNameStart;
extern std::uint8_t NoTarget;

// Start-up: the DOS command tail rebuilt from the host's arguments.  DOS
// handed a program no more than 127 bytes of it, and a line cut there can cut
// a path into another one (a long search string leaves the target's name
// shortened to the source's), so such a line ends the run at once with
// result 14, before any file is opened.
void TakeCommandLine(int argc, const char* const* argv);

// Reads the whole tail; ends the run at once with result 5 or 13 where the
// strings call for it.
void ReadCommandTail();

// Length of a path token (0 for a missing one).
std::size_t PathLength(const char* path);

}  // namespace zota
