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

// A line as the conversion sees it: at most 1023 bytes, or up to and with
// its LF.  Its text ends at its first zero byte, and the first CR in it, or
// else its last character (normally the LF), is taken for a delimiter, so
// that its last field ends like every other.  The line itself is left as it
// was read.
//
// One pass over the line's bytes, 16 at a time, finds its end and marks its
// delimiters and double quotes, one bit a byte; the fields are then found
// from the marks, without a search through the bytes of each field, whose
// end no processor could guess.
constexpr int kMarkWords = (kLineLimit + 63) / 64;

struct PreparedLine {
  const char* text;
  std::size_t readable;  // bytes from text on that can be read, the line's and beyond
  int last;  // the place of the delimiter that ends the text; -1 when empty
  std::uint64_t delimiters[kMarkWords];
  std::uint64_t quotes[kMarkWords];  // none where quotes are kept
};

// The marks of 16 bytes (or fewer): bit i stands for byte i.  `stop` marks a
// CR or a zero byte, where a line's text can end.
struct ByteMarks {
  std::uint32_t delimiter = 0, quote = 0, stop = 0, lf = 0;

  ByteMarks shifted_down(int gone) const {
    return {delimiter >> gone, quote >> gone, stop >> gone, lf >> gone};
  }
};

// Finds the bytes that a line's marks are made of, 16 at a time.
class BlockMarker {
 public:
  BlockMarker(char delimiter, char quote) : delimiter_(delimiter), quote_(quote) {
#if defined(__SSE2__)
    delimiters_ = _mm_set1_epi8(delimiter);
    quotes_ = _mm_set1_epi8(quote);
    crs_ = _mm_set1_epi8('\r');
    zeros_ = _mm_setzero_si128();
    lfs_ = _mm_set1_epi8('\n');
#endif
  }

  // The marks of the `count` bytes at `at`, the last of the `available` from
  // the line's start `text`: a short last block is read through the block of
  // 16 that ends with it where there are that many, so that each block is
  // read whole.
  ByteMarks marks(const char* text, int at, int count, int available) const {
#if defined(__SSE2__)
    if (count == 16) return whole(text + at);
    if (available >= 16) return whole(text + available - 16).shifted_down(16 - count);
#endif
    ByteMarks marks;
    for (int i = 0; i < count; ++i) {
      const char c = text[at + i];
      marks.delimiter |= static_cast<std::uint32_t>(c == delimiter_) << i;
      marks.quote |= static_cast<std::uint32_t>(c == quote_) << i;
      marks.stop |= static_cast<std::uint32_t>(c == '\r' || c == '\0') << i;
      marks.lf |= static_cast<std::uint32_t>(c == '\n') << i;
    }
    return marks;
  }

 private:
#if defined(__SSE2__)
  ByteMarks whole(const char* at) const {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto equal = [&bytes](__m128i wanted) {
      return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
    };
    return {equal(delimiters_), equal(quotes_), equal(crs_) | equal(zeros_), equal(lfs_)};
  }
  __m128i delimiters_, quotes_, crs_, zeros_, lfs_;
#endif
  char delimiter_, quote_;
};

// Marks the line that starts at `text`, of whose bytes `available` (at most
// 1023) can be read.  Its length, or -1 when its end lies beyond them.
int mark_line(const char* text, int available, PreparedLine& line) {
  line.text = text;
  // With quotes kept, or the double quote as delimiter, no field is quoted.
  const bool quoting = keep_quotes != 1 && delimiter != '"';
  const BlockMarker marker(delimiter, quoting ? '"' : delimiter);
  int stop = -1;
  int lf = -1;
  // The marks gather in words of 64, one word a round, four blocks to it.
  for (int word = 0; word * 64 < available && lf < 0; ++word) {
    std::uint64_t delimiters = 0, quotes = 0, stops = 0, lfs = 0;
    const int first = word * 64;
    const int end = available - first < 64 ? available : first + 64;
    for (int at = first; at < end; at += 16) {
      const int count = available - at < 16 ? available - at : 16;
      const ByteMarks marks = marker.marks(text, at, count, available);
      const int shift = at - first;
      delimiters |= static_cast<std::uint64_t>(marks.delimiter) << shift;
      quotes |= static_cast<std::uint64_t>(marks.quote) << shift;
      stops |= static_cast<std::uint64_t>(marks.stop) << shift;
      lfs |= static_cast<std::uint64_t>(marks.lf) << shift;
      if (marks.lf) break;
    }
    line.delimiters[word] = delimiters;
    line.quotes[word] = quoting ? quotes : 0;
    if (stop < 0 && stops) stop = first + std::countr_zero(stops);
    if (lfs) lf = first + std::countr_zero(lfs);
  }
  if (lf < 0 && available < static_cast<int>(kLineLimit) - 1) return -1;
  const int length = lf >= 0 ? lf + 1 : available;
  if (stop >= 0 && stop < length) line.last = text[stop] == '\r' ? stop : stop - 1;
  else line.last = length - 1;
  return length;
}

