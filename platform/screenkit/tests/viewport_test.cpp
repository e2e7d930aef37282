// Which part of the 80 by 25 screen a smaller terminal shows.
#include <gtest/gtest.h>

#include <string>

#include "viewport.h"

namespace {

using screenkit::detail::CursorState;
using screenkit::detail::ScreenBox;
using screenkit::detail::View;
using screenkit::detail::ViewFor;

// Each case gives a terminal size, the window on top, the cursor and perhaps a chosen line, with
// the view ViewFor must return for them on a screen of 25 rows by 80 columns. Positions count from
// 0, while the note shown to the user counts from 1. The chosen box stands last and has a default,
// so cases without one leave it out.
struct ViewCase {
  const char* name;
  int termCols, termRows;
  ScreenBox focus;
  CursorState cursor;
  int top, left, rows, cols;
  std::string note;
  ScreenBox chosen = {};
};

class Viewports : public ::testing::TestWithParam<ViewCase> {};

TEST_P(Viewports, KeepTheWindowOnTopInView) {
  const ViewCase& c = GetParam();
  const View view = ViewFor(25, 80, c.termRows, c.termCols, c.focus, c.cursor, c.chosen);
  EXPECT_TRUE(view.shown);
  // A note appears exactly when something is cut off.
  EXPECT_EQ(view.whole, c.note.empty());
  EXPECT_EQ(view.top, c.top);
  EXPECT_EQ(view.left, c.left);
  EXPECT_EQ(view.rows, c.rows);
  EXPECT_EQ(view.cols, c.cols);
  EXPECT_EQ(view.note, c.note);
}

// After the flag come top, left, bottom and right, with the last row and column included: the
// whole screen is 0, 0, 24, 79.
constexpr ScreenBox kErrorWindow{true, 8, 24, 16, 55};
constexpr ScreenBox kProgressWindow{true, 10, 14, 15, 66};
constexpr ScreenBox kLowWindow{true, 20, 0, 24, 79};
constexpr ScreenBox kWholeScreen{true, 0, 0, 24, 79};
// A list of 15 lines below the status line, and its eleventh line, chosen
// without a cursor.
constexpr ScreenBox kList{true, 1, 0, 17, 77};
// Nine rows that must include row 12 start at row 4. At 76 columns the line is wider than a view
// of 30, so its start is shown, from column 0.
constexpr ScreenBox kEleventhLine{true, 12, 1, 12, 76};
// Ten columns fit into 30, so the view moves right just until column 49 is its last, which makes
// the left edge 20.
constexpr ScreenBox kShortField{true, 12, 40, 12, 49};

// A terminal that cuts the screen gives one row to the note, so 24 rows show 23. The view moves no
// further than needed: a window ending at row 24 gives a top of 2, one ending at column 66 in a
// width of 60 a left edge of 7. The cursor comes before the window's top: at row 20 with 11 rows
// shown, the view starts at 10.
INSTANTIATE_TEST_SUITE_P(
    Terminals, Viewports,
    ::testing::Values(
        ViewCase{"full_size", 80, 25, kErrorWindow, {}, 0, 0, 25, 80, ""},
        ViewCase{"larger", 132, 50, kErrorWindow, {}, 0, 0, 25, 80, ""},
        ViewCase{"one_row_short_from_the_top", 80, 24, kErrorWindow, {}, 0, 0, 23, 80,
                 "Rows 1-23 of 25 shown: the screen is 80x25, the terminal 80x24"},
        ViewCase{"a_low_window_moves_the_view_down", 80, 24, kLowWindow, {}, 2, 0, 23, 80,
                 "Rows 3-25 of 25 shown: the screen is 80x25, the terminal 80x24"},
        ViewCase{"narrow_and_low", 60, 20, kProgressWindow, {}, 0, 7, 19, 60,
                 "Rows 1-19 of 25, columns 8-67 of 80 shown"},
        ViewCase{"a_window_larger_than_the_view_shows_its_top", 80, 12, kWholeScreen, {}, 0, 0, 11, 80,
                 "Rows 1-11 of 25 shown: the screen is 80x25, the terminal 80x12"},
        ViewCase{"the_cursor_stays_in_view", 80, 12, kWholeScreen, CursorState{true, 20, 5, 1}, 10, 0, 11, 80,
                 "Rows 11-21 of 25 shown: the screen is 80x25, the terminal 80x12"},
        ViewCase{"the_chosen_line_stays_in_view_by_its_start", 30, 10, kList, {}, 4, 0, 9, 30,
                 "Rows 5-13 of 25, columns 1-30 of 80 shown", kEleventhLine},
        ViewCase{"a_chosen_field_that_fits_is_seen_whole", 30, 10, kList, {}, 4, 20, 9, 30,
                 "Rows 5-13 of 25, columns 21-50 of 80 shown", kShortField},
        ViewCase{"no_window", 80, 24, ScreenBox{}, {}, 0, 0, 23, 80,
                 "Rows 1-23 of 25 shown: the screen is 80x25, the terminal 80x24"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Viewports, ATerminalTooSmallForAnyOfTheScreenShowsOnlyTheNote) {
  // One row leaves no space beside the note, and 19 columns are too few at any height.
  for (const auto& [cols, rows] : {std::pair{80, 1}, std::pair{19, 25}}) {
    const View view = ViewFor(25, 80, rows, cols, kErrorWindow, {});
    EXPECT_FALSE(view.shown) << cols << "x" << rows;
    EXPECT_EQ(view.note, "Terminal " + std::to_string(cols) + "x" + std::to_string(rows) + " too small: 80x25 needed");
  }
}

}  // namespace
