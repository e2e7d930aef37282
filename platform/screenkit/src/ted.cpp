/*
 * Keeps an editing cursor over a window's text buffer. The cursor is a row and column in the
 * laid-out lines, which are worked out afresh from the text and wrap width, so an edit must bring
 * it back into range before it is used to index them. Edits change the text and its attributes
 * together, then scroll the window to the cursor and ask for a redraw.
 */
#include <algorithm>
#include <cstring>

#include "core.h"
#include "screenkit/ted.h"
#include "sed_internal.h"
#include "textlayout.h"

using namespace screenkit::detail;

namespace {

// What the text buffer can hold.
constexpr size_t kTbCapacity = 32000;

std::vector<LineSpan> Lines(sed_type sed) { return LayOut(sed->menu->text, sed->menu->wrap_width); }

// A column equal to the line length is valid: the cursor may stand just after the last character,
// where typing appends.
bool Valid(const std::vector<LineSpan>& lines, int row, int col) {
  return row >= 0 && row < static_cast<int>(lines.size()) && col >= 0 && col <= lines[row].length;
}

// Turns the cursor into an index in the text; a cursor outside the layout counts as the end of the
// text.
int Offset(sed_type sed) {
  auto lines = Lines(sed);
  if (!Valid(lines, sed->ted_row, sed->ted_col)) return static_cast<int>(sed->menu->text.size());
  return lines[sed->ted_row].start + sed->ted_col;
}

// The first line that fits wins, so an offset on a wrap boundary lands at the end of the upper
// line. At width 5, "hello world" splits into spans 0-5 and 6-10, and offset 6 gives row 0, column
// 6.
void PlaceAtOffset(sed_type sed, int offset) {
  auto lines = Lines(sed);
  for (size_t r = 0; r < lines.size(); ++r) {
    const LineSpan& line = lines[r];
    if (offset >= line.start && offset <= line.start + line.length) {
      sed->ted_row = static_cast<int>(r);
      sed->ted_col = offset - line.start;
      return;
    }
  }
  sed->ted_row = static_cast<int>(lines.size()) - 1;
  sed->ted_col = lines.back().length;
}

// LayOut returns at least one line even for empty text, so the upper bounds here never fall below
// zero.
void KeepCursorInText(sed_type sed) {
  auto lines = Lines(sed);
  sed->ted_row = std::clamp(sed->ted_row, 0, static_cast<int>(lines.size()) - 1);
  sed->ted_col = std::clamp(sed->ted_col, 0, lines[sed->ted_row].length);
}

}  // namespace

void sed_SetTB(sed_type sed, const char* text) {
  if (!sed || !sed->menu) return;
  sed->menu->text.assign(text ? text : "", std::min(text ? std::strlen(text) : 0, kTbCapacity));
  sed->menu->attrs.assign(sed->menu->text.size(), 0);
  KeepCursorInText(sed);
  ted_Follow(sed);
  Invalidate();
}

void sed_RewindTB(sed_type sed) {
  if (!sed) return;
  sed->ted_row = sed->ted_col = sed->ted_want_col = 0;
  ted_Follow(sed);
}

long ted_GetLength(sed_type sed) { return sed && sed->menu ? static_cast<long>(sed->menu->text.size()) : 0; }
int ted_GetLineCount(sed_type sed) { return sed && sed->menu ? static_cast<int>(Lines(sed).size()) : 0; }

// Returns -1 for a row that does not exist, since 0 is the length of an empty line.
int ted_GetLineLength(sed_type sed, int row) {
  if (!sed || !sed->menu) return -1;
  auto lines = Lines(sed);
  return row >= 0 && row < static_cast<int>(lines.size()) ? lines[row].length : -1;
}

void ted_fenter(sed_type sed) {
  std_fenter(sed);
  sed->ted = true;
  KeepCursorInText(sed);
  ted_Follow(sed);
}

void ted_GetPosition(sed_type sed, int* row, int* col) {
  if (row) *row = sed ? sed->ted_row : 0;
  if (col) *col = sed ? sed->ted_col : 0;
}

bool ted_GotoPosition(sed_type sed, int row, int col) {
  if (!sed || !sed->menu || !Valid(Lines(sed), row, col)) return false;
  // Remembered even when the cursor stays put, because ted_MoveLine aims for this column.
  sed->ted_want_col = col;
  // Callers that step through the text stop when the cursor did not move;
  // reporting a move to where it stands would never let them stop.
  if (row == sed->ted_row && col == sed->ted_col) return false;
  sed->ted_row = row;
  sed->ted_col = col;
  ted_Follow(sed);
  return true;
}

// Does not step over line ends: moving left from column 0 asks for column -1, which is refused.
bool ted_MoveChar(sed_type sed, int drow, int dcol) {
  if (!sed) return false;
  return ted_GotoPosition(sed, sed->ted_row + drow, sed->ted_col + dcol);
}

void ted_GoEnd(sed_type sed) {
  if (!sed || !sed->menu) return;
  auto lines = Lines(sed);
  KeepCursorInText(sed);
  ted_GotoPosition(sed, sed->ted_row, lines[sed->ted_row].length);
}

