// The class library's unbuffered file and its file exception.
//
// Failures of read, write, seek and close are raised as CFileException, as
// the class library does; callers that must not fail hard catch it.
#pragma once

#include <cstdint>
#include <string>

#include "win16/object.h"
#include "win16/windows.h"

namespace win16 {

class CFileException : public CObject {
 public:
  enum Cause {
    none = 0,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };
  CFileException() = default;
  CFileException(Cause cause, int osError) : m_cause(cause), m_lOsError(osError) {}
  static Cause CauseOf(int osError);

  Cause m_cause = none;
  long m_lOsError = 0;
};

class CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareExclusive = 0x0010,
    modeCreate = 0x1000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Opens a DOS or host name (found whatever its letter case).  With
  // shareExclusive the file counts as in use while it is open here, for
  // every other opener that asks for it exclusively too.
  virtual bool Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
  virtual void Close();
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  // Returns the new position.  An offset from the start is a position and,
  // as DOS takes it, unsigned 32-bit: every byte of a file under 4 GiB can be
  // reached.  From the current position or the end it is signed.
  virtual DWORD Seek(LONG offset, UINT from);
  virtual DWORD GetPosition() const;
  virtual DWORD GetLength() const;

 protected:
  [[noreturn]] static void Throw(int osError);
  int fd_ = -1;
};

}  // namespace win16
