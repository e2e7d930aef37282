// Cut off header: the input from the cut point on, byte for byte.
#include "dos/harderr.h"
#include "massage_chart.h"
#include "massage_convert.h"
#include "massage_errors.h"
#include "massage_output.h"
#include "massage_settings.h"

#include <cstdint>
#include <string>

namespace {

// A header cut updates the bar every 1000 bytes rather than per record.
constexpr int kBytesPerUpdate = 1000;

// Counts the bytes one step handles; the count is tested after each byte is
// read and before it is advanced, so the first update comes after 1001
// bytes and the next ones every 1000.
class UpdateCounter {
 public:
  // False when the user pressed Esc at this byte.
  bool byte_read() {
    bool goOn = true;
    if (count_ == kBytesPerUpdate) {
      count_ = 0;
      goOn = update_temp_chart() != 0;
    }
    ++count_;
    return goOn;
  }
  // Bytes that can still be read before the next update comes due.
  int bytes_before_update() const { return kBytesPerUpdate - count_; }
  void bytes_read_without_update(int count) { count_ += count; }

 private:
  int count_ = 0;
};

enum class Skip { Done, InputEnded, Esc };

// Skips `cut` bytes, unless the input ends first or the user presses Esc.
Skip skip_header(std::int64_t cut) {
  UpdateCounter counter;
  for (std::int64_t skipped = 0; skipped < cut; ++skipped) {
    if (tex.eof()) return Skip::InputEnded;
    tex.getc();
    if (!counter.byte_read()) return Skip::Esc;
  }
  return Skip::Done;
}

// A line end standing at the cut point would start the report with an empty
// line.
void skip_line_end() {
  int byte = tex.getc();
  if (byte != '\r') tex.ungetc(byte);
  byte = tex.getc();
  if (byte != '\n') tex.ungetc(byte);
}

// Copies the rest of the input; false when the user pressed Esc, in which
// case the byte read at that moment is not copied.  Blocks of the bytes that
// fall between two updates go across at once.
bool copy_rest() {
  UpdateCounter counter;
  char block[kBytesPerUpdate];
  // A failed write (a full disk) ends the copy: nothing more can be kept.
  while (!out.failed()) {
    const int blockSize = counter.bytes_before_update();
    const std::size_t got = tex.read(block, static_cast<std::size_t>(blockSize));
    out.write(block, got);
    counter.bytes_read_without_update(static_cast<int>(got));
    if (tex.eof()) return true;
    const int byte = tex.getc();
    if (byte == dos::Stream::kEof) return true;
    if (!counter.byte_read()) return false;
    out.putc(byte);
  }
  return true;
}

}  // namespace

int go_cut(std::int64_t cut) {
  dos::_harderr(hhandler);
  open_temp_chart(kActionBuilding);
  tex.rewind();
  switch (skip_header(cut)) {
    case Skip::Done: break;
    case Skip::InputEnded:
      return refuse_before_output("The cut point " + std::to_string(cut) + " lies beyond the end of " + infile);
    case Skip::Esc: return stopped_by_esc_before_output();
  }
  if (!open_output()) return abandon_conversion();
  skip_line_end();
  if (!copy_rest()) return stopped_by_esc(false);
  return finish_output(false, 1);
}
