/*
 * Runs a sed: a window that shows a menu's text and fields and lets the user move among the fields
 * and edit them. win_Go is the centre; it enters the current field, hands each turn to that
 * field's fkey or to DefaultFieldKey, and stops once exiting is set, returning the baton. Field
 * changes go through sed_GotoField, which asks LeaveField before EnterField, so a field's fexit
 * can hold the user there. A field's text lives in its record: ReloadField fills it, usually from
 * the variable, and sexit runs when win_Go ends. Painting reads records, never variables.
 */
#include <algorithm>
#include <cctype>
#include <cstring>

#include "core.h"
#include "screenkit/keyboard.h"
#include "screenkit/keys.h"
#include "screenkit/sed.h"
#include "screenkit/ted.h"
#include "sed_internal.h"
#include "textlayout.h"

using namespace screenkit::detail;

namespace screenkit::detail {

// A window counts as a ted when one of its fields is entered through ted_fenter; no flag is kept
// for it.
bool IsTedWindow(sed_type sed) {
  for (const field_struct& field : sed->menu->fields)
    if (field.funcs && field.funcs->fenter == ted_fenter) return true;
  return false;
}

// Gives null when there is nothing to stand on, so callers test for that. A fieldno out of range
// is clamped to the nearest field here, though sed->fieldno itself is left as it is.
field_struct* CurrentField(sed_type sed) {
  if (!sed || !sed->menu || sed->menu->fields.empty()) return nullptr;
  return &sed->menu->fields[std::clamp(sed->fieldno, 0, static_cast<int>(sed->menu->fields.size()) - 1)];
}

size_t VarCapacity(const field_struct& field) {
  return field.var_size ? field.var_size : static_cast<size_t>(field.positions()) + 1;
}

int TextLimit(const field_struct& field) {
  if (!field.var) return field.positions();
  return static_cast<int>(std::max<size_t>(VarCapacity(field), 1) - 1);
}

void LoadFromVar(field_struct& field) {
  if (!field.var) return;
  // The scan is bounded by the capacity, so a variable without a terminator is not read past its
  // end. With var_size 10 and no terminator, strnlen gives 10 and TextLimit cuts it to 9.
  field.record.assign(field.var, std::min(strnlen(field.var, VarCapacity(field)), static_cast<size_t>(TextLimit(field))));
  field.shift = 0;
}

void KeepCursorShown(sed_type sed) {
  field_struct* field = CurrentField(sed);
  if (!field) return;
  const int positions = field->positions();
  const int size = static_cast<int>(field->record.size());
  // Never more blanks after the text than the cursor needs, never the
  // cursor outside the positions.
  int shift = std::min(field->shift, std::max(0, size + 1 - positions));
  // With 5 positions, 8 characters and the cursor at 8, a shift of 0 becomes 8 - 5 + 1 = 4, which
  // puts the cursor in the last position. Moving the cursor back to 2 then lowers the shift to 2
  // through the clamp below.
  shift = std::max(shift, sed->rec_pos - positions + 1);
  field->shift = std::clamp(shift, 0, std::max(0, sed->rec_pos));
}

// A field with its own senter is filled by that alone. Without one the variable is used, and a
// field with no variable either keeps the record it has.
void ReloadField(sed_type sed, int fieldno) {
  field_struct& field = sed->menu->fields[fieldno];
  if (field.funcs && field.funcs->senter) field.funcs->senter(sed, fieldno);
  else LoadFromVar(field);
}

void ScrollToField(sed_type sed) {
  field_struct* field = CurrentField(sed);
  if (!field) return;
  int before = sed->scroll_row;
  if (field->row < sed->scroll_row) sed->scroll_row = field->row;
  // Scrolls just far enough to make the field's row the last one shown: row 7 in a height of 5
  // gives scroll_row 3.
  if (field->row >= sed->scroll_row + sed->height) sed->scroll_row = field->row - sed->height + 1;
  if (sed->scroll_row != before && sed->border) bord_SendMsg(sed, BDM_SCROLL, nullptr, nullptr);
  Invalidate();
}

void EnterField(sed_type sed) {
  field_struct* field = CurrentField(sed);
  sed->entered = true;
  sed->rec_pos = 0;
  if (field) field->shift = 0;
  // Until a key has been handled, the first character typed replaces the whole text instead of
  // being added to it. These resets come before fenter, which may change them, as stdNoCur_fenter
  // does with the cursor.
  sed->first_key = true;
  sed->cursor_hidden = false;
  ScrollToField(sed);
  if (field && field->funcs && field->funcs->fenter) field->funcs->fenter(sed);
  else std_fenter(sed);
}

// On false the field is still entered and the caller must not change fieldno. A field that was
// never entered is left without asking its fexit.
bool LeaveField(sed_type sed) {
  if (!sed->entered) return true;
  field_struct* field = CurrentField(sed);
  if (field && field->funcs && field->funcs->fexit && !field->funcs->fexit(sed)) return false;
  sed->entered = false;
  return true;
}

void DefaultFieldKey(sed_type sed) {
  int k = static_cast<int>(kb_Read());
  // The handlers are tried in order and the first to take the key ends the search, so the sed's
  // special hook can override the help, field and page keys. A key that none takes is dropped.
  if (sed_DoSpecial(sed, k) || special_key(sed, k) || inter_field(sed, k) || inter_page(sed, k)) return;
}

}  // namespace screenkit::detail

