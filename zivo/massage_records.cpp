// No returns and Long records input: records cut into report lines.
#include "dos/harderr.h"
#include "massage_chart.h"
#include "massage_convert.h"
#include "massage_errors.h"
#include "massage_output.h"
#include "massage_settings.h"
#include "prteds_reader.h"

#include <cstddef>

namespace {

// No returns lines longer than this go through the sub-record lines.
constexpr int kNoReturnsLineMax = 256;

// The frame of both: every record of `length` bytes (or up to a CR LF, by
// the input type) read and handed to write_record with its byte count.
template <class WriteRecord>
int convert_records(int length, WriteRecord write_record) {
  // A record of no bytes would never reach the end of the input.
  if (length < 1) return 0;
  if (!open_output()) return 0;
  open_temp_chart(kActionBuilding);
  tex.rewind();
  // A failed write (a full disk) ends the loop: nothing more can be kept.
  while (!out.failed()) {
    const std::size_t stored = my_fgets(length);
    if (tex.eof()) break;
    if (!update_temp_chart()) return stopped_by_esc(true);
    write_record(stored);
  }
  return finish_output(true, 1);
}

}  // namespace

int go_no_returns() {
  dos::_harderr(hhandler);
  if (no_return_width > kNoReturnsLineMax) return go_long_recs(no_return_width);
  return convert_records(no_return_width, [](std::size_t length) {
    // The record and its line end in one write: the record buffer has room.
    inrec[length] = '\r';
    inrec[length + 1] = '\n';
    out.write(inrec, length + 2);
  });
}

int go_long_recs(int len) {
  dos::_harderr(hhandler);
  return convert_records(len, [](std::size_t length) {
    std::size_t written = 0;
    for (int i = 0; i < max_lines && i < kSubrecWidthsMax && written < length; ++i) {
      const std::size_t width = subrec_width[i] > 0 ? static_cast<std::size_t>(subrec_width[i]) : 0;
      const std::size_t piece = width < length - written ? width : length - written;
      out.write(inrec + written, piece);
      write_line_end();
      written += piece;
    }
  });
}
