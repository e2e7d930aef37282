// The status line and the small screen routines of module borrow.
#include <gtest/gtest.h>

#include <cstring>

#include "borrow.h"
#include "headless_fixture.h"
#include "massage_style.h"

namespace {

// Runs each test with an open status line on the headless screen and compares the module's text
// buffers with the cells on row 0. The form and menu tests further down drive the key hooks
// instead, either through win_Go with queued keys or by calling the hook directly.
class ZivoKitBorrow : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    // The corner's normal attribute, which wait_box(0) has to bring back.
    yechar = 0x0E;
    open_status_line();
  }
  void TearDown() override {
    close_status_line();
    HeadlessScreen::TearDown();
  }
};

// The number is right-aligned in the five columns 75 to 79. 99999 is the largest that fits; a
// longer one shows as five asterisks, not as cut digits.
TEST_F(ZivoKitBorrow, CornerNumber) {
  struct Case {
    long n;
    const char* shown;
  } cases[] = {{1, "    1"}, {81, "   81"}, {99999, "99999"}, {100000, "*****"}, {123456789, "*****"}};
  for (const Case& c : cases) {
    corner_number(c.n);
    EXPECT_STREQ(top_right, c.shown);
    EXPECT_EQ(Row(0, 75, 5), c.shown);
  }
}

// The colour set by wait_box(2) outlasts the call: a number written afterwards still appears in
// 0x70, until wait_box(0) blanks the corner.
TEST_F(ZivoKitBorrow, WaitBoxColoursTheCorner) {
  wait_box(2);
  EXPECT_STREQ(top_right, "    ");
  EXPECT_EQ(Attr(0, 75), 0x70);
  corner_number(5);
  EXPECT_EQ(Attr(0, 79), 0x70);
  EXPECT_EQ(At(0, 79), '5');
  wait_box(0);
  EXPECT_EQ(Attr(0, 75), 0x0E);
  EXPECT_EQ(Row(0, 75, 5), "     ");
}

// The name begins after the last backslash, slash or colon and fills exactly 12 columns, padded
// with blanks or cut, as "averyverylongname.txt" becomes "AVERYVERYLON".
TEST_F(ZivoKitBorrow, StatusInfoPutsTheNamePartInCapitals) {
  struct Case {
    const char* path;
    const char* shown;
  } cases[] = {
      {"C:\\DATA\\report.prn", "REPORT.PRN  "},
      {"A:X.TXT", "X.TXT       "},
      {"averyverylongname.txt", "AVERYVERYLON"},
      {"/home/user/data/input.csv", "INPUT.CSV   "},
      {"", "            "},
  };
  // Copies 40 characters without a terminating NUL, so the rest of the line stays in place. A
  // title has to be there, or status_info would change only the buffer and not the screen.
  std::memcpy(status_line, "ZIVO (FOR TABULON) - MAIN MENU          ", 40);
  for (const Case& c : cases) {
    std::strcpy(fname, c.path);
    status_info(41);
    EXPECT_EQ(std::string(status_line + 41, 12), c.shown) << c.path;
    EXPECT_EQ(Row(0, 41, 12), c.shown) << c.path;
  }
  // A NUL written into the middle of the line, by a short name for example, would make this length
  // smaller.
  EXPECT_EQ(std::strlen(status_line), static_cast<size_t>(STATUS_LINE_LENGTH));
}

TEST_F(ZivoKitBorrow, StatusInfoWaitsForAScreenTitle) {
  std::strcpy(fname, "C:\\DATA\\report.prn");
  status_info(41);
  EXPECT_EQ(std::string(status_line + 41, 12), "REPORT.PRN  ");
  EXPECT_EQ(Row(0, 41, 12), std::string(12, ' '));
  // These 30 characters and 11 blanks lead up to offset 41, where the name already waits; popper
  // then shows both.
  std::memcpy(status_line, "ZIVO (FOR TABULON) - INPUT    ", 30);
  popper();
  EXPECT_EQ(Row(0, 0, 53), "ZIVO (FOR TABULON) - INPUT    " + std::string(11, ' ') + "REPORT.PRN  ");
}

// A backslash must be followed by three decimal digits of at most 255. "a\0651" gives "a", then
// code 65, "A", then a plain "1"; "\256" is out of range and "\09x" is a digit short.
TEST_F(ZivoKitBorrow, Decipher) {
  struct Case {
    const char* text;
    int result;
    const char* decoded;
  } cases[] = {
      {"\\009", 1, "\t"}, {"a\\0651", 1, "aA1"}, {"\\092", 1, "\\"}, {";", 1, ";"},
      {"\\256", 0, nullptr}, {"\\9", 0, nullptr}, {"\\09x", 0, nullptr}, {"x\\", 0, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decipher(c.text), c.result) << c.text;
    if (c.decoded) {
      EXPECT_STREQ(pr_setout, c.decoded) << c.text;
    }
  }
  EXPECT_EQ(decipher("\\000"), 1);
  EXPECT_EQ(pr_setout[0], '\0');
}