// --- The object ----------------------------------------------------------------

// What a field shows: its template's literals, and its text in the
// positions (blanks beyond its end).
static std::string ShownText(const field_struct& field) {
  std::string out;
  // Only positions use up characters of the record; literals do not. With two positions, a dash
  // and two positions, the record "1234" shows as "12-34", and with a shift of 1 as "23-4" and a
  // blank.
  size_t pi = static_cast<size_t>(field.shift);
  for (int k = 0; k < field.width(); ++k) {
    if (field.position[k]) {
      out += pi < field.record.size() ? field.record[pi] : ' ';
      ++pi;
    } else {
      out += field.shown[k];
    }
  }
  return out;
}

// The sed owns its menu, and destroying that closes the child seds in its fields. The running list
// and the parent's field must let go of this sed first, or they would keep a pointer to freed
// memory.
sed_struct::~sed_struct() {
  std::erase(core().running, this);
  if (parent && parent->menu)
    for (field_struct& field : parent->menu->fields)
      if (field.child == this) field.child = nullptr;
  menu_Destroy(menu);
}

void sed_struct::paint_inside() {
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) Put(row + r, col + c, ' ', back);
  if (!menu) return;
  const bool feeds = IsTedWindow(this);
  auto lines = LayOut(menu->text, menu->wrap_width);
  for (int r = 0; r < height; ++r) {
    int li = r + scroll_row;
    if (li >= static_cast<int>(lines.size())) break;
    const LineSpan& line = lines[li];
    for (int c = 0; c < width; ++c) {
      int tc = c + scroll_col;
      if (tc < line.length) {
        int at = line.start + tc;
        // An attribute of 0 means none was set, and the character takes the background colour of
        // the sed.
        std::uint8_t a = menu->attrs[at] ? menu->attrs[at] : back;
        Put(row + r, col + c, static_cast<unsigned char>(menu->text[at]), a);
      } else if (tc == line.length && line.feed && feeds) {
        Put(row + r, col + c, 0x14, back);
      }
    }
  }
  for (size_t i = 0; i < menu->fields.size(); ++i) {
    field_struct& field = menu->fields[i];
    int fr = field.row - scroll_row;
    if (field.child) {
      // A child has no place of its own: it is worked out from the parent's place and scrolling at
      // each paint, so moving or scrolling the parent carries the child along.
      field.child->row = row + fr;
      field.child->col = col + field.col - scroll_col;
      field.child->paint_inside();
      continue;
    }
    if (fr < 0 || fr >= height) continue;
    // The selected colour shows only while the sed is running; otherwise the current field looks
    // like the others.
    bool current = running && static_cast<int>(i) == fieldno;
    std::uint8_t a = field.marked ? (current ? field.mark_sel : field.mark_reg) : (current ? sel : reg);
    const std::string text = ShownText(field);
    for (int k = 0; k < field.width(); ++k) {
      int c = field.col + k - scroll_col;
      if (c >= 0 && c < width) Put(row + fr, col + c, static_cast<unsigned char>(text[k]), a);
    }
  }
}

