// The file picker on its own, for the tests that drive it on a terminal: the
// status line with the Input or Output title, then ask_file as the Input and
// Output commands call it.  Built for the tests only.
//
//   zivo_picker_driver input DIRECTORY
//   zivo_picker_driver output DIRECTORY EXTENSION
//
// When the picker returns, the display is closed and the outcome printed:
// "Chosen: NAME" or "Cancelled".
#include <cstdio>
#include <cstring>

#include "borrow.h"
#include "borrow_picker.h"
#include "massage_style.h"
#include "screenkit/kit.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "use: %s input DIRECTORY | output DIRECTORY EXTENSION\n", argv[0]);
    return 2;
  }
  const bool input = std::strcmp(argv[1], "input") == 0;
  disp_Init(pc_ModeCurrent);
  const bool colour = disp_GetColors() > 8;
  mono = colour ? 0 : 1;
  yechar = colour ? 0x0E : 0x07;
  dialog_color = colour ? 0x17 : 0x70;
  if (hard_InitMouse()) {
    sedwin_MouseInit();
    mouse = 1;
  }
  open_status_line();
  std::memcpy(status_line, input ? "ZIVO (FOR TABULON) - INPUT    " : "ZIVO (FOR TABULON) - OUTPUT   ", 30);
  popper();
  const int cancelled = input ? ask_file("input file", argv[2], "*", 1)
                              : ask_file("output file", argv[2], argc > 3 ? argv[3] : "PRN", 0);
  close_status_line();
  disp_Close();
  if (cancelled) std::printf("Cancelled\n");
  else std::printf("Chosen: %s\n", fname);
  return 0;
}