TEST_F(ZivoKitBorrow, DecipherOfALongTextKeepsWithinItsBuffer) {
  std::string longer(60, 'a');
  EXPECT_EQ(decipher(longer.c_str()), 1);
  EXPECT_EQ(std::strlen(pr_setout), 39u);
  // The bad code stands after the 60th character, beyond the 39 that are stored, and is still
  // refused: checking goes on where storing has stopped.
  EXPECT_EQ(decipher((longer + "\\999").c_str()), 0);
}

TEST_F(ZivoKitBorrow, ColorMeGivesDialogColoursUnlessMonochrome) {
  menu_type menu = menu_Open();
  menu_Printf(menu, "@f[item]", nullptr, &box_funcs);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  dialog_color = 0x17;
  mono = 0;
  color_me(sed, 0);
  EXPECT_EQ(sed->reg, 0x17);
  EXPECT_EQ(sed->back, 0x17);
  EXPECT_EQ(sed->sel, 0x70);
  EXPECT_EQ(sed->mouse, nullptr);
  color_me(sed, 1);
  EXPECT_EQ(sed->mouse, sedmou_Track);
  obj_Close(sed);
  // A new window is needed, because the first one already carries the dialog colours and could not
  // show that the defaults are left alone.
  menu = menu_Open();
  menu_Printf(menu, "@f[item]", nullptr, &box_funcs);
  sed = sed_ReallyOpen(menu, sedwin_Class);
  const std::uint8_t kit_default = sed->reg;
  mono = 1;
  color_me(sed, 0);
  EXPECT_EQ(sed->reg, kit_default);
  // mono is a global and would carry over into later tests.
  mono = 0;
  obj_Close(sed);
}

// The array sizes match the fields: four places or one, plus the terminating NUL. The second field
// also gets the list of answers it accepts.
sed_type DelimiterForm(char (&a)[5], char (&b)[2]) {
  menu_type menu = menu_Open();
  menu_Printf(menu, "\n  Delimiter character   @fd1[####]\n\n", a, &string_funcs, "help one");
  menu_Printf(menu, "  Are character fields \"quoted\"?   @fd2[#]\n", b, &string_funcs, "help two", "Y,y,N,n");
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetSpecial(sed, spc_defaults);
  sed_SetMouse(sed, sedmou_Track);
  return sed;
}

// The result is the number of the field the cursor is on, counted from 1, and 0 for Esc. Two
// Enters go from field 1 to 2 and back, so F3 then gives 1.
TEST_F(ZivoKitBorrow, DelimiterFormHook) {
  struct Case {
    const char* name;
    std::vector<unsigned> keys;
    int result;
  } cases[] = {
      {"F3 on the first field accepts", {key::F3}, 1},
      {"F3 on the second field accepts", {key::Down, key::F3}, 2},
      {"Enter on the last field goes back to the first", {key::Enter, key::Enter, key::F3}, 1},
      {"Esc cancels", {key::Enter, key::Esc}, 0},
      {"a press on a field accepts", {key::MouseHere}, 1},
  };
  for (const Case& c : cases) {
    char a[5] = ",", b[2] = "Y";
    sed_type sed = DelimiterForm(a, b);
    for (unsigned k : c.keys) screenkit::headless::push_key(k);
    EXPECT_EQ(win_Go(sed), c.result) << c.name;
    obj_Close(sed);
  }
}

TEST_F(ZivoKitBorrow, DelimiterFormAcceptsAMouseClickOnTheSecondField) {
  char a[5] = ",", b[2] = "Y";
  sed_type sed = DelimiterForm(a, b);
  bord_SetPosition(sed, 4, 0);
  sedwin_MouseInit();
  sed_Draw(sed);
  // The answer field: row 3 of the window, after its 35-column label.
  screenkit::headless::push_mouse(4 + 3, 35);
  EXPECT_EQ(win_Go(sed), 2);
  obj_Close(sed);
}

// The hook returns 1 when it has moved the cursor itself and 0 when the menu should handle the
// key. Left on the first of three items goes to field 2; Left there is an ordinary move and is
// passed on.
TEST_F(ZivoKitBorrow, MenuWrapHookOnlyAtTheEnds) {
  menu_type menu = menu_Open();
  for (const char* item : {"@f[ A ]", "@f[ B ]", "@f[ C ]"}) menu_Printf(menu, item, nullptr, &box_funcs);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  EXPECT_EQ(spc_menu_wrap(sed, static_cast<int>(key::Left)), 1);
  EXPECT_EQ(sed_GetFieldNo(sed), 2);
  EXPECT_EQ(spc_menu_wrap(sed, static_cast<int>(key::Left)), 0);
  EXPECT_EQ(spc_menu_wrap(sed, static_cast<int>(key::Right)), 1);
  EXPECT_EQ(sed_GetFieldNo(sed), 0);
  EXPECT_EQ(spc_menu_wrap(sed, static_cast<int>(key::Enter)), 0);
  obj_Close(sed);
}

}  // namespace
