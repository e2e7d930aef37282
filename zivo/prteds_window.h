// What the three layout editors share: their window, the record in its
// text, the cursor keys and the corner number.
#pragma once

#include <cstdint>

#include "massage_help.h"
#include "screenkit/sed.h"

namespace prteds {

// The window's results.
constexpr int kCancelled = 0;
constexpr int kAccepted = 1;

// An editor window: one text-editor field with `funcs`, rows 5 to 16 across
// the screen, framed by bd_title, with the help label.
sed_type open_editor(const field_funcs_struct* funcs, int label);
// Shows it with the corner highlighted and showing 1.
void show_editor(sed_type sed);
// Closes it and blanks the corner.
void close_editor(sed_type sed);
// The instructions above the text (the border word-wraps them).
void set_instructions(sed_type sed, const char* text);

// Rewinds the input and reads its first record, of at most 1024 bytes.
void read_first_record();
// The text becomes a copy of the record at nowptr, without line feeds, and
// the cursor goes to its start.
void load_record(sed_type sed);
// The record, and the instructions above it.
void show_record(sed_type sed, const char* instructions);

// Reads the next key for a key handler.  True when the window's special-key
// hook or the kit's common keys (F1) took it: the handler then does nothing
// more.
bool read_key(sed_type sed, unsigned* key);
// Ends the window with a result.
void end_editor(sed_type sed, int result);
// Moves the cursor for the cursor keys; false for any other key.
bool move_cursor(sed_type sed, unsigned key);
// The tone of a key that is refused.
void refuse_key();

struct Position {
  int row = 0;
  int col = 0;
};
Position cursor_of(sed_type sed);

}  // namespace prteds
