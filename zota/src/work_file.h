// The work file: its name, made from the source's base name, in the current
// directory.
#pragma once

#include <cstdint>

namespace zota {

constexpr std::uint8_t kMaxWorkFileNameLength = 12;

// At most 12 characters and a terminating zero.
extern char WorkFileName[kMaxWorkFileNameLength + 1];
// The length the name has or would have; above 12, the name is not made.
extern std::uint8_t WorkFileNameLength;

// The base name up to its first ".", then ".TMP".
void DeriveWorkFileName();

// Closes the work file and deletes it.
void DeleteWorkFile();

}  // namespace zota
