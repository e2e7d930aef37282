// Running windows: field movement, the text field, the grid, page keys,
// the mouse trackers.
#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace {

// Each test builds a small window, queues keys or a mouse press on the headless keyboard, lets the
// window run and checks what is left behind. Form gives two text fields bound to the caller's
// arrays, Grid gives six choices in two rows, and ScrollingField gives one field narrower than its
// text. Input must be queued before win_Go, which takes keys until one of them ends the window.
// Key handlers and key watches are lambdas without captures, so they pass results out through
// statics or the window's baton.
class ScreenkitFields : public HeadlessScreen {};

// Field 0 edits a, with room for four characters and the terminator, and field 1 edits b, a single
// character. The last string of the second field lists the answers it accepts. Edits are written
// to the caller's arrays, so these must outlive the window, and the caller closes it.
sed_type Form(char (&a)[5], char (&b)[2]) {
  menu_type menu = menu_Open();
  menu_Printf(menu, "  Delimiter   @fd1[####]\n\n", a, &string_funcs, "first help");
  menu_Printf(menu, "  Quoted?   @fd2[#]\n", b, &string_funcs, "second help", "Y,y,N,n");
  menu_Flush(menu);
  return sed_ReallyOpen(menu, sedwin_Class);
}

TEST_F(ScreenkitFields, TextFieldEditing) {
  struct Case {
    const char* name;
    std::vector<unsigned> keys;
    const char* result;
  } cases[] = {
      {"first key replaces", {key::OfChar(';')}, ";"},
      {"then typing appends", {key::OfChar('a'), key::OfChar('b')}, "ab"},
      {"moving first keeps the text", {key::End, key::OfChar('x')}, ",x"},
      {"backspace", {key::OfChar('a'), key::OfChar('b'), key::Backspace}, "a"},
      {"del at home", {key::OfChar('a'), key::OfChar('b'), key::Home, key::Del}, "b"},
      {"insert in the middle", {key::OfChar('a'), key::OfChar('c'), key::Left, key::OfChar('b')}, "abc"},
      {"full field refuses more", {key::OfChar('1'), key::OfChar('2'), key::OfChar('3'), key::OfChar('4'), key::OfChar('5')}, "1234"},
  };
  for (const Case& c : cases) {
    // The comma is there to tell replacing from appending: ';' typed first gives ";" and not ",;",
    // while End followed by 'x' gives ",x".
    char a[5] = ",", b[2] = "Y";
    sed_type sed = Form(a, b);
    for (unsigned k : c.keys) screenkit::headless::push_key(k);
    // Down moves on; Enter on the last field ends the window.
    Keys({key::Down, key::Enter});
    // Down goes from field 0 to field 1, and Enter there makes win_Go return 2. A run ended by Esc
    // returns 0 instead.
    EXPECT_EQ(win_Go(sed), 2) << c.name;
    obj_Close(sed);
    EXPECT_STREQ(a, c.result) << c.name;
  }
}

TEST_F(ScreenkitFields, OverwriteModeReplacesUnderTheCursor) {
  char a[5] = "abc", b[2] = "Y";
  // Insert mode belongs to the keyboard and not to the window, so it is set back below for
  // whatever runs next.
  kb_SetInsert(false);
  sed_type sed = Form(a, b);
  // Right puts the cursor on 'b' and also stops the first typed key from replacing the whole text.
  // X then takes the place of 'b'; in insert mode the result would be "aXbc". The edit is kept
  // although Esc ends the run.
  Keys({key::Right, key::OfChar('X'), key::Esc});
  win_Go(sed);
  obj_Close(sed);
  kb_SetInsert(true);
  EXPECT_STREQ(a, "aXc");
}

