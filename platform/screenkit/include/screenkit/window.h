// Windows and their borders.
//
// Windows stack in the order they are shown; the screen is put together from
// them bottom to top, so closing one uncovers what lay under it.  A window's
// inner area starts at (row, col) on the screen and is height by width cells;
// its border class draws around it in the sides that the class sets.
// Coordinates handed to the painting calls (ptd_*, win_PaintBox, bord_GetBox)
// count from the inner area: rows and columns below 0 lie in the border above
// and to the left, height and width and beyond below and to the right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct win_struct;
using win_type = win_struct*;
struct bord_struct;
struct ptd_struct;

// A box of cells, edges included.
struct opbox {
  int toprow = 0;
  int leftcol = 0;
  int botrow = 0;
  int rightcol = 0;
};

// --- The border-class protocol --------------------------------------------
// A border class is a function of the border's data, a message number and
// the message's input and output.  It returns 1 for a message handled and 0
// for a failure; what it does not handle it passes on to border_Class.
using bd_fptr = int (*)(bord_struct* bd, int msg, void* indata, void* outdata);

enum : int {
  BDM_OPEN = 0,         // the border is attached to its window
  BDM_CLOSE = 1,        // the border is taken off its window
  BDM_WHO = 2,          // outdata: bord_who
  BDM_SETTITLE = 22,    // indata: const char* (may be null)
  BDM_PROMPT = 24,      // indata: const char* (may be null)
  BDM_DRAW = 32,        // indata: ptd_struct*; paint in the border's colour
  BDM_DRAWWIN = 33,     // indata: ptd_struct*; paint in the window's colour
  BDM_READLIGHTS = 34,  // read the scroll lights, paint nothing
  BDM_SCROLL = 35,      // the contents moved: update the lights
};

// A window message: put the window directly under the window in indata.
inline constexpr int WINM_PUTUNDER = 38;

// The answer to BDM_WHO: the sizes of the border's data as the class
// declares them (common part, common and own together), the class number,
// and how many bytes of storage its own data needs on this host.
struct bord_who {
  unsigned common_size = 0;
  unsigned whole_size = 0;
  unsigned class_number = 0;
  std::size_t own_storage = 0;
};

// A class's answer to BDM_WHO: `who` into outdata when there is one.
inline int bord_AnswerWho(void* outdata, const bord_who& who) {
  if (auto* answer = static_cast<bord_who*>(outdata)) *answer = who;
  return 1;
}

// The data of one border: the part common to every class, then the class's
// own data (zero-filled when the border opens).
struct bord_struct {
  win_type win = nullptr;   // the owning window
  char* title = nullptr;    // the current title; owned here, freed at close
  std::uint8_t attr = 0;    // the border's own colour, when has_attr
  bool has_attr = false;
  bd_fptr cls = nullptr;
  std::vector<std::max_align_t> own;

  void* own_data() { return own.empty() ? nullptr : own.data(); }
};

template <class T>
T* bord_GetData(bord_struct* bd) {
  return static_cast<T*>(bd->own_data());
}

// The base class: opening, closing (frees the title), the title message
// (keeps a copy), the rest without effect.
int border_Class(bord_struct* bd, int msg, void* indata, void* outdata);

// The classes that show a prompt keep a copy of at most this many
// characters, and a terminator, in their own data.
inline constexpr std::size_t BORD_PROMPT_LENGTH = 80;
// Keeps the text of a prompt message (null: an empty text) in `kept`, cut to
// its first 80 characters; false when it equals the prompt kept already, so
// that nothing need be painted again.
bool bord_KeepPrompt(char (&kept)[BORD_PROMPT_LENGTH + 1], const void* text);

// The kit's own border classes.
int bd_1(bord_struct* bd, int msg, void* indata, void* outdata);      // single-line box, title in the top line
int bd_2(bord_struct* bd, int msg, void* indata, void* outdata);      // double-line box, title in the top line
int bd_plain(bord_struct* bd, int msg, void* indata, void* outdata);  // single-line box, no title
int bd_123(bord_struct* bd, int msg, void* indata, void* outdata);    // no frame, one prompt row below
int bd_mouse(bord_struct* bd, int msg, void* indata, void* outdata);  // box with title and scroll lights
int bd_xref(bord_struct* bd, int msg, void* indata, void* outdata);   // help windows: title and prompt line

