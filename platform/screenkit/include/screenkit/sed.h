// Screen editors ("seds"): windows that show a menu and run its fields.
//
// win_Go runs a sed: it calls the current field's key function until the
// window is marked to leave, moving between fields with their entry and
// exit functions, and returns the window's result value (its "baton").
// A window's special-key hook sees each key first (returning 1 when it took
// it); its mouse handler turns presses into the keys key::MouseHere and
// key::MouseThere.
#pragma once

#include <cstdint>
#include <string>

#include "screenkit/menu.h"
#include "screenkit/window.h"

using spc_fptr = int (*)(sed_type sed, int key);

// A mouse press at a screen position.
struct mev_struct {
  int row = 0;
  int col = 0;
};
// Turns a press into the key to deliver, or 0 to pass it by.
using mouhandler_fptr = unsigned (*)(sed_type sed, const mev_struct* mev);
unsigned sedmou_Track(sed_type sed, const mev_struct* mev);
unsigned sedmou_GreedyTrack(sed_type sed, const mev_struct* mev);

// Cursor shapes.
enum : int { CURSOR_NONE = 0, CURSOR_NORMAL = 1, CURSOR_HALF = 2 };

sed_type sed_ReallyOpen(menu_type menu, class_fptr cls = sedwin_Class);
menu_type sed_GetMenu(sed_type sed);

void sed_SetColors(sed_type sed, std::uint8_t reg, std::uint8_t back, std::uint8_t sel);
void sed_SetWidth(sed_type sed, int width);
void sed_SetHeight(sed_type sed, int height);
int sed_GetWidth(sed_type sed);
int sed_GetHeight(sed_type sed);
void sed_SetCursorType(sed_type sed, int type);
void sed_SetSpecial(sed_type sed, spc_fptr hook);
void sed_SetMouse(sed_type sed, mouhandler_fptr handler);
void sed_SetLabel(sed_type sed, int label);
int sed_GetLabel(sed_type sed);
// Places a window centred on the screen (row or col -1), with an inside
// height (-1: from its contents) and width.
void pop_SetParms(sed_type sed, int row, int col, int height, int width);

// Shows the window, reloading every field's text from its variable.
void sed_Draw(sed_type sed);
// Reloads field `fieldno` from its variable and repaints it.
void sed_RepaintField(sed_type sed, int fieldno);

int sed_GetFieldNo(sed_type sed);
int sed_GetFieldCount(sed_type sed);
field_type sed_GetField(sed_type sed, int fieldno);
// Moves the cursor to a field (through the exit and entry functions once the
// window runs); false when the field does not exist or may not be left.
bool sed_GotoField(sed_type sed, int fieldno);
bool sed_GotoFirstField(sed_type sed);
bool sed_GotoLastField(sed_type sed);
// The next field after the current one, going on from the first after the
// last, whose text begins (at its first letter or digit) with c, in either
// case; -1 when none.
int sed_SearchMerge(sed_type sed, char c);

// The field's text, and the cursor's place in it.
const char* sed_GetRecord(sed_type sed, int fieldno);
void sed_SetRecord(sed_type sed, int fieldno, const char* text);
int sed_GetRecordPos(sed_type sed);
void sed_SetRecordPos(sed_type sed, int pos);

// The window's special-key hook on a key: 1 when it took it.
int sed_DoSpecial(sed_type sed, int key);
void sed_SetBaton(sed_type sed, int value);
int sed_GetBaton(sed_type sed);
// Marks the window to leave after the current key.
void sed_ToggleExit(sed_type sed);
bool sed_IsExiting(sed_type sed);

// Shows a text in the window's prompt (the border's prompt message).
void sed_Prompt(sed_type sed, const char* text);

// Runs a window until its key handling ends it; returns its result value.
int win_Go(win_type win);

// The kit's common key handling, each true when it took the key.
bool special_key(sed_type sed, int key);      // F1: help on the window's label
bool inter_field(sed_type sed, int key);      // Up, Down, Enter; Esc leaves with 0
bool inter_field_grid(sed_type sed, int key); // by position: arrows, Tab, Shift-Tab; Esc leaves with 0
bool inter_page(sed_type sed, int key);       // PgUp, PgDn

// Standard field functions.
void std_fenter(sed_type sed);       // cursor shown; the prompt to the border
void stdNoCur_fenter(sed_type sed);  // cursor hidden; the prompt to the border
bool std_fexit(sed_type sed);        // the field may always be left
// The text field: printable characters typed in (insert or overwrite, by
// the keyboard's Insert state), the first printable key after entering the
// field replaces its text, Backspace, Del, Home, End, Left, Right; on leaving,
// a list of allowed answers in data item 1 ("Y,y,N,n") is enforced with a
// beep and "Invalid Entry" in the prompt.
void string_fkey(sed_type sed);
bool string_fexit(sed_type sed);
void string_senter(sed_type sed, int fieldno);
void string_sexit(sed_type sed, int fieldno);
extern const field_funcs_struct string_funcs;
// Fields that hold a window (@fb) and fields that only show text.
extern const field_funcs_struct box_funcs;

// --- The sed object ---------------------------------------------------------
struct sed_struct : win_struct {
  ~sed_struct() override;

  menu_type menu = nullptr;
  std::uint8_t reg = 0x07, back = 0x07, sel = 0x70;
  int fieldno = 0;
  int baton = 0;
  bool exiting = false;
  bool running = false;
  bool entered = false;   // the current field's entry function has run
  spc_fptr special = nullptr;
  mouhandler_fptr mouse = nullptr;
  int label = 0;
  int cursor_type = CURSOR_NORMAL;
  bool cursor_hidden = false;  // by the field's entry function
  int rec_pos = 0;             // the cursor in the current field's text
  bool first_key = true;       // the next printable key replaces the text
  bool prompt_restore = false; // "Invalid Entry" is up until the next key
  bool sized = false;          // width or height set by the caller
  int scroll_row = 0, scroll_col = 0;
  sed_type parent = nullptr;   // the window that holds this one (@fb)

  // The text editor (ted.h).
  bool ted = false;
  int ted_row = 0, ted_col = 0;
  int ted_want_col = 0;        // the column of the last sideways move
  int mark_from = -1;          // text offset where the mark begins, -1 none

  void paint_inside() override;
  bool cursor_at(int* row, int* col, int* type) override;
  void lights(int* up, int* down) override;
};
