// The buttons of a message box style, in the order Windows shows them, and
// the one a box takes when nobody can click it.  Header-only, so that the
// console form and the Qt plugin (which must not link the layer) answer a
// box the same way.
#pragma once

#include <cstddef>

#include "win16/windows.h"

namespace win16 {

struct MessageBoxButtons {
  int ids[3];
  std::size_t count;
};

constexpr MessageBoxButtons ButtonsOfStyle(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, IDCANCEL}, 2};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, IDRETRY, IDIGNORE}, 3};
    case MB_YESNOCANCEL: return {{IDYES, IDNO, IDCANCEL}, 3};
    case MB_YESNO: return {{IDYES, IDNO}, 2};
    case MB_RETRYCANCEL: return {{IDRETRY, IDCANCEL}, 2};
    default: return {{IDOK}, 1};
  }
}

// A default button beyond the box's last one falls back to the first.
constexpr std::size_t DefaultButtonIndex(UINT style) {
  const std::size_t wanted = (style & MB_DEFMASK) >> 8;
  return wanted < ButtonsOfStyle(style).count ? wanted : 0;
}

constexpr int DefaultAnswer(UINT style) { return ButtonsOfStyle(style).ids[DefaultButtonIndex(style)]; }

}  // namespace win16
