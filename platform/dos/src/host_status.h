// Inside the DOS layer: what DOS would keep in a directory entry, read from
// the host's file status.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "dos/file_services.h"

namespace dos {

// DOS refuses to write to or delete a file with the read-only attribute; the
// host's counterpart is a file its owner may not write.
inline bool IsReadOnly(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

// The attribute byte of the entry: directory, archive (a regular file) or
// system (a FIFO, a device, a socket: nothing a DOS program reads as a file),
// and read-only.
inline std::uint16_t AttributesOf(const struct stat& info) {
  std::uint16_t attributes = S_ISDIR(info.st_mode)   ? kAttributeDirectory
                             : S_ISREG(info.st_mode) ? kAttributeArchive
                                                     : kAttributeSystem;
  if (IsReadOnly(info)) attributes |= kAttributeReadOnly;
  return attributes;
}

// The attributes of an entry that has a name: a name beginning with '.' is
// hidden, as the host's own listings hide it, except "." and "..".
inline std::uint16_t AttributesOf(const struct stat& info, const std::string& entryName) {
  std::uint16_t attributes = AttributesOf(info);
  if (!entryName.empty() && entryName[0] == '.' && entryName != "." && entryName != "..")
    attributes |= kAttributeHidden;
  return attributes;
}

// Two statuses of one file, reached through any name or link.
inline bool SameFileStatus(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The entry's own name: the host path without its directory.
inline std::string EntryName(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

}  // namespace dos
