// How the Windows calls that fill a caller's buffer store their text: at
// most size - 1 characters and a zero, the rest cut.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace win16 {

// Returns the characters stored; `size` is at least 1.
inline int CopyCut(char* buffer, std::size_t size, std::string_view text) {
  const std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = 0;
  return static_cast<int>(length);
}

}  // namespace win16