// Gives the window a border of the class (closing the one it had); false
// when the class refuses to open.
bool win_SetBorder(win_type win, bd_fptr cls);
int bord_SendMsg(win_type win, int msg, void* indata, void* outdata);
// Places the window so that its border's top-left corner is at the screen
// position (before a border is attached: its inner area's corner).
void bord_SetPosition(win_type win, int row, int col);
// Rows above, columns to the left (as negative numbers), rows below and
// columns to the right of the inner area that the border occupies.
void bord_SetSides(win_type win, int top, int left, int bottom, int right);
// The outer box of the window, border included, in window coordinates.
void bord_GetBox(win_type win, opbox* box);
// Whether the window's contents reach beyond its visible rows above / below.
void bord_GetLights(win_type win, int* up, int* down);
void bord_SetAttr(win_type win, std::uint8_t attr);
// The border's colour: its own once set, else the window's; 0 without a
// border.
std::uint8_t bord_GetAttr(win_type win);

// --- Painting -------------------------------------------------------------
struct ptd_struct {
  win_type win = nullptr;
};

// Box characters in the order top-left, top, top-right, right, bottom-right,
// bottom, bottom-left, left.
void ptd_DrawCharBox(ptd_struct* ptd, const unsigned char* boxchars, const opbox* box, std::uint8_t attr);
void ptd_DrawCharLine(ptd_struct* ptd, unsigned char c, int row, int col, int length, bool horizontal,
                      std::uint8_t attr);
// Writes the text from (row, col), filled with blanks or cut to `width`
// cells (width < 0: the text as long as it is).
void ptd_DrawString(ptd_struct* ptd, int row, int col, const char* text, std::uint8_t attr, int width = -1);
// Writes a text line by line from (row, col), splitting at line feeds, each
// line `width` cells wide; returns the number of lines.
int bord_DrawTitle(ptd_struct* ptd, int row, int col, const char* title, std::uint8_t attr, int width);

// Asks for the box (window coordinates) to be painted again; the screen is
// put together afresh.
void win_PaintBox(win_type win, const opbox* box);
// How many times the window has been asked to paint (tests watch repaints).
unsigned win_PaintCount(win_type win);

// --- Window objects ---------------------------------------------------------
// A window class makes a new window object.
using class_fptr = win_type (*)();
win_type sedwin_Class();
// A one-row window that shows the text it points to and clears the rest.
win_type msgwin_Class();

win_type win_Open(class_fptr cls, const opbox* box);
void win_SetAttr(win_type win, std::uint8_t attr);
// The inside size of a window.
int win_GetWidth(win_type win);
int win_GetHeight(win_type win);
std::uint8_t win_GetAttr(win_type win);
// Shows the window (on top when it was hidden) and paints it.
void win_Expose(win_type win);
int win_SendMsg(win_type win, int msg, void* indata, void* outdata);
// Closes a window (and its border), takes it off the screen, frees it.
void obj_Close(win_type win);
// Holds the window's size to whole character cells (always so on a text
// screen; kept for the border classes that ask for it).
void win_SetCharSize(win_type win, bool on);
// The window that the window list links in front of this one (the next one
// up), or null.
win_type win_GetNext(win_type win);
// The window on top, or null.
win_type win_GetTop();

void msgwin_SetMsg(win_type win, const char* text);

// Opening effects.
using explode_fptr = void (*)(win_type);
void exp_BeamMeUp(win_type win);
void win_SetExplode(win_type win, explode_fptr effect);

// --- The window object --------------------------------------------------------
struct win_struct {
  virtual ~win_struct();

  int row = 0;
  int col = 0;
  int height = 1;
  int width = 1;
  std::uint8_t attr = 0x07;
  std::unique_ptr<bord_struct> border;
  int side_top = 0, side_left = 0, side_bottom = 0, side_right = 0;
  bool char_size = false;
  bool shown = false;
  bool closing = false;
  explode_fptr explode = nullptr;
  unsigned paints = 0;
  bool centre_row = false;  // pop_SetParms: centred on the display
  bool centre_col = false;
  bool told = false;        // its text went to standard error already

  // Paints the inner area (the border is the border class's).
  virtual void paint_inside();
  // Where the cursor stands on the screen, or false for no cursor.
  virtual bool cursor_at(int* row, int* col, int* type);
  virtual int message(int msg, void* indata, void* outdata);
  // Contents beyond the visible rows, above and below.
  virtual void lights(int* up, int* down);
};