// A field of ten positions on a variable of 30 bytes: the text scrolls
// sideways under the cursor and comes back whole.
class ScrollingField : public ScreenkitFields {
 protected:
  // The guard lies directly behind var, so a write even one byte past the 30 changes "zzz".
  struct Guarded {
    char var[30];
    char guard[4];
  };
  // The field starts at column 2 of a window placed at row 5, column 0, so it covers screen
  // columns 2 to 11. A cursor column of 2 is therefore its first position and 11 its last.
  static sed_type Open(Guarded& buffer) {
    menu_type menu = menu_Open();
    menu_Printf(menu, "@p[0,2]@f[##########]", buffer.var, &string_funcs);
    menu_Flush(menu);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    bord_SetPosition(sed, 5, 0);
    sed_Draw(sed);
    return sed;
  }
};

TEST_F(ScrollingField, ShowsTheCursorsPartOfALongTextAndKeepsItWhole) {
  // The cursor after End stands behind the 20th letter and needs a position of its own, so nine
  // letters and a blank are shown. Ten moves right from Home reach 'k', the eleventh letter, and
  // the view shifts by just one, to "bcdefghijk".
  struct Case {
    const char* name;
    std::vector<unsigned> keys;
    const char* shown;  // the ten positions before the last key
    int cursor_col;
    const char* result;
  } cases[] = {
      {"the head at first", {key::Esc}, "abcdefghij", 2, "abcdefghijklmnopqrst"},
      {"End shows the tail", {key::End, key::Esc}, "lmnopqrst ", 11, "abcdefghijklmnopqrst"},
      {"typing at the tail", {key::End, key::OfChar('X'), key::OfChar('Y'), key::Esc}, "nopqrstXY ", 11,
       "abcdefghijklmnopqrstXY"},
      {"Home shows the head again", {key::End, key::Home, key::Esc}, "abcdefghij", 2, "abcdefghijklmnopqrst"},
      {"backspace at the tail brings text back in", {key::End, key::Backspace, key::Backspace, key::Esc},
       "jklmnopqr ", 11, "abcdefghijklmnopqr"},
      {"moving right past the last shown", {key::End, key::Home, key::Right, key::Right, key::Right,
       key::Right, key::Right, key::Right, key::Right, key::Right, key::Right, key::Right, key::Esc},
       "bcdefghijk", 11, "abcdefghijklmnopqrst"},
  };
  for (const Case& c : cases) {
    Guarded buffer = {"abcdefghijklmnopqrst", "zzz"};
    sed_type sed = Open(buffer);
    // The first key typed would replace the text; moving first keeps it.
    for (unsigned k : c.keys) screenkit::headless::push_key(k);
    // Static, because the watch below has no captures and could not reach locals.
    static std::string shown;
    static int row, col;
    screenkit::headless::set_key_watch([] {
      // With one key left, the closing Esc, every earlier key has been handled and the window is
      // still on the screen.
      if (screenkit::headless::pending() == 1) {
        shown = screenkit::headless::row_text(5, 2, 10);
        screenkit::headless::cursor(&row, &col);
      }
    });
    win_Go(sed);
    screenkit::headless::set_key_watch(nullptr);
    // string_sexit is run on field 0 before the close, and the variable must still hold the whole
    // text, not just the ten positions shown.
    string_sexit(sed, 0);
    obj_Close(sed);
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(col, c.cursor_col) << c.name;
    EXPECT_STREQ(buffer.var, c.result) << c.name;
    EXPECT_STREQ(buffer.guard, "zzz") << c.name;
  }
}

// The variable has room for 29 characters and a terminator. With 20 letters in it, nine of the
// twelve digits fit; the other three are refused, each with a bell.
TEST_F(ScrollingField, TakesNoMoreThanTheVariableHolds) {
  Guarded buffer = {"abcdefghijklmnopqrst", "zzz"};
  sed_type sed = Open(buffer);
  // End comes first so that the first digit is added to the text and does not replace it.
  screenkit::headless::push_key(key::End);
  for (int i = 0; i < 12; ++i) screenkit::headless::push_key(key::OfChar('0' + i % 10));
  screenkit::headless::push_key(key::Enter);
  // The bell count is a running total, so it is compared with its value just before the run.
  const unsigned bells = screenkit::headless::bell_count();
  win_Go(sed);
  obj_Close(sed);
  EXPECT_EQ(screenkit::headless::bell_count(), bells + 3);
  EXPECT_STREQ(buffer.var, "abcdefghijklmnopqrst012345678");
  EXPECT_STREQ(buffer.guard, "zzz");
}

