// Inside the DOS layer: the host reads and writes that every service and the
// stream make, with the retry after an interrupted call that each needs.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace dos {

// Writes all `count` bytes at the descriptor's own position; false when the
// host refuses one of them.
bool WriteAll(int fd, const void* bytes, std::size_t count);

// One read of up to `count` bytes: the count read, 0 at the end, -1 on error.
ssize_t ReadSome(int fd, void* buffer, std::size_t count);

}  // namespace dos
