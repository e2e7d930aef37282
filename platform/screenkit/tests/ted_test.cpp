// The text editor's positions, line feeds, view and marks.
#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace {

// Drives the text editor's functions directly on a window opened by Editor, and reads back the
// cursor position, the text and the screen cells. Rows and columns count from 0 in the text, while
// the window starts at screen row 2, so text row 0 is seen there until the view scrolls. A move
// returns whether the cursor really moved, and several tests depend on that.
class ScreenkitTed : public HeadlessScreen {
 protected:
  // The text is set after the size, and the rewind leaves the cursor at row 0, column 0, where the
  // tests expect it to start.
  sed_type Editor(const char* text, int height = 5, int width = 20) {
    menu_type menu = menu_Open();
    menu_Printf(menu, "@f[]", nullptr, &editor_funcs_);
    menu_Flush(menu);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    bord_SetPosition(sed, 2, 0);
    sed_SetHeight(sed, height);
    sed_SetWidth(sed, width);
    sed_SetTB(sed, text);
    sed_RewindTB(sed);
    return sed;
  }
  static void Pos(sed_type sed, int* row, int* col) { ted_GetPosition(sed, row, col); }
  // The menu is given this object's address, so it is a member and lives as long as the test's
  // window.
  field_funcs_struct editor_funcs_{ted_fenter, std_fexit, nullptr, nullptr, nullptr, 0};
};

TEST_F(ScreenkitTed, PositionsRunToTheLineFeedOrJustAfterTheText) {
  sed_type sed = Editor("abc\nde");
  EXPECT_TRUE(ted_GotoPosition(sed, 0, 3));   // on the line feed
  EXPECT_FALSE(ted_GotoPosition(sed, 0, 4));
  EXPECT_TRUE(ted_GotoPosition(sed, 1, 2));   // after the last character
  EXPECT_FALSE(ted_GotoPosition(sed, 1, 3));
  EXPECT_FALSE(ted_GotoPosition(sed, 2, 0));
  EXPECT_EQ(ted_GetLineLength(sed, 0), 3);
  EXPECT_EQ(ted_GetLineLength(sed, 1), 2);
  EXPECT_EQ(ted_GetLineLength(sed, 2), -1);
  int row, col;
  Pos(sed, &row, &col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 2);
  EXPECT_TRUE(ted_GotoPosition(sed, 0, 1));
  ted_GoEnd(sed);
  Pos(sed, &row, &col);
  EXPECT_EQ(col, 3);
  // A refused move leaves the cursor at column 3 of row 0. Going down and one to the left lands on
  // column 2, which row 1 does have.
  EXPECT_FALSE(ted_MoveChar(sed, 1, 0));  // line 1 is shorter
  EXPECT_TRUE(ted_MoveChar(sed, 1, -1));
  obj_Close(sed);
}

TEST_F(ScreenkitTed, UpAndDownKeepTheColumnOfTheLastSidewaysMove) {
  sed_type sed = Editor("abcdefgh\nab\nabcdefgh");
  ASSERT_TRUE(ted_GotoPosition(sed, 0, 6));
  int row, col;
  ASSERT_TRUE(ted_MoveLine(sed, 1));
  Pos(sed, &row, &col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 2);  // the shorter line's last position
  // Column 6 was remembered while the cursor stood at column 2 of the short line, so it returns
  // here.
  ASSERT_TRUE(ted_MoveLine(sed, 1));
  Pos(sed, &row, &col);
  EXPECT_EQ(col, 6);
  EXPECT_FALSE(ted_MoveLine(sed, 1));
  // A sideways move sets a new column to keep: 6 less 2 is 4, and that is where the move up two
  // lines ends.
  ASSERT_TRUE(ted_MoveChar(sed, 0, -2));
  ASSERT_TRUE(ted_MoveLine(sed, -2));
  Pos(sed, &row, &col);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 4);
  obj_Close(sed);
}

TEST_F(ScreenkitTed, AMoveToWhereTheCursorStandsIsNoMove) {
  sed_type sed = Editor("abcdefgh\nab\nabcdefgh");
  EXPECT_FALSE(ted_GotoPosition(sed, 0, 0));
  EXPECT_FALSE(ted_MoveChar(sed, 0, 0));
  // A loop that breaks lines every 0 characters stops after one feed.
  int feeds = 0;
  // The feed put in at row 0 leaves the cursor at row 1, column 0. Going there next is no move, so
  // the loop ends with one feed. The limit of 100 stops the test from running on if that rule
  // breaks.
  for (int row = 0; feeds < 100; ++row) {
    if (row > 0 && !ted_GotoPosition(sed, row, 0)) break;
    ASSERT_TRUE(ted_AddChar(sed, '\n'));
    ++feeds;
  }
  EXPECT_EQ(feeds, 1);
  // End on a line where the cursor already stands at the end still counts
  // as the last sideways move for Up and Down.
  ASSERT_TRUE(ted_GotoPosition(sed, 1, 6));
  ASSERT_TRUE(ted_MoveLine(sed, 1));
  // The kept column was 6 and the cursor already stands at column 2, the end of "ab". End must
  // still make 2 the kept column, or the next line would be entered at 6.
  ted_GoEnd(sed);
  ASSERT_TRUE(ted_MoveLine(sed, 1));
  int row, col;
  Pos(sed, &row, &col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 2);
  obj_Close(sed);
}