bool sed_struct::cursor_at(int* r, int* c, int* type) {
  if (cursor_hidden || cursor_type == CURSOR_NONE) return false;
  *type = cursor_type;
  if (ted) {
    *r = row + ted_row - scroll_row;
    *c = col + ted_col - scroll_col;
    return true;
  }
  field_struct* field = CurrentField(this);
  if (!field) return false;
  int pos = 0, cell = field->width();
  const int shown = rec_pos - field->shift;
  for (int k = 0; k < field->width(); ++k)
    if (field->position[k] && pos++ == shown) {
      cell = k;
      break;
    }
  if (field->positions() == 0) cell = 0;
  *r = row + field->row - scroll_row;
  *c = col + field->col + cell - scroll_col;
  return true;
}

void sed_struct::lights(int* up, int* down) {
  int rows = menu ? static_cast<int>(LayOut(menu->text, menu->wrap_width).size()) : 0;
  if (menu) {
    if (menu->text.empty()) rows = 0;
    for (const field_struct& field : menu->fields) rows = std::max(rows, field.row + 1);
  }
  *up = scroll_row > 0 ? 1 : 0;
  *down = scroll_row + height < rows ? 1 : 0;
}

win_type sedwin_Class() { return new sed_struct; }

// --- Opening and look -------------------------------------------------------

sed_type sed_ReallyOpen(menu_type menu, class_fptr cls) {
  if (!menu) return nullptr;
  win_type win = (cls ? cls : sedwin_Class)();
  auto* sed = dynamic_cast<sed_struct*>(win);
  if (!sed) {
    delete win;
    return nullptr;
  }
  // The size must be fresh before it is copied into the sed, since printing does not update rows
  // and cols.
  menu_RecalcSize(menu);
  sed->menu = menu;
  sed->height = menu->rows;
  sed->width = menu->cols;
  sed->attr = sed->back;
  for (field_struct& field : menu->fields)
    if (field.child) field.child->parent = sed;
  for (size_t i = 0; i < menu->fields.size(); ++i) ReloadField(sed, static_cast<int>(i));
  return sed;
}

menu_type sed_GetMenu(sed_type sed) { return sed ? sed->menu : nullptr; }

void sed_SetColors(sed_type sed, std::uint8_t reg, std::uint8_t back, std::uint8_t sel) {
  if (!sed) return;
  sed->reg = reg;
  sed->back = back;
  sed->sel = sel;
  sed->attr = back;
  Invalidate();
}

void sed_SetWidth(sed_type sed, int width) {
  if (!sed || width < 1) return;
  sed->width = width;
  FitToDisplay(sed);
}

void sed_SetHeight(sed_type sed, int height) {
  if (!sed || height < 1) return;
  sed->height = height;
  FitToDisplay(sed);
}

int sed_GetWidth(sed_type sed) { return sed ? sed->width : 0; }
int sed_GetHeight(sed_type sed) { return sed ? sed->height : 0; }

void sed_SetCursorType(sed_type sed, int type) {
  if (!sed) return;
  sed->cursor_type = type;
  Invalidate();
}

