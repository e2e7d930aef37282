// The layout language and its printf conversions.
#include <gtest/gtest.h>

#include <cstring>

#include "headless_fixture.h"

namespace {

class ScreenkitLayout : public HeadlessScreen {
 protected:
  // The text of the menu with its fields shown, as a window would show it.
  static std::string Shown(menu_type menu, int row) {
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    sed_Draw(sed);
    std::string text = Row(row, 0, sed_GetWidth(sed));
    // Closing the sed is all the clean-up here; the tests that open no sed call menu_Destroy
    // instead.
    obj_Close(sed);
    return text;
  }
};

TEST_F(ScreenkitLayout, PositionsTextAtRowAndColumn) {
  menu_type menu = menu_Open();
  menu_Printf(menu, "@p[%d,%d]Press ESC", 2, 5);
  menu_Printf(menu, "@p[0,1]top");
  menu_Flush(menu);
  // The text at row 2, column 5 is 9 characters long: 3 rows and 5 + 9 = 14 columns.
  EXPECT_EQ(menu_GetRows(menu), 3);
  EXPECT_EQ(menu_GetCols(menu), 14);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  sed_Draw(sed);
  EXPECT_EQ(Row(0, 0, 14), " top          ");
  EXPECT_EQ(Row(2, 5, 9), "Press ESC");
  obj_Close(sed);
}

TEST_F(ScreenkitLayout, FieldTemplatesShowVariablePositionsAndLiterals) {
  char var[8] = "abcdef";
  menu_type menu = menu_Open();
  // @[3,#] repeats # three times, giving three variable positions, while @# is a literal #. The
  // width is 1 + 3 + 1 + 1 = 6, and only abc of the variable fits.
  menu_Printf(menu, "@f[<@[3,#]@#>]", var, &string_funcs);
  menu_Flush(menu);
  field_type field = &menu->fields[0];
  EXPECT_EQ(field->width(), 6);
  EXPECT_EQ(field->positions(), 3);
  EXPECT_EQ(Shown(menu, 0), "<abc#>");
}

TEST_F(ScreenkitLayout, FieldDataItemsAndTheirCount) {
  menu_type menu = menu_Open();
  // Each field takes its variable, its functions and then its data items: one for @fd, two for
  // @fd2. The second field begins at column 6, after the 6 characters of "Input ".
  menu_Printf(menu, "@fd[Input ]@fd2[ Two ]", nullptr, &string_funcs, "first prompt", nullptr, &string_funcs,
              "second prompt", "7");
  menu_Flush(menu);
  ASSERT_EQ(menu->fields.size(), 2u);
  EXPECT_STREQ(field_GetData(&menu->fields[0], 0), "first prompt");
  EXPECT_EQ(field_GetData(&menu->fields[0], 1), nullptr);
  EXPECT_STREQ(field_GetData(&menu->fields[1], 1), "7");
  EXPECT_EQ(menu->fields[1].col, 6);
  menu_Destroy(menu);
}

struct ConversionCase {
  const char* format;
  const char* expected;
};

class ScreenkitConversions : public ScreenkitLayout, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ScreenkitConversions, PrintLikePrintf) {
  menu_type menu = menu_Open();
  // The same four arguments go with every format, and a case uses as many as it needs. The first
  // is a long, so a format that opens with %s meets the wrong kind.
  menu_Printf(menu, GetParam().format, 42L, "name", 'x', 7);
  menu_Flush(menu);
  EXPECT_EQ(menu->text, GetParam().expected);
  menu_Destroy(menu);
}

INSTANTIATE_TEST_SUITE_P(
    Printf, ScreenkitConversions,
    ::testing::Values(ConversionCase{"%9ld|%s|%c|%02d", "       42|name|x|07"},
                      ConversionCase{"100%%", "100%"},
                      ConversionCase{"%-4d|%.2s", "42  |na"},
                      // Conversions beyond the arguments passed show nothing.
                      ConversionCase{"%d %s %c %d %s %d|", "42 name x 7  |"},
                      // A conversion of the wrong kind shows nothing.
                      ConversionCase{"%s|", "|"},
                      // %n writes nothing, takes nothing.
                      ConversionCase{"a%nb%d", "ab42"}));

TEST_F(ScreenkitLayout, TextFromOutsideCannotReachMemory) {
  // A layout text as a user or a file might give it, with no arguments.
  menu_type menu = menu_Open();
  menu_Printf(menu, "%s%s%s%n%d@f[###]@fd9[#]%*d");
  menu_Flush(menu);
  EXPECT_EQ(menu->text.find('%'), std::string::npos);
  ASSERT_EQ(menu->fields.size(), 2u);
  EXPECT_EQ(menu->fields[0].var, nullptr);
  // @fd9 asks for nine data items and none was passed, so even the last, index 8, reads as null.
  EXPECT_EQ(field_GetData(&menu->fields[1], 8), nullptr);
  menu_Destroy(menu);
}

// A line of exactly 20 characters stays whole, and the blank at which a line breaks may stand past
// the width: "recognize input as a " has 21.
TEST_F(ScreenkitLayout, WordWrapEndsLinesAfterTheLastBlankWithinTheWidth) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"Zivo does not recognize input as a DBF file", {"Zivo does not ", "recognize input as a ", "DBF file"}},
      {"Cannot output without first defining type", {"Cannot output ", "without first ", "defining type"}},
      {"Input file not found", {"Input file not found"}},
  };
  for (const Case& c : cases) {
    menu_type menu = menu_Open();
    menu_SetWrapWidth(menu, 20);
    menu_Printf(menu, c.text);
    EXPECT_EQ(menu_RecalcSize(menu), static_cast<int>(c.lines.size())) << c.text;
    // The row is taken from the lines wrapped so far: 3 lines put the note on row 4, with row 3
    // left empty between.
    menu_Printf(menu, "@p[%d,%d]Press ESC", menu_RecalcSize(menu) + 1, 5);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    sed_Draw(sed);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(Row(static_cast<int>(i), 0, static_cast<int>(c.lines[i].size())), c.lines[i]);
    EXPECT_EQ(Row(static_cast<int>(c.lines.size()) + 1, 5, 9), "Press ESC");
    obj_Close(sed);
  }
}

TEST_F(ScreenkitLayout, ArrayVariableIsNeverWrittenPastItsSize) {
  struct {
    char var[4];
    char guard[4];
  } buffer = {"ab", "zzz"};
  menu_type menu = menu_Open();
  // The field has ten positions but var is an array of four: three characters and the terminator.
  // guard follows var directly, so a write past the end would change it.
  menu_Printf(menu, "@f[##########]", buffer.var, &string_funcs);
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  Keys({key::OfChar('1'), key::OfChar('2'), key::OfChar('3'), key::OfChar('4'), key::OfChar('5'), key::Enter});
  win_Go(sed);
  obj_Close(sed);
  EXPECT_STREQ(buffer.var, "123");
  EXPECT_STREQ(buffer.guard, "zzz");
}

}  // namespace
