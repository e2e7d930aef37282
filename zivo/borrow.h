// Module borrow: the status-line routines, the small screen helpers and the
// special-key hooks that the screens share.  (The file picker of this module
// lives beside them, in borrow_picker.h.)
#pragma once

#include <cstdint>

#include "screenkit/sed.h"

// The text that decipher produces: at most 39 characters and a terminator.
extern char pr_setout[40];

// The status line all blanks, as the interactive run starts it.
void clear_status_line();
// Opens and draws the status-line window sedpop on the top row, on
// status_line as it stands and with top_right empty.
void open_status_window();
// Both: a blank status line, opened.
void open_status_line();
// Closes sedpop.
void close_status_line();
// Reloads both fields of the status-line window and repaints it.
void popper();
// Copies `text` into status_line from `column` (no terminator: the columns
// after it keep what they show) and redraws the status line.
void put_status_text(int column, const char* text);
// Puts the name part of fname, 12 characters in capitals, into the status
// line at `column`, and redraws it once a screen title shows.
void status_info(int column);
// The corner: four blanks in the status-line colours (0) or in black on
// light grey (2).
void wait_box(int state);
// n right-aligned in the corner, "*****" from 100000 on.
void corner_number(long n);
// The dialog colours for a window; mode 1 adds mouse tracking.
void color_me(sed_type sed, int mode);
// Decodes "\nnn" escapes into pr_setout: 1, or 0 for a broken escape.
int decipher(const char* text);

// Special-key hooks: of the delimiter form, and of the main menu.
int spc_defaults(sed_type sed, int key);
int spc_menu_wrap(sed_type sed, int key);
// What the hooks of menus that go round share: `back` on the first field
// goes to the last, `forward` on the last to the first; 1 when it took the
// key.
int wrap_round(sed_type sed, unsigned key, unsigned back, unsigned forward);
