// The three border classes: frames, titles, separators, lights and prompt
// rows, and what they answer to the kit.
#include <gtest/gtest.h>

#include <string>

#include "bdnull.h"
#include "bdstd.h"
#include "bdtitle.h"
#include "headless_fixture.h"

namespace {

// Opens windows on the headless screen, draws them and reads the cells back, so that frames, title
// rows, prompt rows and lights are pinned to exact characters and positions. Framed gives a window
// its border class, Title and Prompt send that border its messages, and the test draws the window
// and closes it with obj_Close.
class ZivoKitBorders : public HeadlessScreen {
 protected:
  // A window of `rows` lines of text, inside h by w at screen row 5, column 10.
  static sed_type Framed(bd_fptr cls, int rows = 3, int h = 3, int w = 20) {
    menu_type menu = menu_Open();
    // More lines than h leave contents beyond the visible rows, which is what the lights test
    // needs.
    for (int i = 0; i < rows; ++i) menu_Printf(menu, "@f[line %d]\n", nullptr, &box_funcs, i);
    menu_Flush(menu);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    sed_SetHeight(sed, h);
    sed_SetWidth(sed, w);
    EXPECT_TRUE(win_SetBorder(sed, cls));
    // The position is that of the frame's corner, not of the text. side_top is negative, -1
    // without a title, so the corner goes to row 4 and column 7 and the text starts at row 5,
    // column 10.
    bord_SetPosition(sed, 5 - (-sed->side_top), 10 - 3);
    return sed;
  }
  static void Title(sed_type sed, const char* text) {
    EXPECT_EQ(bord_SendMsg(sed, BDM_SETTITLE, const_cast<char*>(text), nullptr), 1);
  }
  static void Prompt(sed_type sed, const char* text) {
    bord_SendMsg(sed, BDM_PROMPT, const_cast<char*>(text), nullptr);
  }
};

// The class function is called directly with a null first argument, so BDM_WHO has to be answered
// without a window.
TEST_F(ZivoKitBorders, IdentifyAnswers) {
  struct Case {
    bd_fptr cls;
    unsigned whole, number;
  } cases[] = {{bd_std, 102, 509}, {bd_title, 20, 510}, {bd_null, 100, 507}};
  for (const Case& c : cases) {
    bord_who who;
    EXPECT_EQ(c.cls(nullptr, BDM_WHO, nullptr, &who), 1);
    EXPECT_EQ(who.common_size, 14u);
    EXPECT_EQ(who.whole_size, c.whole);
    EXPECT_EQ(who.class_number, c.number);
  }
}

TEST_F(ZivoKitBorders, StdFrameWithPromptRowAndSeparators) {
  sed_type sed = Framed(bd_std);
  // The prompt is sent before the first drawing and has to appear with it. Three text rows from
  // row 5 put the separator at row 8, the prompt at row 9 and the bottom frame at row 10.
  Prompt(sed, "the prompt");
  sed_Draw(sed);
  // Inside at rows 5-7, columns 10-29.
  ASSERT_EQ(sed->row, 5);
  ASSERT_EQ(sed->col, 10);
  EXPECT_EQ(At(4, 7), 0xDA);
  EXPECT_EQ(At(4, 8), 0xC4);
  EXPECT_EQ(At(4, 30), 0xB7);
  EXPECT_EQ(At(5, 30), 0xBA);
  EXPECT_EQ(At(5, 7), 0xB3);
  EXPECT_EQ(Row(5, 8, 2), "  ");
  EXPECT_EQ(Row(5, 10, 6), "line 0");
  // Separator, prompt row, bottom frame.
  EXPECT_EQ(Row(8, 7, 24), "\xC3" + std::string(22, '\xC4') + "\xB6");
  EXPECT_EQ(Row(9, 8, 22), "the prompt            ");
  EXPECT_EQ(At(9, 7), 0xB3);
  EXPECT_EQ(At(10, 7), 0xD4);
  EXPECT_EQ(At(10, 8), 0xCD);
  EXPECT_EQ(At(10, 30), 0xBC);
  obj_Close(sed);
}

// A wrapped line keeps the blank it breaks at: "Settings for ASCII " is 19 characters, and the
// next word would pass column 21. A line feed in the title also starts a new row.
TEST_F(ZivoKitBorders, TitleRowsGrowTheFrameUpward) {
  struct Case {
    bd_fptr cls;
    const char* title;
    std::vector<std::string> lines;
  } cases[] = {
      // bd_std wraps to w + 1 = 21 columns, bd_title to w + 2 = 22.
      {bd_std, "Select type of input", {"Select type of input"}},
      {bd_std, "Settings for ASCII delimited input", {"Settings for ASCII ", "delimited input"}},
      {bd_title, "one two three four five six", {"one two three four ", "five six"}},
      {bd_title, "Line one\nLine two", {"Line one", "Line two"}},
  };
  for (const Case& c : cases) {
    sed_type sed = Framed(c.cls);
    Title(sed, c.title);
    // Placed again once the title has changed side_top. With two title rows the corner is at row
    // 1, the titles at rows 2 and 3, the separator at row 4 and the text at row 5.
    bord_SetPosition(sed, 1, 7);
    sed_Draw(sed);
    const int t = static_cast<int>(c.lines.size());
    EXPECT_EQ(sed->side_top, -(t + 2)) << c.title;
    const int inside = sed->row;
    EXPECT_EQ(inside, 1 + t + 2);
    EXPECT_EQ(At(1, 7), 0xDA);
    for (int i = 0; i < t; ++i)
      EXPECT_EQ(Row(2 + i, 8, static_cast<int>(c.lines[i].size())), c.lines[i]) << c.title;
    EXPECT_EQ(Row(inside - 1, 7, 24), "\xC3" + std::string(22, '\xC4') + "\xB6");
    obj_Close(sed);
  }
}

// bd_title takes the prompt message without making room for it: the bottom frame stays right below
// the text, at row 8.
TEST_F(ZivoKitBorders, TitleFrameHasNoPromptRow) {
  sed_type sed = Framed(bd_title);
  Prompt(sed, "not shown");
  sed_Draw(sed);
  EXPECT_EQ(At(8, 7), 0xD4);
  EXPECT_EQ(At(8, 30), 0xBC);
  EXPECT_EQ(Row(9, 0), std::string(80, ' '));
  obj_Close(sed);
}

TEST_F(ZivoKitBorders, LightsShowContentsBeyondTheVisibleRows) {
  for (bd_fptr cls : {bd_std, bd_title}) {
    sed_type sed = Framed(cls, 6, 3);
    sed_Draw(sed);
    EXPECT_EQ(At(5, 8), ' ');
    EXPECT_EQ(At(7, 8), 0x1F);
    screenkit::headless::push_keys({key::Down, key::Down, key::Down, key::Esc});
    // Static, so that the lambda can use them without a capture. Each call overwrites them, and
    // the values of the last call remain.
    static unsigned char up_light, down_light;
    screenkit::headless::set_key_watch([] {
      up_light = screenkit::headless::cell_char(5, 8);
      down_light = screenkit::headless::cell_char(7, 8);
    });
    win_Go(sed);
    screenkit::headless::set_key_watch(nullptr);
    // At the Esc the cursor was on line 3: contents above and below.
    EXPECT_EQ(up_light, 0x1E);
    EXPECT_EQ(down_light, 0x1F);
    obj_Close(sed);
  }
}

TEST_F(ZivoKitBorders, PromptIsCutAt80AndAnEqualOneIsNotRepainted) {
  sed_type sed = Framed(bd_std, 3, 3, 76);
  sed_Draw(sed);
  // Index 79 holds the 80th character, the last one kept. Sending the same 90 characters again
  // must count as equal although the kept text is shorter.
  std::string longer(90, 'p');
  longer[79] = 'E';
  Prompt(sed, longer.c_str());
  unsigned paints = win_PaintCount(sed);
  Prompt(sed, longer.c_str());
  EXPECT_EQ(win_PaintCount(sed), paints);
  Prompt(sed, "other");
  EXPECT_GT(win_PaintCount(sed), paints);
  Prompt(sed, longer.c_str());
  // w + 2 = 78 columns of it show.
  EXPECT_EQ(Row(sed->row + sed->height + 1, sed->col - 2, 78), std::string(78, 'p'));
  obj_Close(sed);
}

// Without a frame the text starts exactly at the given position. The prompt goes to screen row 0
// in the window's colours, padded to column 79, and closing the window blanks that row.
TEST_F(ZivoKitBorders, NullBorderShowsPromptsOnTheTopRowAndNoFrame) {
  menu_type menu = menu_Open();
  menu_Printf(menu, "@fd[field]", nullptr, &box_funcs, "a prompt");
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetColors(sed, 0x1E, 0x1E, 0x1E);
  ASSERT_TRUE(win_SetBorder(sed, bd_null));
  bord_SetPosition(sed, 6, 4);
  sed_Draw(sed);
  EXPECT_EQ(sed->row, 6);
  EXPECT_EQ(Row(5, 0), std::string(80, ' '));
  EXPECT_EQ(Row(6, 4, 5), "field");
  Prompt(sed, "a prompt");
  EXPECT_EQ(Row(0, 0, 10), "a prompt  ");
  EXPECT_EQ(Attr(0, 79), 0x1E);
  obj_Close(sed);
  EXPECT_EQ(Row(0), std::string(80, ' '));
}

TEST_F(ZivoKitBorders, NullBorderMessageWindowStaysUnderWindowsInFront) {
  menu_type menu = menu_Open();
  menu_Printf(menu, "status");
  sed_type owner = sed_ReallyOpen(menu, sedwin_Class);
  win_SetBorder(owner, bd_null);
  bord_SetPosition(owner, 10, 0);
  sed_Draw(owner);
  menu_type cover = menu_Open();
  menu_Printf(cover, "COVER");
  sed_type above = sed_ReallyOpen(cover, sedwin_Class);
  sed_Draw(above);
  // The owner is behind the other window when its prompt arrives, so the text must be painted
  // underneath and come to light when the front window closes.
  Prompt(owner, "prompt text");
  EXPECT_EQ(Row(0, 0, 5), "COVER");
  obj_Close(above);
  EXPECT_EQ(Row(0, 0, 6), "prompt");
  obj_Close(owner);
}

}  // namespace
