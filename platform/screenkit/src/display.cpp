/*
 * Keeps the text screen as a grid of cells and sends it to a back end, terminal or headless.
 * Drawing is put off: a change calls Invalidate, which just sets a flag, and Compose later
 * repaints the grid from the window stack when that flag is set. Refresh composes, then presents a
 * frame if the screen or the cursor has changed. disp_Init picks the back end and resets the
 * shared Core; disp_Close empties the stack and drops the back end.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core.h"
#include "screenkit/cp437.h"
#include "screenkit/display.h"
#include "screenkit/headless.h"
#include "sed_internal.h"

namespace screenkit::detail {

namespace {
bool g_force_headless = false;
}

// constinit has the object initialised at compile time, so code that runs during another file's
// static initialisation finds it ready.
constinit Core g_core;

bool DisplayOpen() { return core().backend != nullptr; }

// Positions off the screen are dropped here, before the array is indexed, so painting a window
// that hangs over an edge is cut off at that edge.
void Put(int row, int col, unsigned char ch, std::uint8_t attr) {
  if (row < 0 || row >= DISP_HEIGHT || col < 0 || col >= DISP_WIDTH) return;
  core().cells[row][col] = Cell{ch, attr};
}

void Invalidate() { core().dirty = true; }

void Compose() {
  Core& k = core();
  if (!k.dirty) return;
  for (auto& row : k.cells)
    for (Cell& cell : row) cell = Cell{' ', 0x07};
  // The stack runs from bottom to top, so a later window overwrites the cells of those beneath it.
  for (win_type win : k.stack) {
    if (win->border) {
      ptd_struct ptd{win};
      int msg = win->border->has_attr ? BDM_DRAW : BDM_DRAWWIN;
      win->border->cls(win->border.get(), msg, &ptd, nullptr);
    }
    win->paint_inside();
  }
  k.dirty = false;
}

// The outer box of the window on top, border included: the one that the
// person is reading or answering.
static ScreenBox TopWindowBox() {
  ScreenBox box;
  if (core().stack.empty()) return box;
  win_type win = core().stack.back();
  box.valid = true;
  box.top = win->row + win->side_top;
  box.left = win->col + win->side_left;
  // The bottom and right edges are inclusive: row 5, height 10 and side_bottom 1 give 5 + 10 - 1 +
  // 1 = 15.
  box.bottom = win->row + win->height - 1 + win->side_bottom;
  box.right = win->col + win->width - 1 + win->side_right;
  return box;
}

// The cells of the current field of the window that runs: where a menu's
// chosen line is, which no cursor marks.
static ScreenBox ChosenFieldBox() {
  ScreenBox box;
  sed_type sed = RunningSed();
  const field_struct* field = sed && !sed->ted ? CurrentField(sed) : nullptr;
  if (!field || field->width() <= 0) return box;
  const int row = field->row - sed->scroll_row;
  const int first = std::max(0, field->col - sed->scroll_col);
  // Cuts the field to the visible columns: in a window 20 wide with scroll_col 5, a field at
  // column 15 that is 30 wide gets first 10 and last min(20, 40) - 1 = 19.
  const int last = std::min(sed->width, field->col - sed->scroll_col + field->width()) - 1;
  if (row < 0 || row >= sed->height || last < first) return box;
  box.valid = true;
  box.top = box.bottom = sed->row + row;
  box.left = sed->col + first;
  box.right = sed->col + last;
  return box;
}

static CursorState CurrentCursor() {
  CursorState cursor;
  sed_type sed = RunningSed();
  if (!sed) return cursor;
  int row = 0, col = 0, type = 0;
  if (sed->cursor_at(&row, &col, &type) && type != CURSOR_NONE) {
    cursor.visible = row >= 0 && row < DISP_HEIGHT && col >= 0 && col < DISP_WIDTH;
    cursor.row = row;
    cursor.col = col;
    cursor.shape = type;
  }
  return cursor;
}

void Refresh() {
  Core& k = core();
  if (!k.backend) return;
  // Only a changed screen or cursor goes out: conversions poll the keyboard
  // after every record.
  const bool changed = k.dirty || !k.shown_once;
  // Compose clears the dirty flag, so the flag has to be read into `changed` before this call.
  Compose();
  const CursorState cursor = CurrentCursor();
  const CursorState& last = k.last_cursor;
  if (!changed && cursor.visible == last.visible && cursor.row == last.row && cursor.col == last.col &&
      cursor.shape == last.shape)
    return;
  k.last_cursor = cursor;
  k.shown_once = true;
  Frame frame{&k.cells[0][0], DISP_HEIGHT, DISP_WIDTH, cursor, TopWindowBox(), ChosenFieldBox()};
  k.backend->present(frame);
}

void StackAdd(win_type win) {
  // Removing the window first keeps it from standing in the stack twice; adding one that is
  // already shown brings it to the top.
  StackRemove(win);
  core().stack.push_back(win);
  win->shown = true;
  Invalidate();
}

void StackRemove(win_type win) {
  auto& stack = core().stack;
  std::erase(stack, win);
  win->shown = false;
  Invalidate();
}

sed_type RunningSed() {
  auto& running = core().running;
  return running.empty() ? nullptr : running.back();
}

std::string WindowText(win_type win) {
  // The text is read back from the screen cells, so they must be up to date. What covers the
  // window is read too, and parts off the screen are left out.
  Compose();
  std::string out;
  for (int r = 0; r < win->height; ++r) {
    std::string line;
    for (int c = 0; c < win->width; ++c) {
      int sr = win->row + r, sc = win->col + c;
      if (sr < 0 || sr >= DISP_HEIGHT || sc < 0 || sc >= DISP_WIDTH) continue;
      line += static_cast<char>(core().cells[sr][sc].ch);
    }
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    out += Cp437ToUtf8(line);
    out += '\n';
  }
  return out;
}

}  // namespace screenkit::detail

using namespace screenkit::detail;

namespace screenkit::headless {
// disp_Init alone reads this flag, so the call has no effect on a display that is already open.
void use() { g_force_headless = true; }
bool active() { return core().backend && !core().backend->interactive(); }
}  // namespace screenkit::headless

int pc_ModeCurrent() { return 3; }

bool disp_Init(dmode_fptr mode, void* /*font*/) {
  Core& k = core();
  // A second call while the display is open changes nothing and does not call `mode`.
  if (k.backend) return true;
  if (mode) mode();
  bool terminal = !g_force_headless && TerminalAvailable();
  k.backend = terminal ? MakeTerminalBackend() : MakeHeadlessBackend();
  if (!k.backend->open()) {
    if (terminal) {
      const char* term = std::getenv("TERM");
      std::fprintf(stderr, "The terminal (TERM=%s) cannot show the screen; going on without it.\n",
                   term ? term : "");
    }
    k.backend = MakeHeadlessBackend();
    k.backend->open();
  }
  k.stack.clear();
  k.running.clear();
  k.mouse_on = false;
  k.insert = true;
  k.bells = 0;
  k.shown_once = false;
  k.quiet_polls = 0;
  Invalidate();
  Refresh();
  return true;
}

void disp_Close() {
  Core& k = core();
  if (!k.backend) return;
  // Windows still open at the end belong to nobody any more.
  k.stack.clear();
  k.running.clear();
  k.backend->close();
  k.backend.reset();
  k.quiet_polls = 0;
}

bool disp_Ok() { return DisplayOpen(); }
int disp_GetWidth() { return DISP_WIDTH; }
int disp_GetHeight() { return DISP_HEIGHT; }
long disp_GetColors() { return core().backend ? core().backend->colors() : 16; }

void hard_Sound(unsigned /*pitch*/, unsigned /*duration*/) { hard_Bell(); }

void hard_Bell() {
  Core& k = core();
  // Counted even without a back end, since bell_count reports this number.
  ++k.bells;
  if (k.backend) k.backend->bell();
}

void disp_Repaint() {
  Invalidate();
  Refresh();
}
