// Painting (GDI): display contexts on a window's backing image, brushes and
// the stock objects.
//
// Every window keeps an image of its client area, 32 bits a pixel, owned by
// this layer: filling is done here, text by the Qt form's rasteriser
// (fonts.h).  What is painted is shown by the Qt form when the painting ends
// (EndPaint, ReleaseDC) or the program next waits (a message box, a dialog,
// GetMessage).
//
// A handle of a deleted object is inert: selecting it gives 0, painting with
// it draws nothing.  Drawing on a hidden window draws nothing, as in Windows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16/windows.h"

namespace win16 {

struct PAINTSTRUCT {
  HDC hdc = 0;
  BOOL fErase = FALSE;  // TRUE when WM_ERASEBKGND left the background unpainted
  RECT rcPaint;         // what needs painting, in client coordinates
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[16] = {};
};

// A display context for painting what the window needs: clipped to that
// part, the background erased first through WM_ERASEBKGND, and the window
// counted as painted.  EndPaint releases the context.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);

// A display context on the whole client area, until ReleaseDC.  Starts with
// black text, a white opaque background and the system font.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

HBRUSH CreateSolidBrush(COLORREF color);
// WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH,
// NULL_BRUSH and SYSTEM_FONT; 0 for others.  Stock objects are never deleted.
HGDIOBJ GetStockObject(int index);
// FALSE for a handle of no object (deleted already, among others).
BOOL DeleteObject(HGDIOBJ object);
// Selects a brush or font and gives the one it replaces; 0 when `object` is
// no brush or font, or `dc` no display context.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Fills the rectangle (right and bottom edges excluded) within the context's
// clipping area.  0 when nothing could be filled for a bad handle.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Each gives the previous setting.
int SetBkMode(HDC dc, int mode);  // TRANSPARENT or OPAQUE
COLORREF SetTextColor(HDC dc, COLORREF color);

// A window's backing image as it stands, for tests and tools that look at
// what a program painted: rows from the top, `width` pixels each, a pixel
// 0xFFRRGGBB.  Empty (no pixels) for no window or a window of no size.
struct WindowImage {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
WindowImage GetWindowImage(HWND window);

// The pixel value that a colour has in a backing image.
constexpr std::uint32_t PixelOf(COLORREF color) {
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

}  // namespace win16