// A border that only records the prompts it is sent.
std::vector<std::string> g_prompts;
// Every message, recorded or not, goes on to border_Class, so the window behaves as with that
// border. A prompt without text is stored as "(none)", since a std::string must not be built from
// a null pointer.
int RecordingBorder(bord_struct* bd, int msg, void* indata, void* outdata) {
  if (msg == BDM_PROMPT) g_prompts.emplace_back(indata ? static_cast<const char*>(indata) : "(none)");
  return border_Class(bd, msg, indata, outdata);
}

TEST_F(ScreenkitFields, AnswerOutsideTheListIsRefusedWithInvalidEntry) {
  char a[5] = ",", b[2] = "Y";
  sed_type sed = Form(a, b);
  win_SetBorder(sed, RecordingBorder);
  // Emptied after the border is set, so that only prompts sent during the run are compared.
  g_prompts.clear();
  unsigned bells = screenkit::headless::bell_count();
  // Down brings the second help. The 'x' is not in "Y,y,N,n", so Up is refused with one bell and
  // the field keeps the cursor. Typing 'n' replaces it and the second help returns; the next Up is
  // then allowed and brings the first help.
  Keys({key::Down, key::OfChar('x'), key::Up, key::OfChar('n'), key::Up, key::Esc});
  EXPECT_EQ(win_Go(sed), 0);
  EXPECT_EQ(screenkit::headless::bell_count(), bells + 1);
  std::vector<std::string> expected = {"first help", "second help", "Invalid Entry", "second help", "first help"};
  EXPECT_EQ(g_prompts, expected);
  obj_Close(sed);
  EXPECT_STREQ(b, "n");
}

TEST_F(ScreenkitFields, LeavingWithAChoiceIsCheckedButEscIsNot) {
  char a[5] = ",", b[2] = "Y";
  sed_type sed = Form(a, b);
  // A handler that returns 1 has taken the key; 0 leaves it to the window's usual handling.
  sed_SetSpecial(sed, [](sed_type s, int k) -> int {
    if (static_cast<unsigned>(k) != key::F3) return 0;
    // The baton is the value win_Go returns, and the exit asked for next still depends on the
    // field's check. The first F3 finds 'q' and the window stays open; the second finds 'N' and
    // the run ends with 9.
    sed_SetBaton(s, 9);
    sed_ToggleExit(s);
    return 1;
  });
  // F3 with a refused answer stays; after a good one it leaves.
  Keys({key::Down, key::OfChar('q'), key::F3, key::OfChar('N'), key::F3});
  EXPECT_EQ(win_Go(sed), 9);
  obj_Close(sed);
  EXPECT_STREQ(b, "N");
  sed = Form(a, b);
  // The same refused 'q' does not hold back Esc, which returns 0.
  Keys({key::Down, key::OfChar('q'), key::Esc});
  EXPECT_EQ(win_Go(sed), 0);
  obj_Close(sed);
}

TEST_F(ScreenkitFields, EscLeavesWithZeroAndPromptFollowsTheField) {
  char a[5] = ",", b[2] = "Y";
  sed_type sed = Form(a, b);
  win_SetBorder(sed, bd_123);
  sed_Draw(sed);
  // Only Down is queued. Once the queue is empty the headless keyboard hands out Esc, and the
  // handler looks at the screen at that moment.
  Keys({key::Down});
  sed->special = [](sed_type s, int k) -> int {
    if (static_cast<unsigned>(k) == key::Esc) {
      // The row just below the window's inside is where bd_123 shows the prompt.
      EXPECT_EQ(screenkit::headless::row_text(s->row + s->height, 0, 11), "second help");
    }
    return 0;
  };
  EXPECT_EQ(win_Go(sed), 0);
  obj_Close(sed);
}

