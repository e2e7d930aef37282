/*
 * Handles one key press at a time for list, grid and click menus. The three field tables lead
 * through thin wrappers into one shared handler, which tries special keys, choosing, movement,
 * paging and letter search in that order. A choice puts its number in the sed's baton and then
 * toggles the exit.
 */
#include "fnmenu.h"

#include <cstdlib>

#include "screenkit/keyboard.h"
#include "screenkit/keys.h"

const field_funcs_struct menu_funcs = {stdNoCur_fenter, std_fexit, menu_fkey, nullptr, nullptr, 0};
const field_funcs_struct gmenu_funcs = {stdNoCur_fenter, std_fexit, gmenu_fkey, nullptr, nullptr, 0};
const field_funcs_struct click_funcs = {std_fenter, std_fexit, click_fkey, nullptr, nullptr, 0};

void menu_fkey(sed_type sed) { menu_fkey_common(sed, 0); }
void gmenu_fkey(sed_type sed) { menu_fkey_common(sed, 1); }
void click_fkey(sed_type sed) { menu_fkey_common(sed, 2); }

int menu_choice_value(sed_type sed) {
  field_type field = sed_GetField(sed, sed_GetFieldNo(sed));
  const char* value = field_GetData(field, 1);
  if (value) return std::atoi(value);
  // Fields count from 0, so without value text the first one gives 1 and the fifth gives 5.
  return sed_GetFieldNo(sed) + 1;
}

static void choose(sed_type sed) {
  sed_SetBaton(sed, menu_choice_value(sed));
  sed_ToggleExit(sed);
}

void menu_fkey_common(sed_type sed, int kind) {
  const int scancode = static_cast<int>(kb_Read());

  if (sed_DoSpecial(sed, scancode)) return;
  if (special_key(sed, scancode)) return;

  if (scancode == static_cast<int>(key::Enter) || scancode == static_cast<int>(key::MouseHere)) {
    choose(sed);
    return;
  }

  const bool moved = kind == 0 ? inter_field(sed, scancode) : inter_field_grid(sed, scancode);
  if (moved) return;
  if (inter_page(sed, scancode)) return;

  if (scancode == static_cast<int>(key::Home)) {
    sed_GotoFirstField(sed);
  } else if (scancode == static_cast<int>(key::End)) {
    sed_GotoLastField(sed);
  } else {
    const int found = sed_SearchMerge(sed, static_cast<char>(ascii(static_cast<unsigned>(scancode))));
    if (found != -1) {
      sed_GotoField(sed, found);
      // In grid and click menus the first letter chooses at once.
      if (kind != 0) {
        choose(sed);
        // Returning here keeps the reset below from overwriting the chosen value with -1.
        return;
      }
    }
  }
  // Reached after Home, End, a list-menu letter match or a key nothing took; handled movement and
  // page keys return before this reset.
  sed_SetBaton(sed, -1);
}