void sed_SetSpecial(sed_type sed, spc_fptr hook) {
  if (sed) sed->special = hook;
}
void sed_SetMouse(sed_type sed, mouhandler_fptr handler) {
  if (sed) sed->mouse = handler;
}
void sed_SetLabel(sed_type sed, int label) {
  if (sed) sed->label = label;
}
int sed_GetLabel(sed_type sed) { return sed ? sed->label : 0; }

// A negative row or column asks for centring, and a width of 0 or less keeps the present one. A
// height of 0 or less takes the menu's rows.
void pop_SetParms(sed_type sed, int row, int col, int height, int width) {
  if (!sed) return;
  if (width > 0) sed->width = width;
  sed->height = height > 0 ? height : std::max(1, menu_RecalcSize(sed->menu));
  sed->centre_row = row < 0;
  sed->centre_col = col < 0;
  // The row given is that of the outer edge, while sed->row is that of the inside: row 3 with a
  // side_top of -1 puts the inside at row 4.
  if (row >= 0) sed->row = row - sed->side_top;
  if (col >= 0) sed->col = col - sed->side_left;
  FitToDisplay(sed);
}

void sed_Draw(sed_type sed) {
  if (!sed || !sed->menu) return;
  // Every field is reloaded, so for a field read from its variable, typing that sexit has not yet
  // stored gives way to what the variable holds.
  for (size_t i = 0; i < sed->menu->fields.size(); ++i) ReloadField(sed, static_cast<int>(i));
  // Only a top-level sed joins the stack, and only when not shown yet; a child is painted by its
  // parent's paint_inside.
  if (!sed->parent && !sed->shown) {
    FitToDisplay(sed);
    StackAdd(sed);
    if (sed->explode) sed->explode(sed);
    if (sed->border) bord_SendMsg(sed, BDM_READLIGHTS, nullptr, nullptr);
  }
  ++sed->paints;
  Invalidate();
  Refresh();
}

void sed_RepaintField(sed_type sed, int fieldno) {
  if (!sed || !sed->menu || fieldno < 0 || fieldno >= static_cast<int>(sed->menu->fields.size())) return;
  ReloadField(sed, fieldno);
  ++sed->paints;
  Invalidate();
  Refresh();
}

// --- Fields ------------------------------------------------------------------

int sed_GetFieldNo(sed_type sed) { return sed ? sed->fieldno : -1; }
int sed_GetFieldCount(sed_type sed) { return sed && sed->menu ? static_cast<int>(sed->menu->fields.size()) : 0; }

field_type sed_GetField(sed_type sed, int fieldno) {
  if (!sed || !sed->menu || fieldno < 0 || fieldno >= static_cast<int>(sed->menu->fields.size())) return nullptr;
  return &sed->menu->fields[fieldno];
}

// In a running sed the move is refused, with fieldno unchanged, when the present field will not be
// left. Going to the field already entered does nothing, so its cursor and first_key stay. Before
// running, only fieldno and the scrolling change and no field function is called.
bool sed_GotoField(sed_type sed, int fieldno) {
  if (!sed_GetField(sed, fieldno)) return false;
  if (sed->running) {
    if (fieldno == sed->fieldno && sed->entered) return true;
    if (!LeaveField(sed)) return false;
    sed->fieldno = fieldno;
    EnterField(sed);
  } else {
    sed->fieldno = fieldno;
    ScrollToField(sed);
  }
  Invalidate();
  return true;
}

bool sed_GotoFirstField(sed_type sed) { return sed_GotoField(sed, 0); }
// With no fields this asks for field -1, which sed_GetField turns down, so the result is false.
bool sed_GotoLastField(sed_type sed) { return sed_GotoField(sed, sed_GetFieldCount(sed) - 1); }

