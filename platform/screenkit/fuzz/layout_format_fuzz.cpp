// The screen kit's layout language and its printf conversions, as a menu is
// built from a layout text: the input's first byte is the wrap width, then
// come the keys for the window (see QueueKeys) and the layout text, which
// is given a fixed list of arguments of every kind the language takes.  The
// menu is then shown as a window and run until its keys are used up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "screen_keys.h"
#include "screenkit/kit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  screenkit_fuzz::PrepareScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::InScratchDirectory inScratch;
  fuzz_support::InputReader input(data, size);
  const std::uint8_t wrap = input.Byte();
  screenkit_fuzz::QueueKeys(input);
  const std::string layout(input.Until('\0'));

  char field[12] = "variable";
  char other[4] = "abc";
  menu_type menu = menu_Open();
  menu_SetWrapWidth(menu, wrap == 0 ? 32000 : wrap);
  menu_Printf(menu, layout.c_str(), field, &string_funcs, other, 42, -7L, 'x', 2.5, "text", nullptr,
              &string_funcs, "data one", "data two", 65535u, -1LL);
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  sed_Draw(sed);
  if (sed_GetFieldCount(sed) > 0) win_Go(sed);
  obj_Close(sed);
  return 0;
}