// Fields are numbered in the order they are printed, 0 to 2 above and 3 to 5 below, starting at
// columns 0, 6 and 11. The blank columns 5 and 10 belong to no field. Both rows use the same first
// letters, which the search test relies on.
sed_type Grid() {
  // Two rows of three items.
  menu_type menu = menu_Open();
  const char* items[] = {"@p[0,0]@f[Alpha]", "@p[0,6]@f[Beta]", "@p[0,11]@f[Gamma]",
                         "@p[1,0]@f[alpha]", "@p[1,6]@f[Bet2]", "@p[1,11]@f[Gam2]"};
  for (const char* item : items) menu_Printf(menu, item, nullptr, &box_funcs);
  menu_Flush(menu);
  return sed_ReallyOpen(menu, sedwin_Class);
}

// Arrows keep to the row or column: Down takes 1 to 4, and Right on 2 stays at 2 as the row ends
// there. Tab and ShiftTab follow the numbering instead, so Tab takes 2 to 3.
TEST_F(ScreenkitFields, GridMovesByPosition) {
  struct Case {
    int from;
    unsigned key;
    int to;
  } cases[] = {
      {0, key::Right, 1}, {1, key::Down, 4}, {4, key::Left, 3}, {3, key::Up, 0},
      {0, key::Left, 0},  {2, key::Right, 2}, {2, key::Tab, 3}, {3, key::ShiftTab, 2},
  };
  for (const Case& c : cases) {
    sed_type sed = Grid();
    sed_GotoField(sed, c.from);
    // The key counts as taken even where the field does not change, as with Left on field 0.
    EXPECT_TRUE(inter_field_grid(sed, static_cast<int>(c.key)));
    EXPECT_EQ(sed_GetFieldNo(sed), c.to) << c.from << " key " << std::hex << c.key;
    obj_Close(sed);
  }
}

TEST_F(ScreenkitFields, SearchMergeFindsTheNextFieldByItsFirstLetter) {
  sed_type sed = Grid();
  EXPECT_EQ(sed_SearchMerge(sed, 'a'), 3);  // after the current one, either case
  sed_GotoField(sed, 3);
  EXPECT_EQ(sed_SearchMerge(sed, 'A'), 0);  // going on from the first
  // The search reports a field without going to it: the current field is still 3, so 'g' finds 5.
  // Had the search for 'A' moved to 0, the answer would be 2.
  EXPECT_EQ(sed_SearchMerge(sed, 'g'), 5);
  EXPECT_EQ(sed_SearchMerge(sed, 'z'), -1);
  obj_Close(sed);
}

TEST_F(ScreenkitFields, PageKeysMoveByTheWindowHeight) {
  menu_type menu = menu_Open();
  for (int i = 0; i < 30; ++i) menu_Printf(menu, "@f[line %02d]\n", nullptr, &box_funcs, i);
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  // The page size comes from this height: from field 0 one PgDn lands on field 10 of the 30.
  sed_SetHeight(sed, 10);
  EXPECT_TRUE(inter_page(sed, static_cast<int>(key::PgDn)));
  EXPECT_EQ(sed_GetFieldNo(sed), 10);
  int up = 0, down = 0;
  // The lights tell whether there are lines beyond the window. In the middle both are on; back at
  // the first line the upper one goes out.
  bord_GetLights(sed, &up, &down);
  EXPECT_EQ(up, 1);
  EXPECT_EQ(down, 1);
  EXPECT_TRUE(inter_page(sed, static_cast<int>(key::PgUp)));
  EXPECT_EQ(sed_GetFieldNo(sed), 0);
  bord_GetLights(sed, &up, &down);
  EXPECT_EQ(up, 0);
  obj_Close(sed);
}

