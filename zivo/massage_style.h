// The screen style and the shared work texts of module massage, used by
// nearly every ZIVO screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screenkit/sed.h"

// Colour attributes, chosen at start-up from the display's colours.
extern std::uint8_t yechar;        // status line: 0x07 mono, 0x0E colour
extern std::uint8_t dialog_color;  // dialogs: 0x70 mono, 0x17 colour
extern std::uint8_t whchar;        // error windows, progress cells: 0x70 mono, 0x4F colour
extern std::uint8_t title_color;   // title window: 0x0F mono, 0x1F colour

// 1 when the screen is treated as monochrome (only 1 counts).
extern std::int16_t mono;
// -1 while messages go to standard output instead of a window, else 0.
extern std::int16_t zoom;
// 1 when a mouse was found at the start of the interactive run.
extern std::int16_t mouse;

// Work texts shared by several routines.  The DOS program held names of at
// most 63 characters; here a name may be as long as the host allows, so the
// texts are sized for host paths.
inline constexpr std::size_t FNAME_SIZE = 4096;
inline constexpr std::size_t PLABEL_SIZE = 4096;
inline constexpr std::size_t S_SIZE = 4096 + 256;
extern char s[S_SIZE];
extern char plabel[PLABEL_SIZE];
// The name the file picker chose last (also the configuration file's path
// while the configuration is read).
extern char fname[FNAME_SIZE];

// The status line: 74 characters in the first 75 columns of row 0 (the
// array holds the 75 positions of its field and a terminator), and the
// corner text of columns 75-79 (at most 5 characters).
inline constexpr int STATUS_LINE_LENGTH = 74;
// Where the status line shows the screen word (after "ZIVO (FOR TABULON) -
// "), the input's name (12 characters) and the input type (15).
inline constexpr int STATUS_WORD_COLUMN = 21;
inline constexpr int STATUS_NAME_COLUMN = 41;
inline constexpr int STATUS_TYPE_COLUMN = 56;
extern char status_line[76];
extern char top_right[6];
// The status-line window, while the interactive run has it open.
extern sed_type sedpop;
