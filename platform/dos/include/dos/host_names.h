// How a DOS name becomes a name on this host.
//
// DOS names are case-insensitive and use '\' between directories; the host's
// are case-sensitive and use '/'.  Every file service of the DOS layer passes
// its names through here, so the programs above it can keep forming names the
// DOS way (upper-case letters, backslashes) and still find the user's files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// Turns a DOS name into a host path: each '\' becomes '/', and each part of
// the path that names an existing file or directory in some other letter case
// is replaced by that entry's real name.  A part that matches nothing (a file
// about to be created) keeps the name as the program formed it.
std::string HostPath(std::string_view dosName);

// The free space, in bytes, of the file system that holds `hostPath` (or would
// hold it: a path that does not exist yet is measured at its nearest existing
// directory).  0 when nothing can be measured.
std::uint64_t FreeBytesOf(const std::string& hostPath);

}  // namespace dos