TEST_F(ScreenkitTed, LineFeedsAreInsertedDeletedAndShownAs0x14) {
  sed_type sed = Editor("abcdef");
  sed_Draw(sed);
  ASSERT_TRUE(ted_GotoPosition(sed, 0, 2));
  ASSERT_TRUE(ted_AddChar(sed, '\n'));
  int row, col;
  Pos(sed, &row, &col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(ted_GetLineCount(sed), 2);
  EXPECT_EQ(Row(2, 0, 4), std::string("ab\x14 "));
  EXPECT_EQ(Row(3, 0, 4), "cdef");
  char under[2];
  ted_GotoPosition(sed, 0, 2);
  // Reads one character from the cursor on: the text holds a real line feed, and 0x14 is only how
  // it is shown.
  EXPECT_EQ(ted_GetString(sed, under, 1), 1);
  EXPECT_EQ(under[0], '\n');
  EXPECT_TRUE(ted_DeleteString(sed, 0, 2, 1));
  EXPECT_EQ(ted_GetLineCount(sed), 1);
  // The blank after the text shows that no mark of the deleted feed stays on the screen.
  EXPECT_EQ(Row(2, 0, 7), "abcdef ");
  obj_Close(sed);
}

TEST_F(ScreenkitTed, AFeedAtTheEndLeavesAnEmptyLastLine) {
  sed_type sed = Editor("abcd");
  ted_GotoPosition(sed, 0, 4);
  ted_AddChar(sed, '\n');
  EXPECT_EQ(ted_GetLineCount(sed), 2);
  // The feed left the cursor on the empty line, and going to where it already stands returns
  // false, so it first has to move away.
  ASSERT_TRUE(ted_GotoPosition(sed, 0, 0));
  EXPECT_TRUE(ted_GotoPosition(sed, 1, 0));  // the empty line is a place
  EXPECT_FALSE(ted_DeleteString(sed, 1, 0, 1));  // nothing there
  obj_Close(sed);
}

TEST_F(ScreenkitTed, TheViewFollowsTheCursorSidewaysAndDown) {
  std::string longline(100, 'x');
  longline[60] = 'Y';
  sed_type sed = Editor((longline + "\n1\n2\n3\n4\n5\n6").c_str(), 5, 20);
  sed_Draw(sed);
  ASSERT_TRUE(ted_GotoPosition(sed, 0, 60));
  // The view is 20 columns wide and moves only as far as needed: column 60 appears in its last
  // column, 19. The cursor move redraws the window by itself.
  EXPECT_EQ(At(2, 19), 'Y');
  ASSERT_TRUE(ted_GotoPosition(sed, 6, 0));
  // Five rows from screen row 2 end at row 6, which now holds the last line.
  EXPECT_EQ(Row(6, 0, 1), "6");
  ted_GotoPosition(sed, 0, 0);
  EXPECT_EQ(Row(2, 0, 3), "xxx");
  obj_Close(sed);
}

TEST_F(ScreenkitTed, MarkedCharactersTakeAColour) {
  menu_type menu = menu_Open();
  menu_Printf(menu, " Percent\n\n%s", std::string(51, ' '));
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetColors(sed, 0x17, 0x17, 0x70);
  sed_Draw(sed);
  ted_GotoPosition(sed, 2, 1);
  for (int i = 0; i < 3; ++i) {
    ted_SetMark(sed, TED_MARK);
    // Coloured before the cursor moves on, so each pass covers the one character under it. Three
    // passes from column 1 colour columns 1 to 3 and leave 0 and 4 as they were.
    ted_copy(sed, TED_ATTR, 0x4F);
    ted_MoveChar(sed, 0, 1);
    ted_SetMark(sed, TED_NOMARK);
  }
  sed_Draw(sed);
  EXPECT_EQ(Attr(2, 0), 0x17);
  EXPECT_EQ(Attr(2, 1), 0x4F);
  EXPECT_EQ(Attr(2, 3), 0x4F);
  EXPECT_EQ(Attr(2, 4), 0x17);
  obj_Close(sed);
}

TEST_F(ScreenkitTed, EditorWindowRunsWithTheCursorInTheText) {
  sed_type sed = Editor("hello");
  ted_GotoPosition(sed, 0, 3);
  static sed_type seen;
  // Reset so that the check after the run fails if the handler was never called.
  seen = nullptr;
  sed_SetSpecial(sed, [](sed_type s, int) -> int {
    seen = s;
    int row, col;
    EXPECT_TRUE(screenkit::headless::cursor(&row, &col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 3);
    // F5 is not taken here; with the queue then empty, an Esc follows and ends the run with 0.
    return 0;
  });
  Keys({key::F5});
  EXPECT_EQ(win_Go(sed), 0);
  EXPECT_EQ(seen, sed);
  obj_Close(sed);
}

}  // namespace
