/*
 * Keeps the screen's windows in one shared list, core().stack, whose last entry is the window on
 * top. win_Open makes a window through its class function but leaves it off the stack until
 * win_Expose; obj_Close takes it off and deletes it. A window's row, col, height and width
 * describe its inside, and the side_ values say how far the border reaches beyond that. Setting a
 * border or sending it a message therefore ends in FitToDisplay, which keeps the outer box on the
 * display.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "screenkit/display.h"
#include "screenkit/window.h"

using namespace screenkit::detail;

// --- Window objects ---------------------------------------------------------

win_struct::~win_struct() = default;

void win_struct::paint_inside() {
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) Put(row + r, col + c, ' ', attr);
}

bool win_struct::cursor_at(int*, int*, int*) { return false; }

int win_struct::message(int msg, void* indata, void*) {
  if (msg != WINM_PUTUNDER || !indata) return 0;
  win_type over = static_cast<win_type>(indata);
  auto& stack = core().stack;
  auto self = std::find(stack.begin(), stack.end(), this);
  if (self == stack.end() || over == this) return 0;
  // The window leaves the stack before over is looked up, because erase invalidates the iterators
  // from that place on. With A, B, C from bottom to top, A put under C gives B, A, C.
  stack.erase(self);
  auto at = std::find(stack.begin(), stack.end(), over);
  stack.insert(at, this);
  Invalidate();
  return 1;
}

void win_struct::lights(int* up, int* down) {
  *up = 0;
  *down = 0;
}

namespace {

struct MsgWin : win_struct {
  const char* text = nullptr;

  void paint_inside() override {
    size_t length = text ? std::strlen(text) : 0;
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        unsigned char ch = (r == 0 && static_cast<size_t>(c) < length) ? static_cast<unsigned char>(text[c]) : ' ';
        Put(row + r, col + c, ch, attr);
      }
  }
};

}  // namespace

win_type sedwin_Class();  // in sed.cpp

win_type msgwin_Class() { return new MsgWin; }

// The pointer is kept, not the text, so the caller's string must live as long as the window shows
// it. A window of another class fails the cast and is left alone.
void msgwin_SetMsg(win_type win, const char* text) {
  if (auto* msg = dynamic_cast<MsgWin*>(win)) {
    msg->text = text;
    Invalidate();
  }
}

win_type win_Open(class_fptr cls, const opbox* box) {
  if (!cls || !box) return nullptr;
  win_type win = cls();
  if (!win) return nullptr;
  win->row = box->toprow;
  win->col = box->leftcol;
  // Both corners belong to the box, hence the + 1: rows 5 to 7 give a height of 3. Corners in the
  // wrong order give 1.
  win->height = std::max(1, box->botrow - box->toprow + 1);
  win->width = std::max(1, box->rightcol - box->leftcol + 1);
  return win;
}

void win_SetAttr(win_type win, std::uint8_t attr) {
  if (!win) return;
  win->attr = attr;
  Invalidate();
}

std::uint8_t win_GetAttr(win_type win) { return win ? win->attr : 0; }
int win_GetWidth(win_type win) { return win ? win->width : 0; }
int win_GetHeight(win_type win) { return win ? win->height : 0; }

void win_Expose(win_type win) {
  if (!win) return;
  if (!win->shown) {
    StackAdd(win);
    if (win->explode) win->explode(win);
  }
  ++win->paints;
  Invalidate();
  Refresh();
}

int win_SendMsg(win_type win, int msg, void* indata, void* outdata) {
  return win ? win->message(msg, indata, outdata) : 0;
}

void obj_Close(win_type win) {
  if (!win || win->closing) return;
  // Set before the border class is called, so that a nested obj_Close on this window returns at
  // once instead of deleting it twice.
  win->closing = true;
  if (win->border) {
    win->border->cls(win->border.get(), BDM_CLOSE, nullptr, nullptr);
    win->border.reset();
  }
  // Off the stack before the delete, so that Refresh finds no pointer to a freed window.
  StackRemove(win);
  delete win;
  Refresh();
}

void win_SetCharSize(win_type win, bool on) {
  if (win) win->char_size = on;
}

win_type win_GetNext(win_type win) {
  auto& stack = core().stack;
  auto at = std::find(stack.begin(), stack.end(), win);
  if (at == stack.end() || at + 1 == stack.end()) return nullptr;
  return *(at + 1);
}

win_type win_GetTop() { return core().stack.empty() ? nullptr : core().stack.back(); }

void exp_BeamMeUp(win_type win) {
  // The effect grew the box from its middle on the PC; a terminal that
  // repaints in one go shows the finished box at once.
  (void)win;
}

void win_SetExplode(win_type win, explode_fptr effect) {
  if (win) win->explode = effect;
}

// --- Placement ----------------------------------------------------------------

namespace screenkit::detail {

// Shrinks, then centres, then shifts the window; each step needs the values left by the one
// before. On 25 rows, a height of 30 with side_top -1 and side_bottom 1 has an outer height of 32,
// so the height drops by 7 to 23.
void FitToDisplay(win_type win) {
  int outer_h = win->height - win->side_top + win->side_bottom;
  int outer_w = win->width - win->side_left + win->side_right;
  if (outer_h > DISP_HEIGHT) {
    win->height = std::max(1, win->height - (outer_h - DISP_HEIGHT));
    outer_h = win->height - win->side_top + win->side_bottom;
  }
  if (outer_w > DISP_WIDTH) {
    win->width = std::max(1, win->width - (outer_w - DISP_WIDTH));
    outer_w = win->width - win->side_left + win->side_right;
  }
  // Centring places the outer box, and taking off side_top gives the inside's row: an outer height
  // of 10 on 25 rows starts at 7, so with side_top -1 the inside starts at 8.
  if (win->centre_row) win->row = (DISP_HEIGHT - outer_h) / 2 - win->side_top;
  if (win->centre_col) win->col = (DISP_WIDTH - outer_w) / 2 - win->side_left;
  int top = win->row + win->side_top, left = win->col + win->side_left;
  if (top < 0) win->row -= top;
  if (left < 0) win->col -= left;
  int bottom = win->row + win->height - 1 + win->side_bottom;
  int right = win->col + win->width - 1 + win->side_right;
  if (bottom >= DISP_HEIGHT) win->row -= bottom - (DISP_HEIGHT - 1);
  if (right >= DISP_WIDTH) win->col -= right - (DISP_WIDTH - 1);
  Invalidate();
}

}  // namespace screenkit::detail

// --- Borders ----------------------------------------------------------------

int border_Class(bord_struct* bd, int msg, void* indata, void* outdata) {
  switch (msg) {
    case BDM_WHO:
      return bord_AnswerWho(outdata, {14, 14, 0, 0});
    case BDM_CLOSE:
      if (bd) {
        std::free(bd->title);
        bd->title = nullptr;
      }
      return 1;
    case BDM_SETTITLE:
      if (bd) {
        std::free(bd->title);
        bd->title = nullptr;
        if (const char* text = static_cast<const char*>(indata)) {
          bd->title = static_cast<char*>(std::malloc(std::strlen(text) + 1));
          if (bd->title) std::strcpy(bd->title, text);
        }
        Invalidate();
      }
      return 1;
    default:
      // Covers BDM_OPEN too, where a 0 would make win_SetBorder drop the border.
      return 1;
  }
}

// Returns true only when the kept prompt changed. Just the first BORD_PROMPT_LENGTH characters are
// compared, so a difference past them counts as none. strncpy adds no terminator to a prompt that
// fills the space, hence the explicit one.
bool bord_KeepPrompt(char (&kept)[BORD_PROMPT_LENGTH + 1], const void* text) {
  const char* prompt = text ? static_cast<const char*>(text) : "";
  if (std::strncmp(prompt, kept, BORD_PROMPT_LENGTH) == 0) return false;
  std::strncpy(kept, prompt, BORD_PROMPT_LENGTH);
  kept[BORD_PROMPT_LENGTH] = '\0';
  return true;
}

bool win_SetBorder(win_type win, bd_fptr cls) {
  if (!win) return false;
  if (win->border) {
    win->border->cls(win->border.get(), BDM_CLOSE, nullptr, nullptr);
    win->border.reset();
  }
  win->side_top = win->side_left = win->side_bottom = win->side_right = 0;
  if (!cls) {
    FitToDisplay(win);
    return true;
  }
  bord_who who;
  cls(nullptr, BDM_WHO, nullptr, &who);
  auto bd = std::make_unique<bord_struct>();
  bd->win = win;
  bd->cls = cls;
  // Rounds the byte count up to whole max_align_t units, which keeps the storage aligned for any
  // ordinary type: with units of 16, 20 bytes take 2 units and 0 take none.
  bd->own.assign((who.own_storage + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), std::max_align_t{});
  if (!bd->own.empty()) std::memset(bd->own.data(), 0, bd->own.size() * sizeof(std::max_align_t));
  win->border = std::move(bd);
  // The border is already attached here, so the class can call bord_SetAttr and the like while it
  // opens. On a refusal the window is left with no border and no sides.
  if (!cls(win->border.get(), BDM_OPEN, nullptr, nullptr)) {
    win->border->cls(win->border.get(), BDM_CLOSE, nullptr, nullptr);
    win->border.reset();
    win->side_top = win->side_left = win->side_bottom = win->side_right = 0;
    FitToDisplay(win);
    return false;
  }
  FitToDisplay(win);
  return true;
}

int bord_SendMsg(win_type win, int msg, void* indata, void* outdata) {
  if (!win || !win->border) return 0;
  int result = win->border->cls(win->border.get(), msg, indata, outdata);
  // The message may have changed the sides, and bord_SetSides does not fit the window itself.
  FitToDisplay(win);
  return result;
}

void bord_SetPosition(win_type win, int row, int col) {
  if (!win) return;
  win->row = row - win->side_top;
  win->col = col - win->side_left;
  // Centring has to end here, or FitToDisplay would overwrite the position just set.
  win->centre_row = win->centre_col = false;
  FitToDisplay(win);
}

void bord_SetSides(win_type win, int top, int left, int bottom, int right) {
  if (!win) return;
  win->side_top = top;
  win->side_left = left;
  win->side_bottom = bottom;
  win->side_right = right;
  Invalidate();
}

// The box is relative to the window's inside, as PutAt expects: a height of 10 with side_top -1
// and side_bottom 1 gives rows -1 to 10.
void bord_GetBox(win_type win, opbox* box) {
  if (!win || !box) return;
  box->toprow = win->side_top;
  box->leftcol = win->side_left;
  box->botrow = win->height - 1 + win->side_bottom;
  box->rightcol = win->width - 1 + win->side_right;
}

void bord_GetLights(win_type win, int* up, int* down) {
  int u = 0, d = 0;
  if (win) win->lights(&u, &d);
  if (up) *up = u;
  if (down) *down = d;
}

void bord_SetAttr(win_type win, std::uint8_t attr) {
  if (!win || !win->border) return;
  win->border->attr = attr;
  win->border->has_attr = true;
  Invalidate();
}

std::uint8_t bord_GetAttr(win_type win) {
  if (!win || !win->border) return 0;
  return win->border->has_attr ? win->border->attr : win->attr;
}

// --- Painting ---------------------------------------------------------------

static void PutAt(ptd_struct* ptd, int row, int col, unsigned char ch, std::uint8_t attr) {
  if (!ptd || !ptd->win) return;
  Put(ptd->win->row + row, ptd->win->col + col, ch, attr);
}

// ch holds eight characters clockwise from the top-left corner: corners at even places, edges at
// odd ones.
void ptd_DrawCharBox(ptd_struct* ptd, const unsigned char* ch, const opbox* box, std::uint8_t attr) {
  if (!box || !ch) return;
  for (int c = box->leftcol + 1; c < box->rightcol; ++c) {
    PutAt(ptd, box->toprow, c, ch[1], attr);
    PutAt(ptd, box->botrow, c, ch[5], attr);
  }
  for (int r = box->toprow + 1; r < box->botrow; ++r) {
    PutAt(ptd, r, box->leftcol, ch[7], attr);
    PutAt(ptd, r, box->rightcol, ch[3], attr);
  }
  PutAt(ptd, box->toprow, box->leftcol, ch[0], attr);
  PutAt(ptd, box->toprow, box->rightcol, ch[2], attr);
  PutAt(ptd, box->botrow, box->rightcol, ch[4], attr);
  PutAt(ptd, box->botrow, box->leftcol, ch[6], attr);
}

void ptd_DrawCharLine(ptd_struct* ptd, unsigned char c, int row, int col, int length, bool horizontal,
                      std::uint8_t attr) {
  for (int i = 0; i < length; ++i) {
    if (horizontal) PutAt(ptd, row, col + i, c, attr);
    else PutAt(ptd, row + i, col, c, attr);
  }
}

// A negative width means the text's own length; any other width cuts the text or pads it with
// blanks, which wipes what stood there.
void ptd_DrawString(ptd_struct* ptd, int row, int col, const char* text, std::uint8_t attr, int width) {
  size_t length = text ? std::strlen(text) : 0;
  if (width < 0) width = static_cast<int>(length);
  for (int i = 0; i < width; ++i) {
    unsigned char ch = static_cast<size_t>(i) < length ? static_cast<unsigned char>(text[i]) : ' ';
    PutAt(ptd, row, col + i, ch, attr);
  }
}

// Returns the number of rows used. Each line feed starts a new row, so a title with one gives 2
// even when nothing follows it; an empty title gives 1 and null gives 0.
int bord_DrawTitle(ptd_struct* ptd, int row, int col, const char* title, std::uint8_t attr, int width) {
  if (!title) return 0;
  int lines = 0;
  const char* line = title;
  for (;;) {
    const char* end = std::strchr(line, '\n');
    std::string part(line, end ? static_cast<size_t>(end - line) : std::strlen(line));
    ptd_DrawString(ptd, row + lines, col, part.c_str(), attr, width);
    ++lines;
    if (!end) break;
    line = end + 1;
  }
  return lines;
}

void win_PaintBox(win_type win, const opbox* /*box*/) {
  if (!win) return;
  ++win->paints;
  Invalidate();
  Refresh();
}

unsigned win_PaintCount(win_type win) { return win ? win->paints : 0; }
