// Module fnmenu: the key handling of menu fields.
#pragma once

#include "screenkit/sed.h"

// List menu, grid menu, click menu.
extern const field_funcs_struct menu_funcs;
extern const field_funcs_struct gmenu_funcs;
extern const field_funcs_struct click_funcs;

void menu_fkey(sed_type sed);
void gmenu_fkey(sed_type sed);
void click_fkey(sed_type sed);
// One key of a menu of the kind: 0 list, 1 grid, 2 click.
void menu_fkey_common(sed_type sed, int kind);
// The value of choosing the current field: its value text as a number, or
// its number plus one.
int menu_choice_value(sed_type sed);