FieldText between(const PreparedLine& line, int start, int end) {
  const int length = end - start;
  return {line.text + start, length < kColumnMax ? length : kColumnMax};
}

// Calls field(k, text) for each field of a prepared line, k from 0.  A field
// is quoted when a double quote comes before its delimiter: its text lies
// between its quotes, and what stands before the opening quote or between the
// closing quote and the next delimiter belongs to no field.  A quote that is
// never closed takes the rest of the line.  The marked places are taken in
// order, each once; the line's last place is a delimiter whatever it holds.
template <class Field>
void scan_fields(const PreparedLine& line, Field field) {
  const int last = line.last;
  if (last < 0) return;
  enum class Within { Text, Quotes, AfterQuotes } within = Within::Text;
  int k = 0;
  int start = 0;  // of the field, or the place of its opening quote
  const int lastWord = last > 0 ? (last - 1) / 64 : -1;
  for (int word = 0; word <= lastWord; ++word) {
    std::uint64_t places = line.delimiters[word] | line.quotes[word];
    const int before = last - word * 64;  // places from the word's first on that count
    if (before < 64) places &= (std::uint64_t{1} << before) - 1;
    for (; places; places &= places - 1) {
      const int bit = std::countr_zero(places);
      const int at = word * 64 + bit;
      const bool isDelimiter = (line.delimiters[word] >> bit) & 1;
      switch (within) {
        case Within::Text:
          if (isDelimiter) {
            field(k++, between(line, start, at));
            start = at + 1;
          } else {
            within = Within::Quotes;
            start = at;
          }
          break;
        case Within::Quotes:
          if (!isDelimiter) {
            field(k++, between(line, start + 1, at));
            within = Within::AfterQuotes;
          }
          break;
        case Within::AfterQuotes:
          if (isDelimiter) {
            within = Within::Text;
            start = at + 1;
          }
          break;
      }
    }
  }
  if (within == Within::Text) field(k, between(line, start, last));
  else if (within == Within::Quotes) field(k, between(line, start + 1, last));
}

// The next line: where it lies whole in the input's buffer it is taken
// there, else gathered in inrec.  False at the end of the input, whose last
// read is not converted.
bool next_line(PreparedLine& line) {
  const std::string_view ahead = tex.buffered();
  if (ahead.empty()) return false;
  const int limit = static_cast<int>(kLineLimit) - 1;
  const int available = ahead.size() < static_cast<std::size_t>(limit) ? static_cast<int>(ahead.size()) : limit;
  const int length = mark_line(ahead.data(), available, line);
  line.readable = ahead.size();
  if (length >= 0) {
    tex.skip(static_cast<std::size_t>(length));
    return true;
  }
  const std::size_t stored = tex.gets(inrec, kLineLimit);
  if (tex.eof()) return false;
  mark_line(inrec, static_cast<int>(stored), line);
  line.readable = stored;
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
constexpr int kBlock = 16;
constexpr char kBlanks[kBlock + 1] = "                ";

void write_columns(const PreparedLine& line) {
  static char lines[kFieldsMax * (kColumnMax + 1 + 2) + 2 + kBlock];
  char* to = lines;
  int running = 0;
  scan_fields(line, [&to, &running, &line](int k, FieldText field) {
    const int column = field_width[k] + 1;
    running += column;
    if (running >= kLineWidth) {
      *to++ = '\r';
      *to++ = '\n';
      running = column;
    }
    const int shown = field.length < field_width[k] ? field.length : field_width[k];
    // The text and then the blanks in blocks of 16, where there are bytes
    // enough to read: the last block of each may reach into the room of
    // what comes next, which overwrites it.  A field has a few bytes, and
    // whole blocks need no choice by their length.
    const std::size_t from = static_cast<std::size_t>(field.start - line.text);
    int copied = 0;
    for (; copied < shown && from + static_cast<std::size_t>(copied + kBlock) <= line.readable; copied += kBlock)
      std::memcpy(to + copied, field.start + copied, kBlock);
    if (copied < shown) std::memcpy(to + copied, field.start + copied, static_cast<std::size_t>(shown - copied));
    for (char* blank = to + shown; blank < to + column; blank += kBlock) std::memcpy(blank, kBlanks, kBlock);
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
