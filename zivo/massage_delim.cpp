// ASCII delimited input: every field in a column as wide as the widest text
// of its field number, found by a first pass over the input.
#include "massage_chart.h"
#include "massage_convert.h"
#include "massage_output.h"
#include "massage_settings.h"
#include "prteds_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Lines are read in pieces of at most 1023 bytes, as the record buffer holds.
constexpr std::size_t kLineLimit = kRecordMax;
// A column holds at most 98 characters: one output column is 100 bytes with
// the blank after it and the terminating zero.  Longer texts are cut there.
constexpr int kColumnMax = 98;
// Each field takes at least its delimiter, so a line of 1023 bytes cannot
// hold more fields than this; the table never runs out.
constexpr int kFieldsMax = kRecordMax;
// Output lines stay below the report text's 256 characters.
constexpr int kLineWidth = 256;

std::int16_t field_width[kFieldsMax];

struct FieldText {
  const char* start;
  int length;
};

// Ends the line with the delimiter so that its last field ends like every
// other: the first CR, or else the last character (normally the LF), becomes
// the delimiter.  Gives the prepared length.
std::size_t prepare_line(char* text) {
  std::size_t length = std::strlen(text);
  if (length == 0) return 0;
  if (char* cr = static_cast<char*>(std::memchr(text, '\r', length))) {
    *cr = delimiter;
    return static_cast<std::size_t>(cr - text) + 1;
  }
  text[length - 1] = delimiter;
  return length;
}

const char* find(const char* from, const char* end, char wanted) {
  return static_cast<const char*>(std::memchr(from, wanted, static_cast<std::size_t>(end - from)));
}

FieldText between(const char* start, const char* end) {
  const int length = static_cast<int>(end - start);
  return {start, length < kColumnMax ? length : kColumnMax};
}

// Calls field(k, text) for each field of a prepared line, k from 0.  A quoted
// field's text lies between its quotes; what stands before the opening quote
// or between the closing quote and the next delimiter belongs to no field.
// A quote that is never closed takes the rest of the line.
template <class Field>
void scan_fields(const char* text, std::size_t length, Field field) {
  const char* position = text;
  const char* const end = text + length;
  const char* const lastDelimiter = end - 1;
  // The next quote is looked for again only once the scan has passed the one
  // found before: a line without quotes is searched for them once.
  const char* nextQuote = keep_quotes == 1 ? nullptr : find(position, end, '"');
  for (int k = 0; position < end; ++k) {
    const char* dptr = find(position, end, delimiter);
    if (nextQuote && nextQuote < position) nextQuote = find(position, end, '"');
    const char* qptr = nextQuote;
    if (!dptr && !qptr) return;
    if (qptr && (!dptr || qptr < dptr)) {
      const char* closing = find(qptr + 1, end, '"');
      if (!closing) {
        field(k, between(qptr + 1, lastDelimiter));
        return;
      }
      field(k, between(qptr + 1, closing));
      const char* after = find(closing + 1, end, delimiter);
      if (!after) return;
      position = after + 1;
    } else {
      field(k, between(position, dptr));
      position = dptr + 1;
    }
  }
}

// Reads the next line into inrec and prepares it; false at the end of the
// input, whose last read is not converted.
bool next_line(std::size_t& length) {
  tex.gets(inrec, kLineLimit);
  if (tex.eof()) return false;
  length = prepare_line(inrec);
  return true;
}

// Pass 1: the widest text of each field number.  0 after Esc.
int scan_widths() {
  std::memset(field_width, 0, sizeof field_width);
  std::size_t length;
  while (next_line(length)) {
    if (!update_temp_chart()) return 0;
    scan_fields(inrec, length, [](int k, FieldText text) {
      if (text.length > field_width[k]) field_width[k] = static_cast<std::int16_t>(text.length);
    });
  }
  return 1;
}

void write_columns(const char* text, std::size_t length) {
  static const std::string blanks(kColumnMax + 1, ' ');
  int running = 0;
  scan_fields(text, length, [&running](int k, FieldText field) {
    const int column = field_width[k] + 1;
    running += column;
    if (running >= kLineWidth) {
      write_line_end();
      running = column;
    }
    const int shown = field.length < field_width[k] ? field.length : field_width[k];
    out.write(field.start, static_cast<std::size_t>(shown));
    out.write(blanks.data(), static_cast<std::size_t>(column - shown));
  });
  write_line_end();
}

}  // namespace

int go_delim() {
  tex.rewind();
  open_temp_chart(kActionScanning);
  const int scanned = scan_widths();
  close_temp_chart();
  if (!scanned || !open_output()) return 0;

  open_temp_chart(kActionBuilding);
  tex.rewind();
  std::size_t length;
  while (next_line(length)) {
    if (!update_temp_chart()) return finish_output(true, 0);
    write_columns(inrec, length);
  }
  return finish_output(true, 1);
}
