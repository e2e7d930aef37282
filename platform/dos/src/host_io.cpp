/*
 * Wraps the host's write and read so that an interrupting signal restarts the call instead of
 * reaching the caller as an error.
 */
#include "host_io.h"

#include <unistd.h>

#include <cerrno>

namespace dos {

bool WriteAll(int fd, const void* bytes, std::size_t count) {
  const auto* next = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t written = ::write(fd, next, count);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;  // a host that takes nothing says no more
    if (written <= 0) return false;
    // If a pipe takes 300 of 1000 bytes, the loop goes on with the other 700.
    next += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

ssize_t ReadSome(int fd, void* buffer, std::size_t count) {
  ssize_t got;
  do {
    got = ::read(fd, buffer, count);
  } while (got < 0 && errno == EINTR);
  return got;
}

}  // namespace dos
