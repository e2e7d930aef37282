// ASCII delimited input: every field in a column as wide as the widest text
// of its field number, found by a first pass over the input.
#include "massage_chart.h"
#include "massage_convert.h"
#include "massage_output.h"
#include "massage_settings.h"
#include "prteds_reader.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A line as the conversion sees it: its text ends at its first zero byte,
// and the first CR in it, or else its last character (normally the LF), is
// taken for a delimiter, so that its last field ends like every other.  The
// line itself is left as it was read.
//
// The places of the delimiters and of the double quotes before that last
// place are marked, one bit a byte, in one pass over the line: the fields are
// then found from the marks, without a search through the bytes of each
// field, whose end no processor could guess.
constexpr int kMarkWords = (kLineLimit + 63) / 64;

struct PreparedLine {
  const char* text;
  int last;  // the place of the delimiter that ends the text; -1 when empty
  std::uint64_t delimiters[kMarkWords];
  std::uint64_t quotes[kMarkWords];  // none where quotes are kept
};

// The marks of up to 16 bytes: bit i stands for byte i.  `stop` marks a CR
// or a zero byte, where a line's text can end.
struct ByteMarks {
  std::uint32_t delimiter = 0, quote = 0, stop = 0;
};

ByteMarks marks_of_block(const char* at, int count, char delim, char quote) {
  ByteMarks marks;
#if defined(__SSE2__)
  if (count == 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto equal = [&bytes](char c) {
      return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
    };
    marks.delimiter = equal(delim);
    marks.quote = equal(quote);
    marks.stop = equal('\r') | equal('\0');
    return marks;
  }
#endif
  for (int i = 0; i < count; ++i) {
    const char c = at[i];
    marks.delimiter |= static_cast<std::uint32_t>(c == delim) << i;
    marks.quote |= static_cast<std::uint32_t>(c == quote) << i;
    marks.stop |= static_cast<std::uint32_t>(c == '\r' || c == '\0') << i;
  }
  return marks;
}

// The marks of the `count` bytes at `at`, the last of a line of `stored`:
// taken through the block of 16 that ends with them where the line is that
// long, so that each block is read whole.
ByteMarks marks_of_line_end(const char* at, int count, int stored, char delim, char quote) {
  if (count == 16 || stored < 16) return marks_of_block(at, count, delim, quote);
  ByteMarks marks = marks_of_block(at + count - 16, 16, delim, quote);
  marks.delimiter >>= 16 - count;
  marks.quote >>= 16 - count;
  marks.stop >>= 16 - count;
  return marks;
}

// The line of `stored` bytes at `text`, marked.
void prepare_line(const char* text, int stored, PreparedLine& line) {
  line.text = text;
  // With quotes kept, or the double quote as delimiter, no field is quoted.
  const bool quoting = keep_quotes != 1 && delimiter != '"';
  const char quote = quoting ? '"' : delimiter;
  int stop = -1;
  for (int at = 0; at < stored; at += 16) {
    const int count = stored - at < 16 ? stored - at : 16;
    const ByteMarks marks = marks_of_line_end(text + at, count, stored, delimiter, quote);
    const int shift = at % 64;
    std::uint64_t& delimiters = line.delimiters[at / 64];
    std::uint64_t& quotes = line.quotes[at / 64];
    if (shift == 0) delimiters = quotes = 0;
    delimiters |= static_cast<std::uint64_t>(marks.delimiter) << shift;
    if (quoting) quotes |= static_cast<std::uint64_t>(marks.quote) << shift;
    if (marks.stop) {
      stop = at + std::countr_zero(marks.stop);
      break;
    }
  }
  if (stop >= 0 && text[stop] == '\r') line.last = stop;
  else line.last = (stop >= 0 ? stop : stored) - 1;
}

// The first place from `from` on, and before the line's last place, whose
// bit is set in the words that word(i) gives, or -1.  Marks past the last
// place, and words that the line did not reach, are left out.
template <class Word>
int next_marked(const PreparedLine& line, int from, Word word) {
  if (from >= line.last) return -1;
  int index = from / 64;
  std::uint64_t bits = word(index) & (~std::uint64_t{0} << (from % 64));
  const int lastIndex = (line.last - 1) / 64;
  while (!bits) {
    if (++index > lastIndex) return -1;
    bits = word(index);
  }
  const int at = index * 64 + std::countr_zero(bits);
  return at < line.last ? at : -1;
}

