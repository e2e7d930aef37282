/*
 * Reads or writes one host file through a single buffer. base_ is the file offset of the buffer's
 * first byte, so the stream's position is base_ plus the distance of next_ from the buffer's
 * start. Reading calls fill() when next_ reaches end_; writing calls flush() when next_ reaches
 * limit_. The first error is kept through close() and cleared by the next successful open().
 */
#include "dos/stream.h"

#include "dos/host_names.h"
#include "host_io.h"
#include "host_status.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dos {

Stream::~Stream() { close(); }

bool Stream::open(const std::string& dosName, const char* mode) {
  close();
  // Only the first letter of the mode counts: 'w' creates or empties the file, and anything else
  // opens it for reading.
  writing_ = mode[0] == 'w';
  const std::string path = HostPath(dosName);
  fd_ = writing_ ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
                 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat info;
  if (!writing_ && ::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    // A directory is no file to read, as on DOS.
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  eof_ = false;
  error_ = 0;
  base_ = 0;
  next_ = end_ = buffer_.get();
  limit_ = writing_ ? buffer_.get() + kBufferSize : buffer_.get();
  return true;
}

bool Stream::close() {
  if (fd_ < 0) return true;
  // Buffered bytes must go out while the descriptor is still open; a failure here shows in the
  // result.
  if (writing_) flush();
  if (::close(fd_) != 0) fail(errno);
  fd_ = -1;
  next_ = end_ = limit_ = buffer_.get();
  return !failed();
}

void Stream::fail(int error) {
  // Later errors do not replace the first, and a zero errno becomes EIO so that the failure still
  // registers.
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

bool Stream::fill() {
  // A closed or writing stream reports the end of the file without recording an error.
  if (fd_ < 0 || writing_) {
    eof_ = true;
    return false;
  }
  // The old contents are used up, so base_ moves past them: 4096 bytes held at offset 8192 make it
  // 12288.
  base_ += end_ - buffer_.get();
  next_ = end_ = buffer_.get();
  const ssize_t got = ReadSome(fd_, buffer_.get(), kBufferSize);
  if (got <= 0) {
    if (got < 0) fail(errno);
    eof_ = true;
    return false;
  }
  end_ = buffer_.get() + got;
  return true;
}

bool Stream::same_file_as(const std::string& dosName) const {
  struct stat mine, named;
  if (fd_ < 0 || ::fstat(fd_, &mine) != 0) return false;
  if (::stat(HostPath(dosName).c_str(), &named) != 0) return false;
  return SameFileStatus(mine, named);
}

int Stream::refill() {
  if (!fill()) return kEof;
  return static_cast<unsigned char>(*next_++);
}

void Stream::ungetc(int c) {
  // A character can only go back into space already read, so at the buffer's start the call does
  // nothing.
  if (c == kEof || next_ == buffer_.get()) return;
  *--next_ = static_cast<char>(c);
  eof_ = false;
}

std::size_t Stream::gets(char* line, std::size_t capacity) {
  std::size_t stored = 0;
  if (capacity == 0) return 0;
  // One byte is reserved for the terminating zero: with capacity 5, "abcdef" yields "abcd" and
  // returns 4. A newline is stored and ends the line.
  while (stored + 1 < capacity) {
    if (next_ == end_ && !fill()) break;
    const std::size_t wanted = capacity - 1 - stored;
    const std::size_t available = static_cast<std::size_t>(end_ - next_);
    std::size_t take = wanted < available ? wanted : available;
    if (const void* newline = std::memchr(next_, '\n', take))
      take = static_cast<std::size_t>(static_cast<const char*>(newline) - next_) + 1;
    std::memcpy(line + stored, next_, take);
    next_ += take;
    stored += take;
    if (line[stored - 1] == '\n') break;
  }
  line[stored] = '\0';
  return stored;
}

std::size_t Stream::read_across(char* bytes, std::size_t count) {
  std::size_t stored = 0;
  while (stored < count) {
    if (next_ == end_ && !fill()) break;
    const std::size_t available = static_cast<std::size_t>(end_ - next_);
    const std::size_t take = count - stored < available ? count - stored : available;
    std::memcpy(bytes + stored, next_, take);
    next_ += take;
    stored += take;
  }
  return stored;
}

// Asking for the current offset moves nothing, but fails on a pipe or terminal.
bool Stream::can_rewind() const { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_CUR) >= 0; }

void Stream::rewind() {
  if (fd_ < 0) return;
  // Pending bytes belong at the old offset, so they must be written before the descriptor moves.
  if (writing_) flush();
  ::lseek(fd_, 0, SEEK_SET);
  base_ = 0;
  next_ = end_ = buffer_.get();
  eof_ = false;
}

bool Stream::seek(std::int64_t offset) {
  if (fd_ < 0 || offset < 0) return false;
  if (writing_) flush();
  eof_ = false;
  // Within what has been read already, the buffer serves.
  if (!writing_ && offset >= base_ && offset <= base_ + (end_ - buffer_.get())) {
    next_ = buffer_.get() + (offset - base_);
    return true;
  }
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
  base_ = offset;
  next_ = end_ = buffer_.get();
  return true;
}

void Stream::flush() {
  if (!WriteAll(fd_, buffer_.get(), static_cast<std::size_t>(next_ - buffer_.get()))) fail(errno);
  base_ += next_ - buffer_.get();
  // The buffer is emptied even after a failed write, so write_across() finds room again and cannot
  // loop forever; the error remains recorded.
  next_ = buffer_.get();
}

void Stream::write_across(const char* bytes, std::size_t count) {
  while (count > 0) {
    if (next_ == limit_) flush();
    const std::size_t room = static_cast<std::size_t>(limit_ - next_);
    const std::size_t take = count < room ? count : room;
    std::memcpy(next_, bytes, take);
    next_ += take;
    bytes += take;
    count -= take;
  }
}

}  // namespace dos
