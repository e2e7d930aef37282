/*
 * Supplies the window, text and cursor work that the layout editors share. An editor reads a
 * record, opens its window, loads the text from nowptr and draws it, then waits in win_Go while
 * its key handler runs, until end_editor sets the result. The window's text is a copy, so line
 * breaks put into it never reach the record.
 */
#include "prteds_window.h"

#include <cstring>
#include <string>

#include "bdtitle.h"
#include "borrow.h"
#include "massage_settings.h"
#include "prteds_reader.h"
#include "screenkit/kit.h"

namespace prteds {

namespace {

constexpr int kTop = 5;
constexpr int kRows = 12;
// The text flag that the kit's ordinary text fields get.
constexpr int kTextFlags = 4;
// A record holds at most 1024 characters; the copy stops at 1026 whatever
// the buffer holds.
constexpr std::size_t kTextMax = kRecordMax + 2;
constexpr int kTabColumns = 10;

// From the start of a line the cursor goes to the end of the line above; at the very start of the
// text it stays and the result is false.
bool left(sed_type sed) {
  const Position at = cursor_of(sed);
  if (at.col > 0) return ted_GotoPosition(sed, at.row, at.col - 1);
  if (at.row == 0) return false;
  ted_GotoPosition(sed, at.row - 1, 0);
  ted_GoEnd(sed);
  return true;
}

// Relies on ted_GotoPosition failing for a column past the line's end, which then sends the cursor
// to the start of the next line.
bool right(sed_type sed) {
  const Position at = cursor_of(sed);
  return ted_GotoPosition(sed, at.row, at.col + 1) || ted_GotoPosition(sed, at.row + 1, 0);
}

// Moves by ten columns, not to fixed stops: 37 goes to 47. Where the line is too short, the next
// line's start is taken instead.
bool tab(sed_type sed) {
  const Position at = cursor_of(sed);
  return ted_GotoPosition(sed, at.row, at.col + kTabColumns) || ted_GotoPosition(sed, at.row + 1, 0);
}

bool shift_tab(sed_type sed) {
  const Position at = cursor_of(sed);
  return ted_GotoPosition(sed, at.row, at.col >= kTabColumns ? at.col - kTabColumns : 0);
}

}  // namespace

sed_type open_editor(const field_funcs_struct* funcs, int label) {
  menu_type menu = menu_Open();
  menu_Printf(menu, "@f[]", nullptr, funcs);
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetLabel(sed, label);
  // Placed before the border is attached, so that the text starts on row 5
  // and the frame and instructions grow upwards from there.
  bord_SetPosition(sed, kTop, 0);
  sed_SetHeight(sed, kRows);
  sed_SetWidth(sed, disp_GetWidth());
  win_SetBorder(sed, bd_title);
  sed_SetTBFlags(sed, kTextFlags);
  return sed;
}

void show_editor(sed_type sed) {
  sed_Draw(sed);
  wait_box(2);
  corner_number(1);
}

void close_editor(sed_type sed) {
  obj_Close(sed);
  wait_box(0);
}

void set_instructions(sed_type sed, const char* text) {
  bord_SendMsg(sed, BDM_SETTITLE, const_cast<char*>(text), nullptr);
}

void read_first_record() {
  tex.rewind();
  my_fgets(kRecordMax);
}

// Starts at nowptr and stops at the terminating zero; my_fgets stores control bytes as 0xFA, so no
// zero inside a record can cut it short.
void load_record(sed_type sed) {
  const std::string record(nowptr, strnlen(nowptr, kTextMax));
  sed_SetTB(sed, record.c_str());
  sed_RewindTB(sed);
}

void show_record(sed_type sed, const char* instructions) {
  load_record(sed);
  set_instructions(sed, instructions);
}

// True means the key has already been dealt with by the kit or special_key, and the handler must
// return without acting on it.
bool read_key(sed_type sed, unsigned* key) {
  *key = kb_Read();
  const int k = static_cast<int>(*key);
  return sed_DoSpecial(sed, k) || special_key(sed, k);
}

// The result given here is what the editor's win_Go returns, so it is set before the exit is
// requested.
void end_editor(sed_type sed, int result) {
  sed_SetBaton(sed, result);
  sed_ToggleExit(sed);
}

bool move_cursor(sed_type sed, unsigned key) {
  switch (key) {
    case key::Left: left(sed); return true;
    case key::Right: right(sed); return true;
    case key::Up: ted_MoveLine(sed, -1); return true;
    case key::Down: ted_MoveLine(sed, 1); return true;
    case key::Home: ted_GotoPosition(sed, cursor_of(sed).row, 0); return true;
    case key::End: ted_GoEnd(sed); return true;
    case key::Tab: tab(sed); return true;
    case key::ShiftTab: shift_tab(sed); return true;
    default: return false;
  }
}

void refuse_key() { hard_Sound(1500, 1); }

Position cursor_of(sed_type sed) {
  Position at;
  ted_GetPosition(sed, &at.row, &at.col);
  return at;
}

}  // namespace prteds