int next_delimiter(const PreparedLine& line, int from) {
  return next_marked(line, from, [&line](int i) { return line.delimiters[i]; });
}
int next_quote(const PreparedLine& line, int from) {
  return next_marked(line, from, [&line](int i) { return line.quotes[i]; });
}
int next_delimiter_or_quote(const PreparedLine& line, int from) {
  return next_marked(line, from, [&line](int i) { return line.delimiters[i] | line.quotes[i]; });
}
bool is_delimiter(const PreparedLine& line, int at) { return (line.delimiters[at / 64] >> (at % 64)) & 1; }

FieldText between(const PreparedLine& line, int start, int end) {
  const int length = end - start;
  return {line.text + start, length < kColumnMax ? length : kColumnMax};
}

// Calls field(k, text) for each field of a prepared line, k from 0.  A field
// is quoted when a double quote comes before its delimiter: its text lies
// between its quotes, and what stands before the opening quote or between the
// closing quote and the next delimiter belongs to no field.  A quote that is
// never closed takes the rest of the line.
template <class Field>
void scan_fields(const PreparedLine& line, Field field) {
  const int last = line.last;
  int position = 0;
  for (int k = 0; position <= last; ++k) {
    int next = next_delimiter_or_quote(line, position);
    if (next < 0 || is_delimiter(line, next)) {
      if (next < 0) next = last;
      field(k, between(line, position, next));
      position = next + 1;
      continue;
    }
    const int closing = next_quote(line, next + 1);
    if (closing < 0) {
      field(k, between(line, next + 1, last));
      return;
    }
    field(k, between(line, next + 1, closing));
    const int after = next_delimiter(line, closing + 1);
    position = (after < 0 ? last : after) + 1;
  }
}

// The next line, of at most 1023 bytes, or up to and with its LF: where it
// lies whole in the input's buffer it is taken there, else gathered in
// inrec.  False at the end of the input, whose last read is not converted.
bool next_line(PreparedLine& line) {
  const std::string_view ahead = tex.buffered();
  if (ahead.empty()) return false;
  const std::size_t limit = kLineLimit - 1;
  const std::size_t room = ahead.size() < limit ? ahead.size() : limit;
  const void* lf = std::memchr(ahead.data(), '\n', room);
  if (lf || ahead.size() >= limit) {
    const std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - ahead.data()) + 1 : limit;
    tex.skip(length);
    prepare_line(ahead.data(), static_cast<int>(length), line);
    return true;
  }
  const std::size_t stored = tex.gets(inrec, kLineLimit);
  if (tex.eof()) return false;
  prepare_line(inrec, static_cast<int>(stored), line);
  return true;
}

// Pass 1: the widest text of each field number.  0 after Esc.
int scan_widths() {
  std::memset(field_width, 0, sizeof field_width);
  PreparedLine line;
  while (next_line(line)) {
    if (!update_temp_chart()) return 0;
    scan_fields(line, [](int k, FieldText text) {
      if (text.length > field_width[k]) field_width[k] = static_cast<std::int16_t>(text.length);
    });
  }
  return 1;
}

// The columns of a record, and the line ends between and after them, go out
// in one write.  A column is at most kColumnMax + 1 wide, so a record has
// room here whatever it holds.
void write_columns(const PreparedLine& line) {
  static char lines[kFieldsMax * (kColumnMax + 1 + 2) + 2];
  char* to = lines;
  int running = 0;
  scan_fields(line, [&to, &running](int k, FieldText field) {
    const int column = field_width[k] + 1;
    running += column;
    if (running >= kLineWidth) {
      *to++ = '\r';
      *to++ = '\n';
      running = column;
    }
    const int shown = field.length < field_width[k] ? field.length : field_width[k];
    std::memcpy(to, field.start, static_cast<std::size_t>(shown));
    std::memset(to + shown, ' ', static_cast<std::size_t>(column - shown));
    to += column;
  });
  *to++ = '\r';
  *to++ = '\n';
  out.write(lines, static_cast<std::size_t>(to - lines));
}

}  // namespace

int go_delim() {
  // The two passes read the input twice: a pipe would give the second
  // nothing, and an output of nothing but its end byte would pass for a
  // conversion.
  if (!tex.can_rewind()) return refuse_before_output(infile + " cannot be read twice, as ASCII delimited input must be");
  tex.rewind();
  open_temp_chart(kActionScanning);
  const int scanned = scan_widths();
  if (!scanned) return stopped_by_esc_before_output();
  close_temp_chart();
  if (!open_output()) return 0;

  open_temp_chart(kActionBuilding);
  tex.rewind();
  PreparedLine line;
  // A failed write (a full disk) ends the loop: nothing more can be kept.
  while (!out.failed() && next_line(line)) {
    if (!update_temp_chart()) return stopped_by_esc(true);
    write_columns(line);
  }
  return finish_output(true, 1);
}
