// Files read and rewritten whole: profiles and the Program Manager
// stand-in's groups.
//
// A program that dies while rewriting one must leave the old file or the
// new one, never a mixture, since the rest of the user's settings live in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// The file's bytes; nothing when it cannot be read (a directory among them).
std::optional<std::string> ReadWholeFile(const std::string& hostPath);

// Replaces the file at `path` (a host path) by `bytes`: they go to a
// temporary file in the same directory, are flushed to the disk, and the
// temporary is renamed over the file.  The file keeps its permission bits; a
// new one gets 0666 less the umask.  When `path` is a symbolic link, the file
// it points to is replaced and the link stays.  False when anything fails,
// with errno telling why, and then the file is as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace win16
