// The run-time library's buffered byte stream, as the DOS programs use it:
// files opened "rb" or "wb", read and written a byte or a block at a time,
// with the position, end-of-file state and rewind of the C streams.
//
// The conversions read and write every byte of inputs of any size through
// one of these, so the byte operations are inline and touch the kernel only
// once per buffer; the position is kept here rather than asked of the kernel,
// so querying it after every record costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace dos {

class Stream {
 public:
  static constexpr int kEof = -1;
  // The bytes read from or written to the file in one go.  Large, so that
  // a conversion of a large file makes few calls of the host; not so large
  // that the buffers of the input and the output fall out of the cache.
  static constexpr std::size_t kBufferSize = 1024 * 1024;

  Stream() = default;
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Opens `dosName` (found whatever its letter case) with mode "rb" (an
  // existing file, for reading) or "wb" (created or emptied, for writing).
  // Any open stream is closed first.  False when the file does not open.
  bool open(const std::string& dosName, const char* mode);
  // Writes what is still buffered and closes; false when a write failed.
  bool close();
  bool is_open() const { return fd_ >= 0; }
  // Whether rewind() can go back to the start: not so for a pipe or a
  // terminal, whose bytes are gone once read.
  bool can_rewind() const;
  // Whether `dosName` names the file this stream has open (under any name).
  bool same_file_as(const std::string& dosName) const;

  // The next byte 0..255, or kEof (which sets the end-of-file state).
  int getc() {
    if (next_ < end_) return static_cast<unsigned char>(*next_++);
    return refill();
  }
  // Puts the byte just read back; kEof puts nothing back.  Clears the
  // end-of-file state as the C streams do.
  void ungetc(int c);
  // Reads up to `capacity - 1` bytes into `line`, stopping after a '\n', and
  // ends them with a zero byte (the run-time library's fgets).  Returns the
  // count stored; reaching the end of the file sets the end-of-file state.
  std::size_t gets(char* line, std::size_t capacity);

  // Reads up to `count` bytes into `bytes`; fewer only at the end of the
  // file, which then sets the end-of-file state.  Returns the count read.
  std::size_t read(char* bytes, std::size_t count) {
    if (count <= static_cast<std::size_t>(end_ - next_)) {
      std::memcpy(bytes, next_, count);
      next_ += count;
      return count;
    }
    return read_across(bytes, count);
  }

  // The bytes read ahead from the file and not yet handed out, for a reader
  // that goes through them in place; refilled first when there are none.
  // Empty at the end of the file, which then sets the end-of-file state.
  // skip() hands out the first `count` of them.
  std::string_view buffered() {
    if (next_ == end_ && !fill()) return {};
    return {next_, static_cast<std::size_t>(end_ - next_)};
  }
  void skip(std::size_t count) { next_ += count; }

  bool eof() const { return eof_; }
  // The offset in the file of the next byte to read or write.
  std::int64_t tell() const { return base_ + (next_ - buffer_.get()); }
  // Back to the start, end-of-file state cleared.
  void rewind();
  // To `offset` bytes from the start (the run-time library's fseek from
  // SEEK_SET), end-of-file state cleared; a place past the end reads as the
  // end.  False for a negative offset or a stream that is not open, which
  // then stays where it was.
  bool seek(std::int64_t offset);

  void putc(int c) {
    if (next_ == limit_) flush();
    *next_++ = static_cast<char>(c);
  }
  void write(const char* bytes, std::size_t count) {
    if (count <= static_cast<std::size_t>(limit_ - next_)) {
      std::memcpy(next_, bytes, count);
      next_ += count;
      return;
    }
    write_across(bytes, count);
  }

  // Room for `count` bytes at the end of what is buffered for writing, for a
  // writer that puts them there itself and then hands them over with
  // wrote(); null where the buffer holds less than `count`.
  char* room(std::size_t count) {
    if (count > static_cast<std::size_t>(limit_ - next_)) flush();
    return count <= static_cast<std::size_t>(limit_ - next_) ? next_ : nullptr;
  }
  void wrote(std::size_t count) { next_ += count; }

  // Whether a read or a write has failed since the stream was opened, and
  // the host's error number of the first failure (0 when none has).
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:

  bool fill();  // the next buffer of input; false at the end
  int refill();
  void flush();
  void fail(int error);
  std::size_t read_across(char* bytes, std::size_t count);
  void write_across(const char* bytes, std::size_t count);

  int fd_ = -1;
  bool writing_ = false;
  bool eof_ = false;
  int error_ = 0;  // of the first read or write that failed; close() reports it
  std::unique_ptr<char[]> buffer_;
  char* next_ = nullptr;   // next byte to hand out or to fill
  char* end_ = nullptr;    // end of the bytes read into the buffer
  char* limit_ = nullptr;  // end of the room for bytes to write
  std::int64_t base_ = 0;  // file offset of the buffer's first byte
};

}  // namespace dos
