// dBASE input: each record on a line of its own (continued on the next line
// where it would pass 255 characters), its deletion flag first.
#include "dos/harderr.h"
#include "massage_chart.h"
#include "massage_convert.h"
#include "massage_errors.h"
#include "massage_output.h"
#include "massage_settings.h"
#include "prteds_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr int kFieldsMax = 200;
constexpr int kFieldLengthMax = 254;
constexpr int kLineWidth = 256;

std::int16_t field_width[kFieldsMax];
std::int16_t field_count;
std::int16_t dbf_width;

// The header is read without testing for the end: a byte beyond it counts
// as 0xFF, which one of the checks then refuses.
unsigned char header_byte() {
  const int byte = tex.getc();
  return byte == dos::Stream::kEof ? 0xFF : static_cast<unsigned char>(byte);
}

void read_block(unsigned char* block, int size) {
  for (int i = 0; i < size; ++i) block[i] = header_byte();
}

std::int16_t little_endian16(const unsigned char* at) {
  return static_cast<std::int16_t>(at[0] | (at[1] << 8));
}

// Reads the header and the field descriptors; false when they are out of
// range.  Fields that would reach past the record are refused too: they
// would be read from outside it.
bool read_header() {
  unsigned char header[kHeaderSize];
  read_block(header, kHeaderSize);
  field_count = static_cast<std::int16_t>((little_endian16(header + 8) - 33) / 32);
  if (field_count < 0 || field_count > kFieldsMax) return false;
  dbf_width = little_endian16(header + 10);
  if (dbf_width < 1 || dbf_width > kRecordMax) return false;

  int fieldsTotal = 0;
  for (int k = 0; k < field_count; ++k) {
    unsigned char descriptor[kDescriptorSize];
    read_block(descriptor, kDescriptorSize);
    field_width[k] = descriptor[16];
    if (field_width[k] > kFieldLengthMax) return false;
    fieldsTotal += field_width[k];
  }
  return fieldsTotal <= dbf_width - 1;
}

// The header's terminator, and the zero byte that some writers add after it.
void skip_header_end() {
  tex.getc();
  const int next = tex.getc();
  if (next != 0x00) tex.ungetc(next);
}

// Where the lines of a record break, worked out once from the field lengths
// (the same for every record): the record offsets before which a line end
// goes, and the end of the last field.
struct RecordLayout {
  std::vector<std::size_t> breaks;
  std::size_t used = 0;
  std::vector<char> lines;  // room for the lines of one record
};
RecordLayout layout;

// A record goes on from line to line where a field would take the line to
// 256 characters or more; the deletion flag counts as the first character.
void lay_out_records() {
  layout.breaks.clear();
  int running = 1;
  std::size_t offset = 1;
  for (int k = 0; k < field_count; ++k) {
    running += field_width[k];
    if (running >= kLineWidth) {
      layout.breaks.push_back(offset);
      running = field_width[k];
    }
    offset += static_cast<std::size_t>(field_width[k]);
  }
  layout.used = offset;
  layout.lines.resize(layout.used + 2 * (layout.breaks.size() + 1));
}

// The record's lines, line ends included, put together where they go: in
// the output's buffer.
void write_record(const char* record) {
  char* const room = out.room(layout.lines.size());
  char* const lines = room ? room : layout.lines.data();
  char* to = lines;
  std::size_t from = 0;
  const auto copy_line = [&](std::size_t end) {
    std::memcpy(to, record + from, end - from);
    to += end - from;
    *to++ = '\r';
    *to++ = '\n';
    from = end;
  };
  for (std::size_t end : layout.breaks) copy_line(end);
  copy_line(layout.used);
  if (room) out.wrote(static_cast<std::size_t>(to - lines));
  else out.write(lines, static_cast<std::size_t>(to - lines));
}

// The next record of `width` bytes: in place in the input's buffer when it
// lies there whole, else gathered in inrec.  Null at the end of the input.
const char* next_record(std::size_t width) {
  const std::string_view ahead = tex.buffered();
  if (ahead.size() >= width) {
    tex.skip(width);
    return ahead.data();
  }
  tex.read(inrec, width);
  return tex.eof() ? nullptr : inrec;
}

}  // namespace

int go_dbf() {
  dos::_harderr(hhandler);
  open_temp_chart(kActionBuilding);
  tex.rewind();
  if (!read_header()) {
    show_error(kErrorNotDbf);
    return abandon_conversion();
  }
  if (!open_output()) return abandon_conversion();
  skip_header_end();

  lay_out_records();
  const std::size_t width = static_cast<std::size_t>(dbf_width);
  // A failed write (a full disk) ends the loop: nothing more can be kept.
  while (!out.failed()) {
    const char* record = next_record(width);
    if (!record) break;
    if (!update_temp_chart()) return stopped_by_esc(true);
    write_record(record);
  }
  return finish_output(true, 1);
}
