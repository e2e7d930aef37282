#include "massage_chart.h"

#include "borrow.h"
#include "dos/findfirst.h"
#include "massage_settings.h"
#include "massage_style.h"
#include "screenkit/kit.h"

#include <cstdint>
#include <limits>

namespace {

constexpr int kBarCells = 50;
constexpr int kBarRow = 2;
constexpr int kChartTop = 10;
constexpr int kChartLeft = 14;

sed_type sedmsg = nullptr;
std::int16_t persent = 0;
float inputSize = 0.0f;
std::int64_t nextCellAt = 0;

// True when Esc is among the waiting keys; every other key is thrown away.
bool esc_pressed() {
  while (kb_CheckWait(0)) {
    if (kb_Read() == key::Esc) return true;
    kb_Clear();
  }
  return false;
}

// The cells the input's position fills, computed in single precision like
// the size.  An empty input and one whose size could not be found fill no
// cell; a position past the size fills the bar and no more.
int cells_for(std::int64_t position) {
  if (!(inputSize > 0.0f)) return 0;
  const double cells = static_cast<float>(position) / inputSize * 50.0;
  return cells < kBarCells ? static_cast<int>(cells) : kBarCells;
}

// The first position at which the bar has more than `painted` cells, so
// that an update before it need not work out the cells at all.  The cells
// only grow with the position, so a search finds it; one byte past the size
// fills the whole bar, and past the bar's end there is no such position.
std::int64_t next_cell_position(int painted) {
  if (painted >= kBarCells || !(inputSize > 0.0f)) return std::numeric_limits<std::int64_t>::max();
  std::int64_t low = 0;
  std::int64_t high = static_cast<std::int64_t>(inputSize) + 1;
  while (low < high) {
    const std::int64_t middle = low + (high - low) / 2;
    if (cells_for(middle) > painted) high = middle;
    else low = middle + 1;
  }
  return low;
}

void paint_cell() {
  ted_SetMark(sedmsg, TED_MARK);
  ted_copy(sedmsg, TED_ATTR, whchar);
  // Past the last cell the cursor would leave the window and scroll its text.
  if (persent < kBarCells) ted_MoveChar(sedmsg, 0, 1);
  ted_SetMark(sedmsg, TED_NOMARK);
}

}  // namespace

void open_temp_chart(const char* action) {
  persent = 0;
  dos::find_t entry;
  // The input's own entry, also when its name makes it a hidden one.
  dos::_dos_findfirst(infile, dos::_A_HIDDEN | dos::_A_SYSTEM, &entry);
  inputSize = static_cast<float>(entry.size);
  nextCellAt = next_cell_position(0);

  menu_type menu = menu_Open();
  menu_Printf(menu, "%s\n", " Percent complete");
  menu_Printf(menu, "%s\n", "    10   20   30   40   50   60   70   80   90  100");
  menu_Printf(menu, "%s\n", "                                                   ");
  menu_Printf(menu, "%s", action);
  menu_Flush(menu);
  sedmsg = sed_ReallyOpen(menu, sedwin_Class);
  color_me(sedmsg, 0);
  // The frame first, so that the position is that of its top-left corner.
  win_SetBorder(sedmsg, bd_1);
  bord_SetPosition(sedmsg, kChartTop, kChartLeft);
  sed_Draw(sedmsg);
  ted_GotoPosition(sedmsg, kBarRow, 1);
}

int update_temp_chart() {
  if (esc_pressed()) return 0;
  const std::int64_t position = tex.tell();
  if (position < nextCellAt) return 1;
  const int cells = cells_for(position);
  if (persent >= cells) return 1;
  while (persent < cells) {
    ++persent;
    paint_cell();
  }
  nextCellAt = next_cell_position(persent);
  sed_Draw(sedmsg);
  return 1;
}

void close_temp_chart() {
  if (!sedmsg) return;
  obj_Close(sedmsg);
  sedmsg = nullptr;
}
