// The kit's shared state: the display's cells, the back end, the stack of
// shown windows and the windows being run.
#pragma once

#include <vector>

#include "backend.h"
#include "screenkit/display.h"
#include "screenkit/sed.h"
#include "screenkit/window.h"

namespace screenkit::detail {

struct Core {
  std::unique_ptr<Backend> backend;
  Cell cells[DISP_HEIGHT][DISP_WIDTH];
  std::vector<win_type> stack;      // shown windows, bottom first
  std::vector<sed_type> running;    // windows in win_Go, innermost last
  bool dirty = true;
  bool mouse_on = false;
  bool insert = true;
  unsigned bells = 0;
  void (*key_watch)() = nullptr;
  CursorState last_cursor;  // as last shown
  bool shown_once = false;
  // Polls still to answer "no key" without asking the back end (see
  // Backend::quiet_polls); a key put in the queue sets it back to 0.
  long quiet_polls = 0;
};

// Made before any code runs (constant initialisation), so that it can be
// reached without a call: the keyboard poll after every record reads it.
extern constinit Core g_core;
inline Core& core() { return g_core; }
bool DisplayOpen();

// Writes one cell (screen coordinates), clipped to the display.
void Put(int row, int col, unsigned char ch, std::uint8_t attr);
// The screen must be put together again before it is next shown or read.
void Invalidate();
// Puts the screen together if needed and hands it to the back end.
void Refresh();
// Puts the screen together (without showing it).
void Compose();

void StackAdd(win_type win);
void StackRemove(win_type win);

// Keeps the window's outer box on the display, shrinking it if it must.
void FitToDisplay(win_type win);

// The innermost window that win_Go runs, or null.
sed_type RunningSed();

// The text of a window's inner area as the screen shows it, rows trimmed.
std::string WindowText(win_type win);

}  // namespace screenkit::detail
