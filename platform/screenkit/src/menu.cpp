/*
 * Builds the text and fields of a menu and measures them for the sed that shows it. Printing works
 * at the print position prow, pcol: MenuOffsetOf turns it into an offset, growing the text where
 * it is too short, and MenuWrite stores characters there and moves the position on. The text and
 * attrs run in parallel, one attribute to a character, so an insertion in one needs the same
 * insertion in the other. Rows and columns count laid-out lines, after wrapping. The getters give
 * the size that menu_RecalcSize last stored, not a fresh one.
 */
#include <algorithm>
#include <cstring>

#include "core.h"
#include "layout_format.h"
#include "screenkit/menu.h"
#include "screenkit/sed.h"
#include "textlayout.h"

using namespace screenkit::detail;

const char* field_GetData(field_type field, int item) {
  if (!field || item < 0 || static_cast<size_t>(item) >= field->data.size() || !field->data[item]) return nullptr;
  return field->data[item]->c_str();
}

const char* field_GetRecord(field_type field) { return field ? field->record.c_str() : nullptr; }

void field_SetMarked(field_type field, bool marked) {
  if (!field) return;
  field->marked = marked;
  Invalidate();
}

bool field_GetMarked(field_type field) { return field && field->marked; }

menu_type menu_Open() { return new menu_struct; }

void menu_Destroy(menu_type menu) {
  if (!menu) return;
  for (field_struct& field : menu->fields) {
    // Both links are cut before the child is closed, so that the child's destructor finds no
    // parent and does not walk the field list this loop is going through.
    sed_type child = field.child;
    field.child = nullptr;
    if (child) {
      child->parent = nullptr;
      obj_Close(child);
    }
  }
  delete menu;
}

namespace screenkit::detail {

// The offset of (row, col) in the menu's text, making the row and the column
// exist (line feeds and blanks are added as needed).
int MenuOffsetOf(menu_type menu, int row, int col) {
  for (;;) {
    auto lines = LayOut(menu->text, menu->wrap_width);
    if (static_cast<int>(lines.size()) > row) {
      LineSpan line = lines[row];
      if (line.length < col) {
        int at = line.start + line.length;
        menu->text.insert(static_cast<size_t>(at), static_cast<size_t>(col - line.length), ' ');
        menu->attrs.insert(menu->attrs.begin() + at, static_cast<size_t>(col - line.length), 0);
      }
      return line.start + col;
    }
    menu->text.push_back('\n');
    menu->attrs.push_back(0);
  }
}

void MenuWrite(menu_type menu, const std::string& chars) {
  if (chars.empty()) return;
  int at = MenuOffsetOf(menu, menu->prow, menu->pcol);
  for (char c : chars) {
    // A character already there is overtyped and keeps its attribute; at a line feed or the end of
    // the text the new one is inserted, so printing never eats a line feed.
    if (at < static_cast<int>(menu->text.size()) && menu->text[at] != '\n') {
      menu->text[at] = c;
    } else {
      menu->text.insert(menu->text.begin() + at, c);
      menu->attrs.insert(menu->attrs.begin() + at, 0);
    }
    ++at;
  }
  // The print position follows the text, through any wrapping.
  auto lines = LayOut(menu->text, menu->wrap_width);
  for (size_t r = 0; r < lines.size(); ++r) {
    const LineSpan& line = lines[r];
    if (at >= line.start && at <= line.start + line.length) {
      // An offset on a wrap belongs to two lines, and the later one wins. If row 0 covers offsets
      // 0 to 9 with no feed and row 1 starts at 10, offset 10 becomes row 1, column 0.
      if (at == line.start + line.length && !line.feed && r + 1 < lines.size() && lines[r + 1].start == at) continue;
      menu->prow = static_cast<int>(r);
      menu->pcol = at - line.start;
      return;
    }
  }
}

}  // namespace screenkit::detail

void menu_vPrintf(menu_type menu, const char* format, std::span<const MenuArg> args) {
  if (!menu || !format) return;
  LayoutReader reader(menu, format, args);
  reader.Run();
}

int menu_RecalcSize(menu_type menu) {
  if (!menu) return 0;
  auto lines = LayOut(menu->text, menu->wrap_width);
  int rows = static_cast<int>(lines.size());
  int cols = 0;
  for (const LineSpan& line : lines) cols = std::max(cols, line.length);
  if (menu->text.empty()) rows = 0;
  for (const field_struct& field : menu->fields) {
    int height = 1, width = field.width();
    if (field.child) {
      // The sides are offsets from the child's inside, so its border is counted too: height 5 with
      // side_top -1 and side_bottom 1 takes 7 rows.
      height = field.child->height - field.child->side_top + field.child->side_bottom;
      width = field.child->width - field.child->side_left + field.child->side_right;
    }
    rows = std::max(rows, field.row + height);
    cols = std::max(cols, field.col + width);
  }
  menu->rows = std::max(rows, 1);
  menu->cols = std::max(cols, 1);
  return menu->rows;
}

void menu_Flush(menu_type menu) { menu_RecalcSize(menu); }
int menu_GetRows(menu_type menu) { return menu ? menu->rows : 0; }
int menu_GetCols(menu_type menu) { return menu ? menu->cols : 0; }

void menu_SetWrapWidth(menu_type menu, int width) {
  if (menu) menu->wrap_width = width > 0 ? width : kNoWrap;
}

int menu_GetWrapWidth(menu_type menu) { return menu ? menu->wrap_width : kNoWrap; }

void menu_MarkField(menu_type menu, int fieldno, std::uint8_t reg, std::uint8_t sel) {
  if (!menu || fieldno < 0 || fieldno >= static_cast<int>(menu->fields.size())) return;
  field_struct& field = menu->fields[fieldno];
  field.marked = true;
  field.mark_reg = reg;
  field.mark_sel = sel;
  Invalidate();
}

void menu_ClearTB(menu_type menu) {
  if (!menu) return;
  menu->text.clear();
  menu->attrs.clear();
  menu->prow = menu->pcol = 0;
  Invalidate();
}