int sed_SearchMerge(sed_type sed, char c) {
  int count = sed_GetFieldCount(sed);
  if (count == 0) return -1;
  const int wanted = std::toupper(static_cast<unsigned char>(c));
  for (int i = 1; i <= count; ++i) {
    // The search starts after the current field and wraps, trying the current one last: with 4
    // fields and fieldno 2 the order is 3, 0, 1, 2. Pressing the same letter again thus steps
    // through the fields that share it.
    int j = (sed->fieldno + i) % count;
    std::string text = ShownText(sed->menu->fields[j]);
    auto first = std::find_if(text.begin(), text.end(), [](char t) { return std::isalnum(static_cast<unsigned char>(t)); });
    if (first != text.end() && std::toupper(static_cast<unsigned char>(*first)) == wanted) return j;
  }
  return -1;
}

const char* sed_GetRecord(sed_type sed, int fieldno) {
  field_type field = sed_GetField(sed, fieldno);
  return field ? field->record.c_str() : nullptr;
}

void sed_SetRecord(sed_type sed, int fieldno, const char* text) {
  field_type field = sed_GetField(sed, fieldno);
  if (!field) return;
  field->record.assign(text ? text : "", std::min(text ? std::strlen(text) : 0, static_cast<size_t>(TextLimit(*field))));
  if (fieldno == sed->fieldno) {
    // A shorter text may end before the cursor, so the cursor is pulled back to its end before the
    // shift is worked out from it.
    sed->rec_pos = std::min(sed->rec_pos, static_cast<int>(field->record.size()));
    KeepCursorShown(sed);
  }
  Invalidate();
}

int sed_GetRecordPos(sed_type sed) { return sed ? sed->rec_pos : 0; }

void sed_SetRecordPos(sed_type sed, int pos) {
  field_struct* field = CurrentField(sed);
  if (!field) return;
  // The bound is the field's limit, not the length of its text, so the cursor may stand beyond the
  // text; string_fkey brings it back before it edits.
  sed->rec_pos = std::clamp(pos, 0, std::max(0, TextLimit(*field) - 1));
  KeepCursorShown(sed);
  Invalidate();
}

int sed_DoSpecial(sed_type sed, int key) {
  if (!sed || !sed->special) return 0;
  return sed->special(sed, key) ? 1 : 0;
}

void sed_SetBaton(sed_type sed, int value) {
  if (sed) sed->baton = value;
}
int sed_GetBaton(sed_type sed) { return sed ? sed->baton : 0; }
void sed_ToggleExit(sed_type sed) {
  if (sed) sed->exiting = true;
}
bool sed_IsExiting(sed_type sed) { return sed && sed->exiting; }

void sed_Prompt(sed_type sed, const char* text) {
  if (sed && sed->border) bord_SendMsg(sed, BDM_PROMPT, const_cast<char*>(text), nullptr);
}

// --- Running ------------------------------------------------------------------

int win_Go(win_type win) {
  auto* sed = dynamic_cast<sed_struct*>(win);
  if (!sed || !sed->menu) return 0;
  if (!sed->shown) sed_Draw(sed);
  sed->running = true;
  sed->exiting = false;
  // Marks the field as not entered, so the first pass of the loop calls EnterField even when this
  // sed has run before.
  sed->entered = false;
  core().running.push_back(sed);
  while (!sed->exiting) {
    if (!sed->entered) EnterField(sed);
    Refresh();
    field_struct* field = CurrentField(sed);
    if (field && field->funcs && field->funcs->fkey) field->funcs->fkey(sed);
    else DefaultFieldKey(sed);
    // Leaving with a choice made still has to get past the field's check.
    if (sed->exiting && sed->baton != 0 && sed->entered && !LeaveField(sed)) sed->exiting = false;
  }
  for (size_t i = 0; i < sed->menu->fields.size(); ++i) {
    field_struct& f = sed->menu->fields[i];
    // Runs for every field, visited or not, and whatever the baton is.
    if (f.funcs && f.funcs->sexit) f.funcs->sexit(sed, static_cast<int>(i));
  }
  sed->running = false;
  sed->entered = false;
  sed->ted = false;
  std::erase(core().running, sed);
  Invalidate();
  Refresh();
  return sed->baton;
}
