// The text editor: a window whose field edits the window's text buffer.
// Positions are (row, column) in the text's lines; a line feed ends its line
// and is that line's last position, shown as the character 0x14.  Lines are
// not wrapped at the window's edge: the view follows the cursor sideways and
// downwards.
#pragma once

#include <cstdint>

#include "screenkit/sed.h"

// Loads a text into the window's text buffer (the cursor stays where it was,
// within the new text).
void sed_SetTB(sed_type sed, const char* text);
// Puts the cursor at row 0, column 0.
void sed_RewindTB(sed_type sed);
// The number of characters and lines of the text.
long ted_GetLength(sed_type sed);
int ted_GetLineCount(sed_type sed);
// The characters of line `row`, its line feed not counted (the column of
// its last position); -1 when the text has no such line.
int ted_GetLineLength(sed_type sed, int row);

// Field entry of text-editor fields: the standard entry, then the editor
// takes the cursor at its current position.
void ted_fenter(sed_type sed);

void ted_GetPosition(sed_type sed, int* row, int* col);
// The window's move method: to (row, col); false when no move took place (no
// such row, the line too short, or the cursor already there).
bool ted_GotoPosition(sed_type sed, int row, int col);
// Moves by rows and columns; false when the place does not exist.
bool ted_MoveChar(sed_type sed, int drow, int dcol);
// The last position of the cursor's line.
void ted_GoEnd(sed_type sed);
// To the line drow lines up or down, at the column of the last sideways
// move, or at that line's last position when it is shorter; false (and no
// move) when there is no such line.
bool ted_MoveLine(sed_type sed, int drow);
// Inserts a character at the cursor and moves after it (for a line feed: to
// the start of the new line); false when nothing could be inserted.
bool ted_AddChar(sed_type sed, char c);
// Copies up to len characters from the cursor into buf (terminated); the
// number copied.
int ted_GetString(sed_type sed, char* buf, int len);
// Deletes len characters from (row, col); false when there are none there.
bool ted_DeleteString(sed_type sed, int row, int col, int len);
// Follows the cursor with the view (the kit's move method calls it).
void ted_Follow(sed_type sed);

// Marking: TED_MARK anchors a mark at the cursor, TED_NOMARK removes it.
enum : int { TED_NOMARK = 0, TED_MARK = 1 };
void ted_SetMark(sed_type sed, int mode);
// With TED_ATTR: gives the marked characters (from the anchor to the cursor,
// both included) the colour attribute.
enum : int { TED_ATTR = 1 };
void ted_copy(sed_type sed, int option, std::uint8_t attr);

// The text buffer's flags (4: the flag the kit's text fields get).
void sed_SetTBFlags(sed_type sed, int flags);
int sed_GetTBFlags(sed_type sed);
// The text buffer's wrap width (32000: no wrapping).
void sed_SetTBWrap(sed_type sed, int width);