bool ted_MoveLine(sed_type sed, int drow) {
  if (!sed || !sed->menu) return false;
  auto lines = Lines(sed);
  const int row = sed->ted_row + drow;
  if (row < 0 || row >= static_cast<int>(lines.size())) return false;
  sed->ted_row = row;
  // The wanted column is left unchanged, so a short line does not lose it: wanting 20, the cursor
  // stops at 5 on a line of 5 and returns to 20 on a line of 30.
  sed->ted_col = std::min(sed->ted_want_col, lines[row].length);
  ted_Follow(sed);
  return true;
}

bool ted_AddChar(sed_type sed, char c) {
  if (!sed || !sed->menu || sed->menu->text.size() >= kTbCapacity) return false;
  int at = Offset(sed);
  sed->menu->text.insert(sed->menu->text.begin() + at, c);
  // Attributes run parallel to the text; without this insert, those after the cursor would belong
  // to the wrong characters.
  sed->menu->attrs.insert(sed->menu->attrs.begin() + at, 0);
  if (c == '\n') {
    ++sed->ted_row;
    sed->ted_col = 0;
  } else {
    // The new character may rewrap the text, so the row and column are looked up again from the
    // offset.
    PlaceAtOffset(sed, at + 1);
  }
  sed->ted_want_col = sed->ted_col;
  ted_Follow(sed);
  Invalidate();
  return true;
}

// Copies from the cursor on, line feeds included, and returns the count. The buffer needs len + 1
// bytes.
int ted_GetString(sed_type sed, char* buf, int len) {
  if (!buf || len < 0) return 0;
  buf[0] = '\0';
  if (!sed || !sed->menu) return 0;
  int at = Offset(sed);
  int n = std::min(len, static_cast<int>(sed->menu->text.size()) - at);
  if (n < 0) n = 0;
  std::memcpy(buf, sed->menu->text.data() + at, static_cast<size_t>(n));
  buf[n] = '\0';
  return n;
}

bool ted_DeleteString(sed_type sed, int row, int col, int len) {
  if (!sed || !sed->menu || len <= 0) return false;
  auto lines = Lines(sed);
  if (!Valid(lines, row, col)) return false;
  int at = lines[row].start + col;
  // Clipped at the end of the text, not of the line, so a long count also removes line feeds and
  // joins lines.
  int n = std::min(len, static_cast<int>(sed->menu->text.size()) - at);
  if (n <= 0) return false;
  sed->menu->text.erase(static_cast<size_t>(at), static_cast<size_t>(n));
  sed->menu->attrs.erase(sed->menu->attrs.begin() + at, sed->menu->attrs.begin() + at + n);
  KeepCursorInText(sed);
  ted_Follow(sed);
  Invalidate();
  return true;
}

void ted_Follow(sed_type sed) {
  if (!sed) return;
  int row0 = sed->scroll_row, col0 = sed->scroll_col;
  if (sed->ted_row < sed->scroll_row) sed->scroll_row = sed->ted_row;
  // Scrolls just far enough: with height 10 and scroll row 0, cursor row 12 gives 12 - 10 + 1 = 3,
  // showing rows 3 to 12.
  if (sed->ted_row >= sed->scroll_row + sed->height) sed->scroll_row = sed->ted_row - sed->height + 1;
  if (sed->ted_col < sed->scroll_col) sed->scroll_col = sed->ted_col;
  if (sed->ted_col >= sed->scroll_col + sed->width) sed->scroll_col = sed->ted_col - sed->width + 1;
  if (sed->border) bord_SendMsg(sed, BDM_SCROLL, nullptr, nullptr);
  if (row0 != sed->scroll_row || col0 != sed->scroll_col) Invalidate();
}

void ted_SetMark(sed_type sed, int mode) {
  if (!sed || !sed->menu) return;
  // The mark is a text offset, and -1 means none; a mode other than TED_MARK clears it.
  sed->mark_from = mode == TED_MARK ? Offset(sed) : -1;
}

void ted_copy(sed_type sed, int option, std::uint8_t attr) {
  if (!sed || !sed->menu || option != TED_ATTR || sed->mark_from < 0) return;
  int here = Offset(sed);
  int from = std::min(sed->mark_from, here), to = std::max(sed->mark_from, here);
  // The range includes both ends, in whichever order mark and cursor stand: 3 and 7 colour five
  // characters. At the end of the text the cursor has no attribute cell, hence the size check.
  for (int i = from; i <= to && i < static_cast<int>(sed->menu->attrs.size()); ++i) sed->menu->attrs[i] = attr;
  Invalidate();
}

void sed_SetTBFlags(sed_type sed, int flags) {
  if (sed && sed->menu) sed->menu->tb_flags = flags;
}
int sed_GetTBFlags(sed_type sed) { return sed && sed->menu ? sed->menu->tb_flags : 0; }
void sed_SetTBWrap(sed_type sed, int width) {
  if (sed && sed->menu) menu_SetWrapWidth(sed->menu, width);
}
