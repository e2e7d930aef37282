// The buffered, read-only text stream.
#include "win16/stdio_file.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace win16 {
namespace {

// memchr for the LF, without the call for the short lines of reports.
const void* FindLineFeed(const char* from, std::size_t count) {
#ifdef __SSE2__
  const __m128i lineFeed = _mm_set1_epi8('\n');
  std::size_t at = 0;
  for (; at + 16 <= count; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
    const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed));
    if (found != 0) return from + at + __builtin_ctz(static_cast<unsigned>(found));
  }
  return std::memchr(from + at, '\n', count - at);
#else
  return std::memchr(from, '\n', count);
#endif
}

}  // namespace

CStdioFile::~CStdioFile() = default;

bool CStdioFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error) {
  if ((openFlags & 0x3) != modeRead) {
    if (error != nullptr) *error = CFileException(CFileException::accessDenied, EACCES);
    return false;
  }
  if (!CFile::Open(fileName, openFlags, error)) return false;
  // Positions and lengths are 32-bit in this class library: a larger file
  // could not be addressed, so it does not open.  Nor does a device or a
  // pipe, which has no length and might never end.
  struct stat info;
  const int refusal = ::fstat(fd_, &info) != 0                               ? errno
                      : !S_ISREG(info.st_mode)                                ? EINVAL
                      : static_cast<std::uint64_t>(info.st_size) > 0xFFFFFFFFull ? EFBIG
                                                                               : 0;
  if (refusal != 0) {
    CFile::Close();
    if (error != nullptr) *error = CFileException(CFileException::invalidFile, refusal);
    return false;
  }
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  next_ = end_ = 0;
  base_ = 0;
  return true;
}

void CStdioFile::Close() {
  next_ = end_ = 0;
  base_ = 0;
  CFile::Close();
}

bool CStdioFile::Fill() {
  base_ += static_cast<std::int64_t>(end_);
  next_ = end_ = 0;
  for (;;) {
    const ssize_t got = ::pread(fd_, buffer_.get(), readSize_, base_);
    if (got < 0) {
      if (errno == EINTR) continue;
      Throw(errno);
    }
    end_ = static_cast<std::size_t>(got);
    if (readSize_ < kBufferSize) readSize_ *= 2;
    return got > 0;
  }
}

LPSTR CStdioFile::ReadString(LPSTR buffer, UINT size, std::size_t* count) {
  if (fd_ < 0) Throw(EBADF);
  std::size_t stored = 0;
  const std::size_t room = size > 0 ? size - 1u : 0;
  while (stored < room) {
    if (next_ == end_ && !Fill()) break;
    const char* from = buffer_.get() + next_;
    std::size_t take = end_ - next_;
    if (take > room - stored) take = room - stored;
    const void* lineEnd = std::memchr(from, '\n', take);
    if (lineEnd != nullptr) take = static_cast<std::size_t>(static_cast<const char*>(lineEnd) - from) + 1;
    std::memcpy(buffer + stored, from, take);
    stored += take;
    next_ += take;
    if (lineEnd != nullptr) break;
  }
  if (count != nullptr) *count = stored;
  if (size > 0) buffer[stored] = 0;
  return stored == 0 ? nullptr : buffer;
}

std::size_t CStdioFile::Buffered(const char*& bytes) {
  if (fd_ < 0) Throw(EBADF);
  if (next_ == end_) Fill();
  bytes = buffer_.get() + next_;
  return end_ - next_;
}

const char* CStdioFile::ReadStringInPlace(char* spill, UINT size, std::size_t& count) {
  if (fd_ < 0) Throw(EBADF);
  const std::size_t room = size > 0 ? size - 1u : 0;
  if (next_ < end_ && room > 0) {
    const char* from = buffer_.get() + next_;
    const std::size_t held = end_ - next_;
    const std::size_t take = held < room ? held : room;
    const void* lineEnd = FindLineFeed(from, take);
    if (lineEnd != nullptr || take == room) {
      count = lineEnd != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lineEnd) - from) + 1 : take;
      next_ += count;
      return from;
    }
  }
  return ReadString(spill, size, &count);
}

DWORD CStdioFile::Seek(LONG offset, UINT from) {
  if (fd_ < 0) Throw(EBADF);
  std::int64_t target = from == begin ? static_cast<std::int64_t>(static_cast<DWORD>(offset)) : offset;
  if (from == current) target += base_ + static_cast<std::int64_t>(next_);
  else if (from == end) target += static_cast<std::int64_t>(GetLength());
  if (target < 0) Throw(EINVAL);
  // A seek within the block in hand keeps it: paging seeks back to the
  // start of the page it is on, or a few lines back, all the time.
  if (target >= base_ && target <= base_ + static_cast<std::int64_t>(end_)) {
    next_ = static_cast<std::size_t>(target - base_);
  } else {
    // Back a little (to the start of a page that began in the block
    // before) the reading goes on as it was; a move far away starts small.
    const std::int64_t bufferEnd = base_ + static_cast<std::int64_t>(end_);
    const bool near = target < base_ && base_ - target <= static_cast<std::int64_t>(kBufferSize);
    if (!near && target != bufferEnd) readSize_ = kFirstReadSize;
    base_ = target;
    next_ = end_ = 0;
  }
  return static_cast<DWORD>(target);
}

}  // namespace win16
