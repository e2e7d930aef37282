// The interactive run: its start and the main menu loop.
#include "massage_menu.h"

#include <cstdio>

#include "borrow.h"
#include "fnmenu.h"
#include "massage_config.h"
#include "massage_convert.h"
#include "massage_define.h"
#include "massage_errors.h"
#include "massage_help.h"
#include "massage_settings.h"
#include "massage_style.h"
#include "screenkit/kit.h"

std::int16_t w4 = 1;
sed_type sedv = nullptr;

namespace {

constexpr const char* kMainMenuTitle = "ZIVO (FOR TABULON) - MAIN MENU          ";

enum MainMenuChoice : std::int16_t { kLeave = 0, kInput = 1, kDefine = 2, kOutput = 3, kHelp = 4, kQuit = 5 };

struct MainMenuItem {
  const char* layout;
  const char* description;
};
// One row from column 0, the items' fields touching: Input 0-5, Define
// 6-13, Output 14-21, Help 22-27, Quit 28-33.
constexpr MainMenuItem kMainMenu[] = {
    {"@fd[Input ]", "Open an input file"},
    {"@fd[ Define ]", "Define preparation parameters"},
    {"@fd[ Output ]", "Create an output file"},
    {"@fd[ Help ]", "Access help system"},
    {"@fd[ Quit ]", "Exit Zivo for Tabulon"},
};
constexpr int kMainMenuRow = 1;
constexpr int kMainMenuWidth = 72;

// The box with the program's name and version over rows 3 to 24.
sed_type open_title_window() {
  menu_type menu = menu_Open();
  menu_Printf(menu, "@p[3,31]Zivo for Tabulon");
  menu_Printf(menu, "@p[4,33]Version 1.02");
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetColors(sed, title_color, title_color, title_color);
  win_SetBorder(sed, bd_1);
  bord_SetPosition(sed, 3, 0);
  sed_SetWidth(sed, 78);
  sed_SetHeight(sed, 20);
  win_SetExplode(sed, exp_BeamMeUp);
  sed_Draw(sed);
  return sed;
}

// Runs the menu bar with the cursor on `item`; the item chosen, 0 for Esc.
std::int16_t run_main_menu(std::int16_t item) {
  menu_type menu = menu_Open();
  for (const MainMenuItem& entry : kMainMenu) menu_Printf(menu, entry.layout, nullptr, &gmenu_funcs, entry.description);
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  bord_SetPosition(sed, kMainMenuRow, 0);
  sed_SetSpecial(sed, spc_menu_wrap);
  sed_SetMouse(sed, sedmou_Track);
  sed_SetLabel(sed, kHelpMainMenu);
  // No frame; the row below the items shows the description of the one
  // under the cursor.
  win_SetBorder(sed, bd_123);
  sed_SetWidth(sed, kMainMenuWidth);
  sed_Draw(sed);
  sed_GotoField(sed, item - 1);
  const int chosen = win_Go(sed);
  obj_Close(sed);
  return static_cast<std::int16_t>(chosen);
}

void close_title_window() {
  obj_Close(sedv);
  sedv = nullptr;
  // From now on every message has a screen to be shown on.
  zoom = 0;
}

void main_menu_loop() {
  w4 = kInput;
  while (w4 > 0) {
    put_status_text(0, kMainMenuTitle);
    w4 = run_main_menu(w4);
    if (zoom == -1) close_title_window();
    switch (w4) {
      case kInput: ask_in_massage(); break;
      case kDefine:
        if (check_in()) define_massage();
        break;
      case kOutput:
        if (ask_out_massage()) convert_by_type();
        break;
      case kHelp: help_Show(kHelpMainMenu, kMainMenuHelpParagraph); break;
      default: w4 = kLeave; break;
    }
  }
}

}  // namespace

void interactive_run(bool named_input, const std::string& program_path) {
  load_short_cfg();
  if (hard_InitMouse()) {
    sedwin_MouseInit();
    mouse = 1;
  } else {
    mouse = 0;
  }
  clear_status_line();
  if (named_input) {
    // An input that did not open left infile empty: no name then.
    std::snprintf(fname, sizeof fname, "%s", infile.c_str());
    status_info(STATUS_NAME_COLUMN);
  }
  zoom = -1;
  if (!open_help_file(program_path)) {
    // Printed once the display is closed, so that it stays on the terminal.
    disp_Close();
    show_error(kErrorHelpFile);
    return;
  }
  open_status_window();
  sedv = open_title_window();
  main_menu_loop();
  close_status_line();
}
