// A small form on the screen kit, the way ZIVO builds its screens: the
// status line on the top row, and a framed form with two text fields, a
// prompt line and F3 to accept.
//
//   screenkit_demo                 on a terminal: use it with the keyboard
//   screenkit_demo --keys TEXT     without a terminal: the keys to press,
//                                  with {Enter} {Esc} {F3} {Down} {Up} {Tab}
//                                  {Left} {Right} {Home} {End} {Del} {Bksp};
//                                  the screen is printed before the last key
#include <cstdio>
#include <cstring>
#include <string>

#include "bdstd.h"
#include "borrow.h"
#include "massage_style.h"
#include "screenkit/headless.h"
#include "screenkit/kit.h"

namespace {

std::string g_last_screen;

void QueueKeys(const std::string& text) {
  static const struct {
    const char* name;
    unsigned key;
  } kNames[] = {{"Enter", key::Enter}, {"Esc", key::Esc},     {"F1", key::F1},     {"F3", key::F3},
                {"Down", key::Down},   {"Up", key::Up},       {"Tab", key::Tab},   {"Left", key::Left},
                {"Right", key::Right}, {"Home", key::Home},   {"End", key::End},   {"Del", key::Del},
                {"Bksp", key::Backspace}, {"Ins", key::Ins}};
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t close = text.find('}', i);
      if (close != std::string::npos) {
        std::string name = text.substr(i + 1, close - i - 1);
        for (const auto& k : kNames)
          if (name == k.name) screenkit::headless::push_key(k.key);
        i = close;
        continue;
      }
    }
    screenkit::headless::push_key(key::OfChar(static_cast<unsigned char>(text[i])));
  }
}

int RunForm(char (&delimiter)[5], char (&quoted)[2]) {
  menu_type menu = menu_Open();
  menu_Printf(menu, "\n  Delimiter character   @fd1[####]\n\n", delimiter, &string_funcs,
              "Unprintable characters can be entered as \\nnn (e.g. TAB = \\009)");
  menu_Printf(menu, "  Are character fields \"quoted\"?   @fd2[#]\n", quoted, &string_funcs,
              "Remove quotes that surround non-numeric fields", "Y,y,N,n");
  menu_Flush(menu);
  sed_type form = sed_ReallyOpen(menu, sedwin_Class);
  color_me(form, 1);
  win_SetBorder(form, bd_std);
  sed_SetSpecial(form, spc_defaults);
  sed_SetWidth(form, 72);
  bord_SendMsg(form, BDM_SETTITLE, const_cast<char*>("Settings for ASCII delimited input   (F3=Accept)"), nullptr);
  bord_SetPosition(form, 2, 0);
  sed_Draw(form);
  int result = win_Go(form);
  obj_Close(form);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::string keys;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--keys") == 0) keys = argv[i + 1];
  disp_Init(pc_ModeCurrent);
  const bool colour = disp_GetColors() > 8;
  yechar = colour ? 0x0E : 0x07;
  dialog_color = colour ? 0x17 : 0x70;
  mono = colour ? 0 : 1;
  if (hard_InitMouse()) sedwin_MouseInit();
  if (screenkit::headless::active()) {
    QueueKeys(keys);
    screenkit::headless::set_key_watch([] {
      if (screenkit::headless::pending() > 0) g_last_screen = screenkit::headless::screen_utf8();
    });
  }
  open_status_line();
  std::memcpy(status_line, "SCREEN KIT DEMO - FORM", 22);
  popper();
  char delimiter[5] = ",";
  char quoted[2] = "Y";
  const int result = RunForm(delimiter, quoted);
  close_status_line();
  disp_Close();
  if (!g_last_screen.empty()) {
    g_last_screen.erase(g_last_screen.find_last_not_of('\n') + 1);
    std::printf("%s\n\n", g_last_screen.c_str());
  }
  if (result) std::printf("Accepted: delimiter \"%s\", quoted \"%s\"\n", delimiter, quoted);
  else std::printf("Cancelled\n");
  return 0;
}
