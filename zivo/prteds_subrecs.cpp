// The sub-record editor, and the key handler it shares with the cut-point
// editor.
#include <algorithm>
#include <cstring>

#include "borrow.h"
#include "massage_errors.h"
#include "massage_settings.h"
#include "prteds_editors.h"
#include "prteds_reader.h"
#include "prteds_window.h"
#include "screenkit/kit.h"

using namespace prteds;

const field_funcs_struct ask_subrecs_funcs = {ted_fenter, std_fexit, ask_subrecs_fkey, nullptr, nullptr, 0};

namespace {

constexpr const char* kSubrecordInstructions =
    "  Break long RECORD LENGTH into shorter lines each <=256 characters.\n"
    "  Enter=Line feed   Del=Delete Line Feed   F2=Reset   F3=Accept   F6=Next Line";

// A report line holds at most 255 characters.
constexpr int kLineMax = 255;
constexpr std::int64_t kCornerMax = 100000;

bool cut_mode() { return type == kTypeCutHeader; }

// A cut is the one line feed of a text of two lines.
bool cut_set(sed_type sed) { return ted_GetLineCount(sed) == 2; }

// Where the cut stands in the record: the length of the text's first line.
// Taken from the text itself, so that it is always the cut shown.
int cut_column(sed_type sed) { return ted_GetLineLength(sed, 0); }

// The corner: the cursor's column plus one, or in the cut-point editor the
// offset in the input of the byte under the cursor, plus one.
void show_position(sed_type sed) {
  const Position at = cursor_of(sed);
  if (!cut_mode()) {
    corner_number(at.col + 1);
    return;
  }
  const std::int64_t before = at.row == 0 ? 0 : cut_column(sed);
  // The corner shows "*****" from 100000 on; a long of 32 bits must not
  // wrap an offset beyond 2 GiB into a small number first.
  corner_number(static_cast<long>(std::min<std::int64_t>(tex_offset + before + at.col + 1, kCornerMax)));
}

// Sets the input's position by reading on to it, from the start when it
// lies before where reading stopped: the input is read as a stream.
void position_input(std::int64_t offset) {
  if (tex.tell() == offset) return;
  if (tex.tell() > offset) tex.rewind();
  char skipped[kRecordMax];
  while (tex.tell() < offset && !tex.eof()) {
    const std::int64_t left = offset - tex.tell();
    tex.read(skipped, static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof skipped)));
  }
}

// The record after the one shown, as the conversion will read it.  No
// returns records (over 256 when this editor shows them) are each
// no_return_width bytes and follow one another; the record-length editor's
// read went on past the first one.
void read_next_record() {
  if (type == kTypeNoReturns && no_return_width > 0) {
    position_input(tex_offset + static_cast<std::int64_t>(std::strlen(nowptr)));
    my_fgets(no_return_width);
  } else {
    my_fgets(kRecordMax);
  }
}

void break_line(sed_type sed) {
  if (cut_mode() && cut_set(sed)) return;  // at most one cut
  if (cursor_of(sed).col > kLineMax) {
    show_error(kErrorShorterLines);
    return;
  }
  ted_AddChar(sed, '\n');
}

void delete_line_feed(sed_type sed) {
  char under[2];
  if (ted_GetString(sed, under, 1) != 1 || under[0] != '\n') return;
  const Position at = cursor_of(sed);
  ted_DeleteString(sed, at.row, at.col, 1);
}

// The text's lines into the sub-record widths, from the first line on.
// False when a line is too long: error 6 has been shown, the cursor stands
// at that line's end, and the widths of the lines before it stay stored.
bool measure_subrecs(sed_type sed) {
  sed_RewindTB(sed);
  max_lines = 0;
  for (;;) {
    ted_GoEnd(sed);
    const int width = cursor_of(sed).col;
    if (width > kLineMax) {
      show_error(kErrorShorterLines);
      return false;
    }
    // Empty lines, and lines beyond the 50th that is not, are dropped.
    if (width != 0 && max_lines < kSubrecWidthsMax) subrec_width[max_lines++] = static_cast<std::int16_t>(width);
    if (!ted_GotoPosition(sed, cursor_of(sed).row + 1, 0)) return true;
  }
}

}  // namespace

int ask_long_recs() {
  read_first_record();
  return get_subrecs();
}

int get_subrecs() {
  sed_type sed = open_editor(&ask_subrecs_funcs, kHelpSubRecords);
  show_record(sed, kSubrecordInstructions);
  long_rec_make_subrecs(sed, max_lines);
  show_editor(sed);
  int result;
  do {
    result = win_Go(sed);
  } while (result == kAccepted && !measure_subrecs(sed));
  close_editor(sed);
  return result;
}

void long_rec_make_subrecs(sed_type sed, std::int16_t count) {
  const int widths = std::min<int>(count, kSubrecWidthsMax);
  for (int i = 0; i < widths; ++i) {
    // On a line shorter than its width the break lands where the cursor
    // stands, leaving an empty line.
    ted_GotoPosition(sed, i, subrec_width[i]);
    ted_AddChar(sed, '\n');
  }
}

void ask_subrecs_fkey(sed_type sed) {
  unsigned key;
  if (read_key(sed, &key)) return;
  switch (key) {
    case key::Esc:
      end_editor(sed, kCancelled);
      return;
    case key::F3:
      // Accepting without a cut leaves cutplace as it was.
      if (cut_mode() && cut_set(sed)) cutplace = tex_offset + cut_column(sed);
      end_editor(sed, kAccepted);
      return;
    case key::Enter:
      break_line(sed);
      break;
    case key::Del:
      delete_line_feed(sed);
      break;
    case key::F2:
      menu_ClearTB(sed_GetMenu(sed));
      load_record(sed);
      sed_Draw(sed);
      max_lines = 0;
      break;
    case key::F6:
      menu_ClearTB(sed_GetMenu(sed));
      read_next_record();
      load_record(sed);
      // A cut is set on the record shown; the sub-record layout is no cut.
      if (!cut_mode()) long_rec_make_subrecs(sed, max_lines);
      sed_Draw(sed);
      break;
    default:
      move_cursor(sed, key);
      break;
  }
  show_position(sed);
}