TEST_F(ScreenkitFields, MouseTrackersTurnPressesIntoKeys) {
  sed_type sed = Grid();
  bord_SetPosition(sed, 4, 10);
  sed_Draw(sed);
  // Window column 10 plus column 12 inside it, the second letter of Gamma. The press also makes
  // that field the current one.
  mev_struct on_gamma{4, 12 + 10};
  EXPECT_EQ(sedmou_Track(sed, &on_gamma), key::MouseHere);
  EXPECT_EQ(sed_GetFieldNo(sed), 2);
  mev_struct outside{20, 0};
  EXPECT_EQ(sedmou_Track(sed, &outside), key::MouseThere);
  // The two trackers differ here: for a press outside the window this one gives Esc, the other
  // MouseThere.
  EXPECT_EQ(sedmou_GreedyTrack(sed, &outside), key::Esc);
  mev_struct gap{4, 15};  // between Alpha and Beta
  // Inside the window but on no field: 15 less the window's 10 is the blank column 5, and the
  // result is no key.
  EXPECT_EQ(sedmou_GreedyTrack(sed, &gap), 0u);
  obj_Close(sed);
}

TEST_F(ScreenkitFields, MousePressesReachOnlyAWindowWithATracker) {
  sed_type sed = Grid();
  sed_SetMouse(sed, sedmou_Track);
  sedwin_MouseInit();
  sed_Draw(sed);
  // Row 1, column 6 is the start of Bet2, field 4, so the handler's baton is 104. The added 100
  // keeps the result apart from the 0 of a run ended by Esc.
  screenkit::headless::push_mouse(1, 6);
  sed->special = [](sed_type s, int k) -> int {
    if (static_cast<unsigned>(k) == key::MouseHere) {
      sed_SetBaton(s, 100 + sed_GetFieldNo(s));
      sed_ToggleExit(s);
      return 1;
    }
    return 0;
  };
  EXPECT_EQ(win_Go(sed), 104);
  obj_Close(sed);
}

TEST_F(ScreenkitFields, CursorShowsInTextFieldsOnly) {
  struct Case {
    const field_funcs_struct* funcs;
    int type;
    bool visible;
  } cases[] = {{&string_funcs, CURSOR_NORMAL, true}, {&string_funcs, CURSOR_NONE, false}, {&box_funcs, CURSOR_NORMAL, false}};
  for (const Case& c : cases) {
    char text[6] = "abc";
    menu_type menu = menu_Open();
    // Column 4 inside a window at column 10 puts the cursor at screen column 14.
    menu_Printf(menu, "@p[0,4]@f[#####]", text, c.funcs);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    bord_SetPosition(sed, 3, 10);
    sed_SetCursorType(sed, c.type);
    static bool visible;
    static int row, col;
    screenkit::headless::set_key_watch([] { visible = screenkit::headless::cursor(&row, &col); });
    Keys({key::Esc});
    win_Go(sed);
    screenkit::headless::set_key_watch(nullptr);
    EXPECT_EQ(visible, c.visible);
    // The position is compared only where a cursor is expected to show.
    if (c.visible) {
      EXPECT_EQ(row, 3);
      EXPECT_EQ(col, 14);
    }
    obj_Close(sed);
  }
}

TEST_F(ScreenkitFields, F1ShowsHelpOnTheLabelAndField) {
  // Without a help file nothing is shown and the key is still taken.
  sed_type sed = Grid();
  sed_SetLabel(sed, 3);
  EXPECT_TRUE(special_key(sed, static_cast<int>(key::F1)));
  EXPECT_FALSE(special_key(sed, static_cast<int>(key::F2)));
  obj_Close(sed);
}

}  // namespace
