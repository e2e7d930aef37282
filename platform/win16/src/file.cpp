// The unbuffered file of the class library, over the host's descriptors.
#include "win16/file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/host_names.h"

namespace win16 {

CFileException::Cause CFileException::CauseOf(int osError) {
  switch (osError) {
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case EWOULDBLOCK: return sharingViolation;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case ESPIPE:
    case EINVAL: return badSeek;
    case EIO: return hardIO;
    default: return generic;
  }
}

CFile::~CFile() {
  if (fd_ >= 0) ::close(fd_);
}

void CFile::Throw(int osError) { throw CFileException(CFileException::CauseOf(osError), osError); }

bool CFile::Open(LPCSTR fileName, UINT openFlags, CFileException* error) {
  if (fd_ >= 0) Close();
  int flags = O_CLOEXEC;
  switch (openFlags & 0x3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
  }
  if (openFlags & modeCreate) flags |= O_CREAT | O_TRUNC;
  const std::string path = dos::HostPath(fileName);
  // An open never waits, as on DOS: a FIFO that nobody writes to would hold
  // it, and the host with it, until someone did.  Reads and writes wait as
  // ever once the file is open.
  int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat info;
  if (fd >= 0 && (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
    ::close(fd);
    fd = -1;
    errno = EISDIR;
  }
  // DOS's share modes: an exclusive open fails while another exclusive
  // open of the same file lasts, in this program or in another.
  if (fd >= 0 && (openFlags & shareExclusive) && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    fd = -1;
    errno = EWOULDBLOCK;
  }
  if (fd < 0) {
    if (error != nullptr) *error = CFileException(CFileException::CauseOf(errno), errno);
    return false;
  }
  fd_ = fd;
  return true;
}

void CFile::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Throw(errno);
}

UINT CFile::Read(void* buffer, UINT count) {
  if (fd_ < 0) Throw(EBADF);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      Throw(errno);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<UINT>(done);
}

void CFile::Write(const void* buffer, UINT count) {
  if (fd_ < 0) Throw(EBADF);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t put = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      Throw(errno);
    }
    done += static_cast<std::size_t>(put);
  }
}

DWORD CFile::Seek(LONG offset, UINT from) {
  if (fd_ < 0) Throw(EBADF);
  const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
  const off_t distance = whence == SEEK_SET ? static_cast<off_t>(static_cast<DWORD>(offset)) : offset;
  const off_t at = ::lseek(fd_, distance, whence);
  if (at < 0) Throw(errno);
  return static_cast<DWORD>(at);
}

DWORD CFile::GetPosition() const {
  if (fd_ < 0) Throw(EBADF);
  const off_t at = ::lseek(fd_, 0, SEEK_CUR);
  if (at < 0) Throw(errno);
  return static_cast<DWORD>(at);
}

DWORD CFile::GetLength() const {
  if (fd_ < 0) Throw(EBADF);
  struct stat info;
  if (::fstat(fd_, &info) != 0) Throw(errno);
  return static_cast<DWORD>(info.st_size);
}

}  // namespace win16
