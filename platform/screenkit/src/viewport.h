// Which part of the screen a terminal smaller than the screen shows: the
// window on top stays in view (its far edge, then its near edge, then the
// cursor, or where none shows, the field chosen in it), and the terminal's
// last row says what is cut.
#pragma once

#include <string>

#include "backend.h"

namespace screenkit::detail {

struct View {
  bool whole = true;  // the screen fits: no cut, no note
  bool shown = true;  // some of the screen can be shown at all
  int top = 0, left = 0;  // the screen cell at the terminal's top-left corner
  int rows = 0, cols = 0; // how many rows and columns of the screen are shown
  std::string note;       // for the terminal's last row when not whole
};

// The narrowest terminal that shows part of the screen; below it, or with a
// single row, only the note is shown.
inline constexpr int kNarrowestView = 20;

View ViewFor(int screenRows, int screenCols, int termRows, int termCols, const ScreenBox& focus,
             const CursorState& cursor, const ScreenBox& chosen = {});

}  // namespace screenkit::detail
