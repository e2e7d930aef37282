// The file services 3Ch to 42h over a table of DOS handles.
//
// Each open file keeps one read-ahead buffer and one buffer of pending writes,
// both addressed by the file position that the handle keeps itself, so reads
// and writes can follow each other in any order and the host sees few large
// transfers.  Pending writes reach the disk before any read, change of the
// file's end and close.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "dos/host_names.h"
#include "dos/services.h"
#include "host_io.h"
#include "host_status.h"
#include "services_files.h"

namespace dos {
namespace {

constexpr Handle kFirstFileHandle = 5;      // 0 to 4 are the standard devices
constexpr std::size_t kFileSlots = 15;      // DOS's default FILES=20, less those five
constexpr std::size_t kBufferSize = 64 * 1024;

struct OpenFileEntry {
  int fd = -1;
  std::uint64_t position = 0;
  std::unique_ptr<unsigned char[]> readBuffer;
  std::uint64_t readStart = 0;
  std::size_t readLength = 0;
  std::unique_ptr<unsigned char[]> writeBuffer;
  std::uint64_t writeStart = 0;
  std::size_t writeLength = 0;
  bool writeFailed = false;  // a host write failed and no service has said so yet
};

OpenFileEntry files[kFileSlots];

int StandardDeviceFd(Handle handle) {
  switch (handle) {
    case 0: return STDIN_FILENO;
    case 1: return STDOUT_FILENO;
    case 2: return STDERR_FILENO;
    default: return -1;
  }
}

OpenFileEntry* EntryOf(Handle handle) {
  if (handle < kFirstFileHandle || handle >= kFirstFileHandle + kFileSlots) return nullptr;
  OpenFileEntry& entry = files[handle - kFirstFileHandle];
  return entry.fd >= 0 ? &entry : nullptr;
}

bool PutAll(int fd, const unsigned char* bytes, std::size_t count, std::uint64_t at) {
  while (count > 0) {
    const ssize_t written = ::pwrite(fd, bytes, count, static_cast<off_t>(at));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
    at += static_cast<std::uint64_t>(written);
  }
  return true;
}

// Sends the pending writes to the disk; false when this or an earlier host
// write failed.  The failure is reported once.
bool FlushWrites(OpenFileEntry& entry) {
  if (entry.writeLength > 0) {
    if (!PutAll(entry.fd, entry.writeBuffer.get(), entry.writeLength, entry.writeStart))
      entry.writeFailed = true;
    entry.writeLength = 0;
  }
  const bool ok = !entry.writeFailed;
  entry.writeFailed = false;
  return ok;
}

bool Install(int fd, Handle& handle) {
  for (std::size_t slot = 0; slot < kFileSlots; ++slot) {
    OpenFileEntry& entry = files[slot];
    if (entry.fd >= 0) continue;
    entry.fd = fd;
    entry.position = 0;
    entry.readLength = 0;
    entry.writeLength = 0;
    entry.writeFailed = false;
    handle = static_cast<Handle>(kFirstFileHandle + slot);
    return true;
  }
  ::close(fd);  // too many open files
  return false;
}

// The file's contents from the entry's position on, as far as `count` bytes:
// pending writes have been flushed, so the disk and the read-ahead are current.
bool ReadBuffered(OpenFileEntry& entry, unsigned char* out, std::size_t count,
                  std::size_t& delivered) {
  delivered = 0;
  if (!entry.readBuffer) entry.readBuffer = std::make_unique<unsigned char[]>(kBufferSize);
  while (delivered < count) {
    const bool inBuffer = entry.position >= entry.readStart &&
                          entry.position < entry.readStart + entry.readLength;
    if (!inBuffer) {
      ssize_t got;
      do {
        got = ::pread(entry.fd, entry.readBuffer.get(), kBufferSize,
                      static_cast<off_t>(entry.position));
      } while (got < 0 && errno == EINTR);
      if (got < 0) {
        entry.readLength = 0;
        return delivered > 0;
      }
      entry.readStart = entry.position;
      entry.readLength = static_cast<std::size_t>(got);
      if (got == 0) break;  // the end of the file
    }
    const std::size_t offset = static_cast<std::size_t>(entry.position - entry.readStart);
    std::size_t take = entry.readLength - offset;
    if (take > count - delivered) take = count - delivered;
    std::memcpy(out + delivered, entry.readBuffer.get() + offset, take);
    delivered += take;
    entry.position += take;
  }
  return true;
}

bool WriteBuffered(OpenFileEntry& entry, const unsigned char* bytes, std::size_t count) {
  entry.readLength = 0;  // whatever was read ahead may be overwritten now
  if (!entry.writeBuffer) entry.writeBuffer = std::make_unique<unsigned char[]>(kBufferSize);
  // A write that lands inside or right after the pending run (a program that
  // steps back over what it has just written, or simply goes on) stays in the
  // buffer; any other starts a new run.
  const bool joinsPending = entry.writeLength > 0 && entry.position >= entry.writeStart &&
                            entry.position <= entry.writeStart + entry.writeLength &&
                            entry.position + count <= entry.writeStart + kBufferSize;
  if (!joinsPending) {
    if (!FlushWrites(entry)) return false;
    if (count >= kBufferSize) {
      const bool ok = PutAll(entry.fd, bytes, count, entry.position);
      if (ok) entry.position += count;
      return ok;
    }
    entry.writeStart = entry.position;
  }
  const std::size_t offset = static_cast<std::size_t>(entry.position - entry.writeStart);
  std::memcpy(entry.writeBuffer.get() + offset, bytes, count);
  if (offset + count > entry.writeLength) entry.writeLength = offset + count;
  entry.position += count;
  return true;
}

}  // namespace

bool CreateFile(const char* name, std::uint16_t /*attributes*/, Handle& handle) {
  const std::string path = HostPath(name);
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && (S_ISDIR(info.st_mode) || IsReadOnly(info)))
    return false;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd >= 0 && Install(fd, handle);
}

