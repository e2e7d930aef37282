// The run-time library's directory search: the entry of a file by its name,
// with its size, as DOS keeps it in the directory.
#pragma once

#include <cstdint>
#include <string>

namespace dos {

// Attribute masks of the search; normal files are found with any mask.
constexpr unsigned _A_NORMAL = 0x00;
constexpr unsigned _A_RDONLY = 0x01;
constexpr unsigned _A_SUBDIR = 0x10;

struct find_t {
  unsigned attrib = 0;
  std::uint64_t size = 0;  // host files may outgrow DOS's 32 bits
  std::string name;        // the entry's real name, without its directory
};

// Finds the entry that `dosName` names (letter case aside).  Directories
// count only when `attrib` holds _A_SUBDIR.  0 and `found` filled when there
// is one; DOS's "file not found" code 2 otherwise, `found` left as it was.
unsigned _dos_findfirst(const std::string& dosName, unsigned attrib, find_t* found);

}  // namespace dos
