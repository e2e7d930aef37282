/*
 * Keeps a one-row status window and supplies key hooks and text helpers for other screens. The
 * window's two fields are bound to the shared buffers status_line and top_right, so a routine
 * changes its buffer first and then redraws through sedpop. While sedpop is null the buffers
 * change without drawing. Opening the window empties top_right, so a corner text has to be set
 * afterwards.
 */
#include "borrow.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "bdnull.h"
#include "massage_style.h"
#include "screenkit/keys.h"
#include "screenkit/strtools.h"

char pr_setout[40];

namespace {

constexpr int kCornerField = 1;
constexpr int kNameWidth = 12;
// Black on light grey: the corner while an editor is open, and the current
// field of a dialog.
constexpr std::uint8_t kHighlight = 0x70;

void repaint_corner() {
  if (sedpop) sed_RepaintField(sedpop, kCornerField);
}

}  // namespace

void clear_status_line() { strfill(status_line, ' ', STATUS_LINE_LENGTH); }

void open_status_line() {
  clear_status_line();
  open_status_window();
}

void open_status_window() {
  top_right[0] = '\0';
  menu_type menu = menu_Open();
  menu_Printf(menu, "@p[0,0]@f[@[75,#]]", status_line, &string_funcs);
  menu_Printf(menu, "@p[0,75]@f[#####]", top_right, &string_funcs);
  menu_Flush(menu);
  sedpop = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetColors(sedpop, yechar, yechar, yechar);
  win_SetBorder(sedpop, bd_null);
  sed_Draw(sedpop);
}

void close_status_line() {
  obj_Close(sedpop);
  // Cleared so that later calls of popper and repaint_corner skip drawing instead of using the
  // closed window.
  sedpop = nullptr;
}

void popper() {
  if (sedpop) sed_Draw(sedpop);
}

void put_status_text(int column, const char* text) {
  if (column < 0 || column >= STATUS_LINE_LENGTH) return;
  const std::size_t room = static_cast<std::size_t>(STATUS_LINE_LENGTH - column);
  std::memcpy(status_line + column, text, std::min(std::strlen(text), room));
  popper();
}

void status_info(int column) {
  // The name part: after the last directory separator or drive colon.
  const char* name = fname;
  // The last separator wins: "C:\a\run.dat" leaves "run.dat", and a path that ends in a separator
  // leaves an empty name, shown as 12 blanks.
  for (const char* p = fname; *p; ++p)
    if (*p == '\\' || *p == ':' || *p == '/') name = p + 1;

  std::snprintf(plabel, sizeof plabel, "%.*s", kNameWidth, name);
  strpad(plabel, kNameWidth);
  for (char* p = plabel; *p; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');

  if (column >= 0 && column + kNameWidth <= STATUS_LINE_LENGTH)
    std::memcpy(status_line + column, plabel, kNameWidth);

  if (status_line[0] != ' ') popper();
}

void wait_box(int state) {
  std::strcpy(top_right, "    ");
  if (sedpop) {
    if (state == 2) menu_MarkField(sed_GetMenu(sedpop), kCornerField, kHighlight, kHighlight);
    else field_SetMarked(sed_GetField(sedpop, kCornerField), false);
  }
  repaint_corner();
}

void corner_number(long n) {
  // The corner field has five columns, so 99999 is the largest number shown; a negative one shows
  // as 0.
  if (n >= 100000) {
    std::strcpy(top_right, "*****");
  } else {
    std::snprintf(top_right, sizeof top_right, "%ld", n < 0 ? 0L : n);
    strright(top_right, 5);
  }
  repaint_corner();
}

void color_me(sed_type sed, int mode) {
  if (mono != 1) sed_SetColors(sed, dialog_color, dialog_color, kHighlight);
  if (mode == 1) sed_SetMouse(sed, sedmou_Track);
}

int decipher(const char* text) {
  std::size_t out = 0;
  pr_setout[0] = '\0';
  for (const char* p = text; p && *p;) {
    unsigned char c;
    if (*p != '\\') {
      c = static_cast<unsigned char>(*p++);
    } else {
      // The terminator is no digit, so an escape cut short is refused before anything past the
      // text is read. "\065" gives 0 * 100 + 6 * 10 + 5 = 65, the letter A.
      for (int i = 1; i <= 3; ++i)
        if (!std::isdigit(static_cast<unsigned char>(p[i]))) return 0;
      const int code = (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
      if (code > 255) return 0;
      c = static_cast<unsigned char>(code);
      p += 4;
    }
    // A longer text is still checked to its end; only 39 characters fit.
    if (out < sizeof pr_setout - 1) {
      pr_setout[out++] = static_cast<char>(c);
      // Ended after each character, so that a broken escape further on still leaves a proper
      // string of what came before it.
      pr_setout[out] = '\0';
    }
  }
  pr_setout[out] = '\0';
  return 1;
}

int spc_defaults(sed_type sed, int key) {
  const unsigned k = static_cast<unsigned>(key);
  if (k == key::F3 || k == key::MouseHere) {
    sed_SetBaton(sed, sed_GetFieldNo(sed) + 1);
    sed_ToggleExit(sed);
    return 1;
  }
  if (k == key::Enter && sed_GetFieldNo(sed) == sed_GetFieldCount(sed) - 1) {
    sed_GotoFirstField(sed);
    return 1;
  }
  return 0;
}

// With a single field the first is also the last, so either key stays there and still counts as
// taken.
int wrap_round(sed_type sed, unsigned key, unsigned back, unsigned forward) {
  if (key == back && sed_GetFieldNo(sed) == 0) {
    sed_GotoLastField(sed);
    return 1;
  }
  if (key == forward && sed_GetFieldNo(sed) == sed_GetFieldCount(sed) - 1) {
    sed_GotoFirstField(sed);
    return 1;
  }
  return 0;
}

int spc_menu_wrap(sed_type sed, int key) { return wrap_round(sed, static_cast<unsigned>(key), key::Left, key::Right); }
