// Menu key handling: list and grid menus, first letters, Home and End,
// value texts, Esc, the main menu's wrap.
#include <gtest/gtest.h>

#include "borrow.h"
#include "fnmenu.h"
#include "headless_fixture.h"

namespace {

// Builds small menus, queues the keys of a case and compares what win_Go returns. Fields are
// counted from 0 but results from 1, so choosing field 2 gives 3, unless the item has a value
// text. Esc gives 0.
class ZivoKitMenus : public HeadlessScreen {
 protected:
  // The main menu's five items on one row.
  static sed_type MainMenu(const field_funcs_struct& funcs) {
    menu_type menu = menu_Open();
    // Some items begin with a blank inside the brackets; a first-letter search has to pass over
    // it, so that "o" finds " Output ".
    menu_Printf(menu, "@fd[Input ]", nullptr, &funcs, "Open an input file");
    menu_Printf(menu, "@fd[ Define ]", nullptr, &funcs, "Define preparation parameters");
    menu_Printf(menu, "@fd[ Output ]", nullptr, &funcs, "Create an output file");
    menu_Printf(menu, "@fd[ Help ]", nullptr, &funcs, "Access help system");
    menu_Printf(menu, "@fd[ Quit ]", nullptr, &funcs, "Exit Zivo for Tabulon");
    menu_Flush(menu);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    bord_SetPosition(sed, 1, 0);
    return sed;
  }
  // A vertical list with value texts.
  static sed_type ValueList() {
    menu_type menu = menu_Open();
    // The value text follows the description, which is empty here. Gamma has no value text and
    // falls back on its item number.
    menu_Printf(menu, "@fd2[Alpha]\n", nullptr, &menu_funcs, "", "42");
    menu_Printf(menu, "@fd2[Beta ]\n", nullptr, &menu_funcs, "", "not a number");
    menu_Printf(menu, "@fd[Gamma]\n", nullptr, &menu_funcs, "");
    menu_Flush(menu);
    return sed_ReallyOpen(menu, sedwin_Class);
  }
  // A grid menu of items whose first letters repeat.
  static sed_type Fruit() {
    menu_type menu = menu_Open();
    for (const char* item : {"@f[alpha]\n", "@f[beta]\n", "@f[apple]\n", "@f[avocado]\n"})
      menu_Printf(menu, item, nullptr, &gmenu_funcs);
    menu_Flush(menu);
    return sed_ReallyOpen(menu, sedwin_Class);
  }
  // Queues all the keys before win_Go starts, so they must include one that ends the menu. The
  // window is closed here, and the caller must not use sed again.
  static int Run(sed_type sed, const std::vector<unsigned>& keys, int start = 0) {
    sed_GotoField(sed, start);
    for (unsigned k : keys) screenkit::headless::push_key(k);
    int result = win_Go(sed);
    obj_Close(sed);
    return result;
  }
};

// start is a field number counted from 0, while result is what win_Go returns: a start of 4 with
// Enter gives 5.
struct MenuCase {
  const char* name;
  bool grid;
  int start;
  std::vector<unsigned> keys;
  int result;
};

class ZivoKitMenuKeys : public ZivoKitMenus, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ZivoKitMenuKeys, EndWithTheRightValue) {
  const MenuCase& c = GetParam();
  // The same five items serve both kinds of menu. In the grid menu a letter chooses its item at
  // once; in the list it only moves the cursor, and Enter is still needed.
  EXPECT_EQ(Run(MainMenu(c.grid ? gmenu_funcs : menu_funcs), c.keys, c.start), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Fnmenu, ZivoKitMenuKeys,
    ::testing::Values(
        MenuCase{"grid letter chooses at once", true, 0, {key::OfChar('o')}, 3},
        MenuCase{"either case", true, 0, {key::OfChar('Q')}, 5},
        MenuCase{"letter of no item stays", true, 1, {key::OfChar('z'), key::Enter}, 2},
        MenuCase{"list letter only moves", false, 0, {key::OfChar('h'), key::Enter}, 4},
        MenuCase{"home and end move without choosing", true, 2, {key::End, key::Home, key::Enter}, 1},
        MenuCase{"right and left in the grid", true, 0, {key::Right, key::Right, key::Left, key::Enter}, 2},
        MenuCase{"right on the last item stays without the hook", true, 4, {key::Right, key::Enter}, 5},
        MenuCase{"esc", true, 3, {key::Esc}, 0},
        MenuCase{"a mouse press on an item chooses it", true, 0, {key::MouseHere}, 1}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "either case" becomes
      // "either_case".
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// The search starts behind the current item and wraps round. From "apple", field 2, the letter
// finds "avocado", item 4; from there it passes the end and finds "alpha", item 1.
TEST_F(ZivoKitMenus, LetterSearchGoesOnAfterTheCurrentItem) {
  EXPECT_EQ(Run(Fruit(), {key::OfChar('a')}, 2), 4);
  EXPECT_EQ(Run(Fruit(), {key::OfChar('a')}, 3), 1);
}

// A numeric value text replaces the item number, and one that is not a number gives 0, the same
// result as Esc. Down, Down, Up ends on Beta and so gives 0 too.
TEST_F(ZivoKitMenus, ValueTextsGiveTheChoice) {
  EXPECT_EQ(Run(ValueList(), {key::Enter}, 0), 42);
  EXPECT_EQ(Run(ValueList(), {key::Enter}, 1), 0);
  EXPECT_EQ(Run(ValueList(), {key::Enter}, 2), 3);
  EXPECT_EQ(Run(ValueList(), {key::Down, key::Down, key::Up, key::Enter}, 0), 0);
}

TEST_F(ZivoKitMenus, NothingChosenLeavesMinusOneWhileTheMenuGoesOn) {
  sed_type sed = MainMenu(menu_funcs);
  // The hook looks at the baton while the menu is running and returns 0, so the menu still handles
  // each key. After End has moved the cursor the baton is still -1; Esc then makes the result 0.
  sed_SetSpecial(sed, [](sed_type s, int k) -> int {
    if (static_cast<unsigned>(k) == key::F5) {
      EXPECT_EQ(sed_GetBaton(s), -1);
    }
    return 0;
  });
  EXPECT_EQ(Run(sed, {key::End, key::F5, key::Esc}), 0);
}

// Only the ends wrap: Left from field 0 reaches field 4, result 5. From field 2, Left and Right
// make single steps, to results 2 and 4.
TEST_F(ZivoKitMenus, MainMenuWrapsWithItsHook) {
  struct Case {
    int start;
    unsigned key;
    int result;
  } cases[] = {{0, key::Left, 5}, {4, key::Right, 1}, {2, key::Left, 2}, {2, key::Right, 4}};
  for (const Case& c : cases) {
    sed_type sed = MainMenu(gmenu_funcs);
    sed_SetSpecial(sed, spc_menu_wrap);
    EXPECT_EQ(Run(sed, {c.key, key::Enter}, c.start), c.result) << c.start;
  }
}

TEST_F(ZivoKitMenus, TheHookSeesKeysFirst) {
  sed_type sed = MainMenu(gmenu_funcs);
  // Returning 1 keeps Enter from the menu, so the hook has to set the result and end the window
  // itself. Without sed_ToggleExit win_Go would go on waiting for keys.
  sed_SetSpecial(sed, [](sed_type s, int k) -> int {
    if (static_cast<unsigned>(k) != key::Enter) return 0;
    sed_SetBaton(s, 77);
    sed_ToggleExit(s);
    return 1;
  });
  EXPECT_EQ(Run(sed, {key::Enter}), 77);
}

TEST_F(ZivoKitMenus, DescriptionOfTheItemShowsBelowTheBar) {
  sed_type sed = MainMenu(gmenu_funcs);
  win_SetBorder(sed, bd_123);
  // The position is set again now that the window has a border. The bar is on row 1, so the
  // description is looked for on row 2.
  bord_SetPosition(sed, 1, 0);
  sed_SetWidth(sed, 72);
  // Holds the row as the last call of the watch saw it, after two Rights have reached the third
  // item.
  static std::string below;
  screenkit::headless::set_key_watch([] { below = screenkit::headless::row_text(2, 0, 21); });
  Run(sed, {key::Right, key::Right, key::Esc});
  screenkit::headless::set_key_watch(nullptr);
  EXPECT_EQ(below, "Create an output file");
}

}  // namespace
