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

// A record as read: where it stands and its byte count.
struct Record {
  char* at;
  std::size_t size;
};

// The frame of both: every record of `length` bytes (or up to a CR LF, by
// the input type) is read by read_record and, once the progress window has
// let it through, written by write_record.
template <class ReadRecord, class WriteRecord>
int convert_records(int length, ReadRecord read_record, WriteRecord write_record) {
  // A record of no bytes would never reach the end of the input.
  if (length < 1) return 0;
  if (!open_output()) return 0;
  open_temp_chart(kActionBuilding);
  tex.rewind();
  // A failed write (a full disk) ends the loop: nothing more can be kept.
  while (!out.failed()) {
    const Record record = read_record(length);
    if (tex.eof()) break;
    if (!update_temp_chart()) return stopped_by_esc(true);
    write_record(record);
  }
  return finish_output(true, 1);
}

}  // namespace

int go_no_returns() {
  dos::_harderr(hhandler);
  if (no_return_width > kNoReturnsLineMax) return go_long_recs(no_return_width);
  // Each record is read straight into the output's buffer, where its line
  // end follows it; it is handed over only once the update has let it
  // through (after Esc, what follows overwrites it).  A line of at most 258
  // bytes always finds room there.
  const auto read_into_output = [](int length) {
    char* const line = out.room(static_cast<std::size_t>(length) + 2);
    return Record{line, read_record(line, length)};
  };
  return convert_records(no_return_width, read_into_output, [](Record record) {
    record.at[record.size] = '\r';
    record.at[record.size + 1] = '\n';
    out.wrote(record.size + 2);
  });
}

int go_long_recs(int len) {
  dos::_harderr(hhandler);
  const auto read_into_inrec = [](int length) {
    const std::size_t size = my_fgets(length);  // which may give inrec more room
    return Record{inrec, size};
  };
  return convert_records(len, read_into_inrec, [](Record record) {
    const std::size_t length = record.size;
    std::size_t written = 0;
    for (int i = 0; i < max_lines && i < kSubrecWidthsMax && written < length; ++i) {
      const std::size_t width = subrec_width[i] > 0 ? static_cast<std::size_t>(subrec_width[i]) : 0;
      const std::size_t piece = width < length - written ? width : length - written;
      out.write(record.at + written, piece);
      write_line_end();
      written += piece;
    }
  });
}
