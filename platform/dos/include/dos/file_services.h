// The run-time library's file attribute query (DOS service 43h, function 0),
// as the report library asks it of work files and their directory.
#pragma once

#include <cstdint>

namespace dos {

constexpr std::uint16_t kAttributeReadOnly = 0x01;
constexpr std::uint16_t kAttributeHidden = 0x02;
constexpr std::uint16_t kAttributeSystem = 0x04;
constexpr std::uint16_t kAttributeDirectory = 0x10;
constexpr std::uint16_t kAttributeArchive = 0x20;

// False when nothing of that name exists.  A file or directory that the host
// marks not writable for its owner carries the read-only attribute; what is
// neither a regular file nor a directory (a FIFO, a device, a socket) is a
// system entry, and a name beginning with '.' is hidden.
bool GetFileAttributes(const char* name, std::uint16_t& attributes);

}  // namespace dos