bool OpenFile(const char* name, std::uint8_t accessCode, Handle& handle) {
  const std::string path = HostPath(name);
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  int flags;
  switch (accessCode) {
    case kReadAccess: flags = O_RDONLY; break;
    case kWriteAccess: flags = O_WRONLY; break;
    case kReadWriteAccess: flags = O_RDWR; break;
    default: return false;
  }
  if (accessCode != kReadAccess && IsReadOnly(info)) return false;
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  return fd >= 0 && Install(fd, handle);
}

bool CloseFile(Handle handle) {
  OpenFileEntry* entry = EntryOf(handle);
  if (!entry) return false;
  const bool flushed = FlushWrites(*entry);
  const bool closed = ::close(entry->fd) == 0;
  entry->fd = -1;
  entry->readLength = 0;
  return flushed && closed;
}

void CloseAllFiles() {
  for (std::size_t slot = 0; slot < kFileSlots; ++slot) {
    if (files[slot].fd >= 0) CloseFile(static_cast<Handle>(kFirstFileHandle + slot));
  }
}

bool ReadFile(Handle handle, void* buffer, std::uint16_t count, std::uint16_t& bytesRead) {
  bytesRead = 0;
  auto* out = static_cast<unsigned char*>(buffer);
  if (const int fd = StandardDeviceFd(handle); fd >= 0) {
    const ssize_t got = ReadSome(fd, out, count);
    if (got < 0) return false;
    bytesRead = static_cast<std::uint16_t>(got);
    return true;
  }
  OpenFileEntry* entry = EntryOf(handle);
  if (!entry || !FlushWrites(*entry)) return false;
  std::size_t delivered;
  const bool ok = ReadBuffered(*entry, out, count, delivered);
  bytesRead = static_cast<std::uint16_t>(delivered);
  return ok;
}

bool WriteFile(Handle handle, const void* buffer, std::uint16_t count,
               std::uint16_t& bytesWritten) {
  bytesWritten = 0;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  if (const int fd = StandardDeviceFd(handle); fd >= 0) {
    if (!WriteAll(fd, bytes, count)) return false;
    bytesWritten = count;
    return true;
  }
  OpenFileEntry* entry = EntryOf(handle);
  if (!entry) return false;
  if (count == 0) {
    entry->readLength = 0;
    if (!FlushWrites(*entry)) return false;
    return ::ftruncate(entry->fd, static_cast<off_t>(entry->position)) == 0;
  }
  if (!WriteBuffered(*entry, bytes, count)) return false;
  bytesWritten = count;
  return true;
}

bool DeleteFile(const char* name) {
  const std::string path = HostPath(name);
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  if (!S_ISLNK(info.st_mode) && IsReadOnly(info)) return false;
  return ::unlink(path.c_str()) == 0;
}

bool GetDeviceInformation(Handle handle, std::uint16_t& information) {
  int fd = StandardDeviceFd(handle);
  if (fd < 0) {
    const OpenFileEntry* entry = EntryOf(handle);
    if (!entry) return false;
    fd = entry->fd;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  information = S_ISREG(info.st_mode) ? 0 : kDeviceBit;
  return true;
}

bool ReadFileLarge(Handle handle, void* buffer, std::size_t count, std::size_t& bytesRead) {
  bytesRead = 0;
  OpenFileEntry* entry = EntryOf(handle);
  if (!entry || !FlushWrites(*entry)) return false;
  entry->readLength = 0;  // the file pointer moves past whatever was read ahead
  auto* out = static_cast<unsigned char*>(buffer);
  while (bytesRead < count) {
    const ssize_t got = ::pread(entry->fd, out + bytesRead, count - bytesRead,
                                static_cast<off_t>(entry->position));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return bytesRead > 0;
    if (got == 0) break;  // the end of the file
    bytesRead += static_cast<std::size_t>(got);
    entry->position += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool WriteFileLarge(Handle handle, const void* buffer, std::size_t count,
                    std::size_t& bytesWritten) {
  bytesWritten = 0;
  OpenFileEntry* entry = EntryOf(handle);
  if (!entry || !FlushWrites(*entry)) return false;
  entry->readLength = 0;
  if (!PutAll(entry->fd, static_cast<const unsigned char*>(buffer), count, entry->position))
    return false;
  entry->position += count;
  bytesWritten = count;
  return true;
}

bool MoveFilePointer(Handle handle, SeekOrigin origin, std::int32_t offset,
                     std::uint32_t& position) {
  OpenFileEntry* entry = EntryOf(handle);
  if (!entry) return false;
  std::int64_t base = 0;
  switch (origin) {
    case SeekOrigin::kStart: base = 0; break;
    case SeekOrigin::kCurrent: base = static_cast<std::int64_t>(entry->position); break;
    case SeekOrigin::kEnd: {
      struct stat info;
      if (::fstat(entry->fd, &info) != 0) return false;
      base = info.st_size;
      const auto pendingEnd = static_cast<std::int64_t>(entry->writeStart + entry->writeLength);
      if (entry->writeLength > 0 && pendingEnd > base) base = pendingEnd;
      break;
    }
  }
  const std::int64_t target = base + offset;
  if (target < 0) return false;
  entry->position = static_cast<std::uint64_t>(target);
  position = static_cast<std::uint32_t>(entry->position);
  return true;
}

}  // namespace dos
