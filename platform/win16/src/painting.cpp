// Display contexts, brushes and stock objects, and filling on the backing
// image.
#include "win16/painting.h"

#include <algorithm>
#include <map>
#include <utility>

#include "gdi_objects.h"
#include "win16/window.h"
#include "window_table.h"

namespace win16 {
namespace detail {
namespace {

// Keeps brushes, fonts and display contexts in one table under 16-bit handles, and fills
// rectangles in a window's pixels. BeginPaint and GetDC enter a context; drawing finds the window
// and clip through it and marks the image as changed; EndPaint and ReleaseDC remove the context
// and show a changed image in the form. Every context must therefore be released, or its entry
// stays and its drawing is not shown from here. Stock objects enter the same table at first use.
struct GdiEntry {
  GdiObject object;
  bool stock = false;
};

// SetTextColor's answer for a missing context. Stored text colors have 24 bits at most, so none
// can equal it.
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;

// A map keeps its entries in place while others come and go, so a pointer from GdiObjectOf stays
// good until its own handle is erased.
std::map<WORD, GdiEntry>& Table() {
  static std::map<WORD, GdiEntry> table;
  return table;
}

struct StockObjects {
  HGDIOBJ brushes[6];  // WHITE_BRUSH to NULL_BRUSH
  HFONT systemFont;
};

const StockObjects& Stock() {
  static const StockObjects stock = [] {
    StockObjects made{};
    const COLORREF colors[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                               RGB(64, 64, 64), RGB(0, 0, 0), RGB(0, 0, 0)};
    // The stock index is the array index, so the colors must stand in the order of the constants.
    // The last brush is hollow and its color is never painted.
    for (int i = 0; i <= NULL_BRUSH; ++i) made.brushes[i] = AddGdiObject(Brush{colors[i], i == NULL_BRUSH}, true);
    made.systemFont = AddGdiObject(Font{SystemFontDescription()}, true);
    return made;
  }();
  return stock;
}

HDC NewDeviceContext(HWND window, std::optional<RECT> paintArea) {
  DeviceContext dc;
  dc.window = window;
  dc.paintArea = paintArea;
  dc.brush = Stock().brushes[WHITE_BRUSH];
  dc.font = Stock().systemFont;
  return AddGdiObject(dc);
}

bool ReleaseDeviceContext(HWND window, HDC handle) {
  const DeviceContext* dc = GdiObjectOf<DeviceContext>(handle);
  // A context is released only through the window it was made for; a wrong pair changes nothing.
  if (dc == nullptr || dc->window != window) return false;
  // This ends the life of what dc points to, so the code below uses the window parameter instead.
  Table().erase(handle);
  if (Window* painted = WindowOf(window); painted != nullptr && painted->visible && painted->imageChanged)
    ShowInForm(*painted);
  return true;
}

}  // namespace

// As with windows, handles go round the whole range before one comes again.
WORD AddGdiObject(GdiObject object, bool stock) {
  // Zero stands for no handle, so it is skipped when the counter wraps: after 0xFFFF comes 1, or
  // the next number not in the table.
  static WORD last = 0;
  do {
    ++last;
  } while (last == 0 || Table().count(last) != 0);
  Table()[last] = {std::move(object), stock};
  return last;
}

template <typename T>
T* GdiObjectOf(WORD handle) {
  auto found = Table().find(handle);
  return found == Table().end() ? nullptr : std::get_if<T>(&found->second.object);
}
// The template's body is seen only in this file, so other files can link just the types named
// here; a new object type needs its own line.
template Brush* GdiObjectOf<Brush>(WORD);
template Font* GdiObjectOf<Font>(WORD);
template DeviceContext* GdiObjectOf<DeviceContext>(WORD);

RECT PaintAreaOf(HDC handle) {
  const DeviceContext* dc = GdiObjectOf<DeviceContext>(handle);
  const Window* window = dc ? WindowOf(dc->window) : nullptr;
  if (window == nullptr) return {};
  const RECT client = {0, 0, window->imageWidth, window->imageHeight};
  // The clip uses the image's present size: a paint area of {10, 10, 500, 40} on a 200 by 100
  // image gives {10, 10, 200, 40}. This keeps FillRect inside the pixels.
  return dc->paintArea ? Intersection(*dc->paintArea, client) : client;
}

std::optional<DrawingTarget> DrawingTargetOf(HDC handle) {
  const DeviceContext* dc = GdiObjectOf<DeviceContext>(handle);
  Window* window = dc ? WindowOf(dc->window) : nullptr;
  if (window == nullptr || !window->visible) return std::nullopt;
  const RECT clip = PaintAreaOf(handle);
  if (IsEmpty(clip)) return std::nullopt;
  return DrawingTarget{window, clip};
}

}  // namespace detail

using namespace detail;

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
  Window* window = WindowOf(handle);
  if (window == nullptr || paint == nullptr) return 0;
  // Both values are saved before they are cleared, as the context and the erase message below
  // still need them.
  const RECT area = window->update;
  const bool erase = window->eraseNeeded;
  // The window counts as painted from here on, as in Windows.
  window->update = {};
  window->eraseNeeded = false;
  *paint = PAINTSTRUCT{};
  paint->hdc = NewDeviceContext(handle, area);
  paint->rcPaint = area;
  // The erase handler draws through the new context, so that must exist first. A 0 from it leaves
  // the erasing to the caller, told by fErase. The handler may destroy the window, so the window
  // pointer is not used afterwards.
  if (erase && SendMessage(handle, WM_ERASEBKGND, paint->hdc, 0) == 0) paint->fErase = TRUE;
  return paint->hdc;
}

void EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  if (paint != nullptr) ReleaseDeviceContext(handle, paint->hdc);
}

HDC GetDC(HWND handle) { return WindowOf(handle) != nullptr ? NewDeviceContext(handle, std::nullopt) : 0; }

int ReleaseDC(HWND handle, HDC dc) { return ReleaseDeviceContext(handle, dc) ? 1 : 0; }

// Only the three color bytes are kept: 0x02FF0000 becomes 0x00FF0000.
HBRUSH CreateSolidBrush(COLORREF color) { return AddGdiObject(Brush{color & 0xFFFFFF, false}); }

HGDIOBJ GetStockObject(int index) {
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return Stock().brushes[index];
  if (index == SYSTEM_FONT) return Stock().systemFont;
  return 0;
}

BOOL DeleteObject(HGDIOBJ object) {
  auto found = Table().find(object);
  // A display context is released, never deleted.
  if (found == Table().end() || std::holds_alternative<DeviceContext>(found->second.object)) return FALSE;
  // Deleting a stock object reports success but leaves it in the table.
  if (!found->second.stock) Table().erase(found);
  return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DeviceContext* dc = GdiObjectOf<DeviceContext>(handle);
  if (dc == nullptr) return 0;
  // The object's type decides which slot it takes. The old handle goes back to the caller, who can
  // select it again later; a handle of another kind changes nothing and gives 0.
  if (GdiObjectOf<Brush>(object) != nullptr) return std::exchange(dc->brush, object);
  if (GdiObjectOf<Font>(object) != nullptr) return std::exchange(dc->font, object);
  return 0;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  const Brush* brush = GdiObjectOf<Brush>(brushHandle);
  if (rect == nullptr || brush == nullptr || GdiObjectOf<DeviceContext>(handle) == nullptr) return 0;
  const std::optional<DrawingTarget> target = DrawingTargetOf(handle);
  // A hollow brush or a hidden window counts as success with nothing drawn; 0 is kept for bad
  // arguments.
  if (brush->hollow || !target) return 1;
  const RECT area = Intersection(*rect, target->clip);
  Window& window = *target->window;
  const std::uint32_t pixel = PixelOf(brush->color);
  for (int y = area.top; y < area.bottom; ++y) {
    // Rows lie one after another, and right and bottom are excluded. With a width of 10, {2, 1, 5,
    // 3} fills pixels 12 to 14 and 22 to 24.
    auto row = window.pixels.begin() + static_cast<std::ptrdiff_t>(y) * window.imageWidth;
    std::fill(row + area.left, row + area.right, pixel);
  }
  // Without this mark, releasing the context would not show the new pixels.
  if (!IsEmpty(area)) window.imageChanged = true;
  return 1;
}

int SetBkMode(HDC handle, int mode) {
  DeviceContext* dc = GdiObjectOf<DeviceContext>(handle);
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->backgroundMode, mode);
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  DeviceContext* dc = GdiObjectOf<DeviceContext>(handle);
  return dc ? std::exchange(dc->textColor, color & 0xFFFFFF) : kInvalidColor;
}

WindowImage GetWindowImage(HWND handle) {
  const Window* window = WindowOf(handle);
  if (window == nullptr || window->pixels.empty()) return {};
  // The caller gets the address of the window's own pixels, not a copy, so it must not be used
  // once they are resized or the window is gone.
  return {window->imageWidth, window->imageHeight, window->pixels.data()};
}

}  // namespace win16
