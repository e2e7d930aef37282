// Windows on the screen: stacking, uncovering, the kit's borders, and what
// a run without a terminal does when a key is wanted.
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "screenkit/cp437.h"

namespace {

// Opens windows on the headless screen and compares the characters and colours of single cells
// after drawing, covering and closing them. Other tests ask the keyboard directly, without a
// running window, to fix what waiting, polling and clearing do. Opening does not draw: text
// reaches the screen with sed_Draw or win_Expose.
class ScreenkitWindows : public HeadlessScreen {
 protected:
  // The text is itself the format string, so a percent sign or an @ code in it would be
  // interpreted. The caller draws and closes the window.
  static sed_type TextWindow(const char* text, int row, int col) {
    menu_type menu = menu_Open();
    menu_Printf(menu, text);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    bord_SetPosition(sed, row, col);
    return sed;
  }
};

TEST_F(ScreenkitWindows, ClosingAWindowUncoversWhatLayUnder) {
  sed_type below = TextWindow("AAAAAAAAAA", 5, 10);
  sed_SetColors(below, 0x17, 0x17, 0x70);
  sed_Draw(below);
  sed_type above = TextWindow("BBB", 5, 12);
  sed_Draw(above);
  EXPECT_EQ(Row(5, 10, 10), "AABBBAAAAA");
  obj_Close(above);
  // No draw call comes between: closing the upper window brings back the covered letters along
  // with their colours.
  EXPECT_EQ(Row(5, 10, 10), "AAAAAAAAAA");
  EXPECT_EQ(Attr(5, 12), 0x17);
  obj_Close(below);
  EXPECT_EQ(Row(5, 10, 10), std::string(10, ' '));
}

TEST_F(ScreenkitWindows, BoxBordersFrameTheInsideWithTheTitleOnTop) {
  struct Case {
    bd_fptr cls;
    unsigned char top_left, top, right, bottom_right;
    bool title;
  } cases[] = {
      {bd_1, 0xDA, 0xC4, 0xB3, 0xD9, true},
      {bd_2, 0xC9, 0xCD, 0xBA, 0xBC, true},
      {bd_plain, 0xDA, 0xC4, 0xB3, 0xD9, false},
  };
  for (const Case& c : cases) {
    sed_type sed = TextWindow("inside text", 3, 4);
    ASSERT_TRUE(win_SetBorder(sed, c.cls));
    bord_SendMsg(sed, BDM_SETTITLE, const_cast<char*>("T"), nullptr);
    // With a border the position is that of the frame's corner, so the inside starts at row 4,
    // column 5. Eleven characters put the right side at column 16.
    bord_SetPosition(sed, 3, 4);
    sed_Draw(sed);
    EXPECT_EQ(At(3, 4), c.top_left);
    EXPECT_EQ(At(4, 5 + 11), c.right);
    EXPECT_EQ(At(5, 16), c.bottom_right);
    EXPECT_EQ(Row(4, 5, 11), "inside text");
    // The title with a blank on each side takes 3 of 11 columns, which leaves 4 before it: 5 plus
    // 4 is 9. bd_plain gets the same message but shows no title.
    EXPECT_EQ(Row(3, 9, 3) == " T ", c.title);
    obj_Close(sed);
  }
}

TEST_F(ScreenkitWindows, PopUpIsCentredWithItsContentsHeight) {
  menu_type inner = menu_Open();
  menu_Printf(inner, "12345");
  sed_type message = sed_ReallyOpen(inner, sedwin_Class);
  menu_type outer = menu_Open();
  menu_Printf(outer, "@p[2,5]@fb[]", nullptr, nullptr, message);
  sed_type frame = sed_ReallyOpen(outer, sedwin_Class);
  win_SetBorder(frame, bd_2);
  // The height is left open and follows the contents: a message of one line at row 2 needs 3 rows.
  // The frame makes that 5 by 32, and centring gives row 10, as 25 less 5 halved, and column 24,
  // as 80 less 32 halved.
  pop_SetParms(frame, -1, -1, -1, 30);
  sed_Draw(frame);
  EXPECT_EQ(sed_GetHeight(frame), 3);
  EXPECT_EQ(sed_GetWidth(frame), 30);
  // Outer box 32 by 5 on 80 by 25.
  EXPECT_EQ(At(10, 24), 0xC9);
  EXPECT_EQ(At(14, 55), 0xBC);
  // Inside the frame starts at row 11, column 25; the field's offset of 2 and 5 leads to row 13,
  // column 30.
  EXPECT_EQ(Row(13, 30, 5), "12345");
  obj_Close(frame);
}

TEST_F(ScreenkitWindows, AWindowTooLargeForTheDisplayIsKeptOnIt) {
  sed_type sed = TextWindow("x", 5, 0);
  sed_SetWidth(sed, disp_GetWidth());
  win_SetBorder(sed, bd_1);
  sed_Draw(sed);
  opbox box;
  bord_GetBox(sed, &box);
  // The box is relative to the window's column. An inside of 80 with two sides would take 82
  // columns, yet the frame must end at 79.
  EXPECT_EQ(sed->col + box.leftcol, 0);
  EXPECT_EQ(sed->col + box.rightcol, 79);
  obj_Close(sed);
}

TEST_F(ScreenkitWindows, WithNoKeysLeftAWaitGetsEscAndAMessageIsTold) {
  sed_type sed = TextWindow("Input file not found", 10, 10);
  sed_Draw(sed);
  testing::internal::CaptureStderr();
  EXPECT_EQ(kb_Read(), key::Esc);
  // The second wait gets Esc as well, but the window's text is written to stderr only once.
  EXPECT_EQ(kb_Read(), key::Esc);
  std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(told, "Input file not found\n");
  obj_Close(sed);
}

TEST_F(ScreenkitWindows, PollingDoesNotConsumeAndClearEmpties) {
  EXPECT_FALSE(kb_CheckWait(0));
  Keys({key::F1, key::Enter});
  // A check leaves the key in the queue, so the read still gets F1; clearing then drops the Enter.
  EXPECT_TRUE(kb_CheckWait(0));
  EXPECT_EQ(kb_Read(), key::F1);
  kb_Clear();
  EXPECT_FALSE(kb_CheckWait(0));
}

TEST_F(ScreenkitWindows, APressNoWindowTakesIsNoWaitingKey) {
  sedwin_MouseInit();
  screenkit::headless::push_mouse(3, 3);
  EXPECT_FALSE(kb_CheckWait(0));
  // This press lies before F2 in the queue and is passed over, so that the read returns F2.
  screenkit::headless::push_mouse(3, 3);
  Keys({key::F2});
  EXPECT_TRUE(kb_CheckWait(0));
  EXPECT_EQ(kb_Read(), key::F2);
}

TEST_F(ScreenkitWindows, InsKeyTogglesTheKeyboardInsertState) {
  bool before = kb_GetInsert();
  Keys({key::Ins});
  // The state changes as the key is read, without any window running.
  kb_Read();
  EXPECT_NE(kb_GetInsert(), before);
}

TEST_F(ScreenkitWindows, MessageWindowShowsItsTextAndClearsTheRow) {
  opbox row{0, 0, 0, 79};
  win_type msg = win_Open(msgwin_Class, &row);
  win_SetAttr(msg, 0x1E);
  msgwin_SetMsg(msg, "hello");
  win_Expose(msg);
  EXPECT_EQ(Row(0, 0, 7), "hello  ");
  // The window's colour reaches the last column, far beyond the five letters.
  EXPECT_EQ(Attr(0, 79), 0x1E);
  obj_Close(msg);
}

TEST_F(ScreenkitWindows, CodePage437IsShownAsUnicode) {
  // The control codes 0x14, 0x1E and 0x1F have visible signs too; the editor shows a line feed
  // with the first of them.
  EXPECT_EQ(screenkit::Cp437ToUtf8("\xDA\xC4\xB7\xFA\x14\x1E\x1F"), "┌─╖·¶▲▼");
  EXPECT_EQ(screenkit::UnicodeToCp437(U'é'), 0x82);
}

}  // namespace
