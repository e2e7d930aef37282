// The class library's buffered text stream, read-only, as the report library
// reads report files: line reads of at most size - 1 bytes that stop after
// the first LF, the position, absolute seeks and the length.
//
// Reports run to gigabytes and are read a line at a time, so the stream reads
// the file in large blocks, finds line ends with memchr, and serves a seek
// that lands inside the block it holds without touching the file.
#pragma once

#include <cstddef>
#include <memory>

#include "win16/file.h"

namespace win16 {

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  ~CStdioFile() override;

  // Only modeRead (with typeBinary) is served: the reports are read-only.
  // A file of 4 GiB or more is refused with the cause invalidFile and the
  // system error EFBIG, a device or a pipe with invalidFile and EINVAL.
  bool Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
  void Close() override;

  // Reads up to size - 1 bytes, through the first LF, into `buffer` and puts
  // a zero after them.  Null when no byte is left.  `count` receives the
  // number of bytes stored, which may hold NUL bytes of the file.
  LPSTR ReadString(LPSTR buffer, UINT size, std::size_t* count = nullptr);

  // The same line read without a copy when the line lies whole in the
  // block in hand: the bytes are those ReadString would store (at most
  // size - 1, through the first LF), valid until the next read or seek.
  // A line that runs over the block's end is gathered in `spill`, which
  // holds `size` bytes.  Null when no byte is left.
  const char* ReadStringInPlace(char* spill, UINT size, std::size_t& count);

  // The bytes from the current position to the end of the block in hand,
  // read first when none are held; 0 at the end of the file.  Valid until
  // the next read or seek.  Consume moves the position over `count` of
  // them, so a reader can take whole lines straight from the block.
  std::size_t Buffered(const char*& bytes);
  void Consume(std::size_t count) { next_ += count; }

  DWORD Seek(LONG offset, UINT from) override;
  DWORD GetPosition() const override { return static_cast<DWORD>(base_ + next_); }

  // Sequential reads grow to the whole buffer, doubling from the first;
  // the first read after a seek elsewhere is small, since a move to a page
  // reads a few lines of it.
  static constexpr std::size_t kBufferSize = 256 * 1024;
  static constexpr std::size_t kFirstReadSize = 16 * 1024;

 private:
  bool Fill();

  std::unique_ptr<char[]> buffer_;
  std::size_t next_ = 0;      // offset in the buffer of the next byte
  std::size_t end_ = 0;       // bytes held in the buffer
  std::int64_t base_ = 0;     // file offset of the buffer's first byte
  std::size_t readSize_ = kFirstReadSize;
};

}  // namespace win16
