// GDI's objects and display contexts, as painting and text share them.  One
// table holds both, as GDI's heap did, so a handle names one thing at most.
#pragma once

#include <optional>
#include <variant>

#include "win16/fonts.h"
#include "win16/windows.h"
#include "window_table.h"

namespace win16::detail {

struct Brush {
  COLORREF color = 0;
  bool hollow = false;  // NULL_BRUSH paints nothing
};

struct Font {
  LOGFONT description;
};

struct DeviceContext {
  HWND window = 0;
  std::optional<RECT> paintArea;  // BeginPaint's; none: the whole client area
  HBRUSH brush = 0;
  HFONT font = 0;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backgroundColor = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
};

using GdiObject = std::variant<Brush, Font, DeviceContext>;

// Enters the object in the table under a new handle.  Stock objects are
// never deleted.
WORD AddGdiObject(GdiObject object, bool stock = false);

// The stock system font: the font the form shows its dialogs in.
LOGFONT SystemFontDescription();

// The object of a handle when it is one of type T; null otherwise (deleted
// among others).
template <typename T>
T* GdiObjectOf(WORD handle);

// The area a context paints on, in client coordinates; empty for no context.
RECT PaintAreaOf(HDC dc);

// Where drawing on a context lands: its window's image and the part of it
// that the context may touch.  None when nothing can be drawn (no context,
// its window gone or hidden, nothing left inside the clip).
struct DrawingTarget {
  Window* window;
  RECT clip;
};
std::optional<DrawingTarget> DrawingTargetOf(HDC dc);

}  // namespace win16::detail
