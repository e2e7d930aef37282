// Window classes, the window table, and a window's place and visibility.
#include <algorithm>
#include <deque>
#include <map>
#include <string>

#include "case_blind.h"
#include "win16/painting.h"
#include "win16/resources.h"
#include "win16/text.h"
#include "win16/ui.h"
#include "window_table.h"

namespace win16 {
namespace detail {
namespace {

// Without a display the screen is the VGA screen of Windows 3.1.
constexpr int kHeadlessScreenWidth = 640;
constexpr int kHeadlessScreenHeight = 480;
// The frame of a window with a caption: a caption bar above the client area
// and a line of border around it, in Windows 3.1's measures.
constexpr int kCaptionHeight = 20;
constexpr int kBorderWidth = 1;

// Classes are never unregistered, so pointers to them stay valid.
std::deque<WindowClass>& Classes() {
  // A deque's push_back leaves earlier elements where they are, whereas a growing vector would
  // move them and break the class pointer that each created window keeps.
  static std::deque<WindowClass> classes;
  return classes;
}

// The table owns the windows. A Window stays at one address until DestroyWindow erases its entry,
// whatever else is added or removed.
std::map<HWND, std::unique_ptr<Window>>& Windows() {
  static std::map<HWND, std::unique_ptr<Window>> windows;
  return windows;
}

const WindowClass* ClassNamed(LPCSTR name) {
  if (name == nullptr) return nullptr;
  for (const WindowClass& windowClass : Classes())
    if (SameIgnoringCase(windowClass.name, name)) return &windowClass;
  return nullptr;
}

// Handles go round the 16-bit range before one is used again, so that a
// stale handle rarely names a new window.
HWND NewHandle() {
  static HWND last = 0;
  do {
    // Counting past the top of the range gives 0, which stands for no window, so the loop steps on
    // to 1 and then past handles still in use.
    ++last;
  } while (last == 0 || Windows().count(last) != 0);
  return last;
}

RECT FrameInsets(DWORD style) {
  // WS_CAPTION is made of the WS_BORDER and WS_DLGFRAME bits, so the whole mask is compared, and
  // before the border test: a window with WS_BORDER alone must not get a caption. The insets are
  // left, top, right and bottom, here 1, 20, 1, 1.
  if ((style & WS_CAPTION) == WS_CAPTION) return {kBorderWidth, kCaptionHeight, kBorderWidth, kBorderWidth};
  if ((style & (WS_BORDER | WS_DLGFRAME)) != 0) return {kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth};
  return {};
}

RECT ScreenRect() {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // A backend that fails or reports a size that is not positive gets the fixed size, so callers
  // can rely on a screen that is not empty.
  if (!ActiveUiBackend()->screenSize(&width, &height) || width <= 0 || height <= 0) {
    width = kHeadlessScreenWidth;
    height = kHeadlessScreenHeight;
  }
  return {0, 0, width, height};
}

// The icon's picture in the form's pixels, made once per icon.
const Win16Image* IconImage(HICON icon) {
  static std::map<HICON, std::vector<std::uint32_t>> pictures;
  // Each image points into the pixel vector of the same icon in `pictures`. Map nodes do not move,
  // and a cached icon returns before the assign below, so the pointer stays valid.
  static std::map<HICON, Win16Image> images;
  const IconResource* resource = IconOfHandle(icon);
  if (resource == nullptr) return nullptr;
  if (auto found = images.find(icon); found != images.end()) return &found->second;
  std::vector<std::uint32_t>& pixels = pictures[icon];
  pixels.assign(static_cast<std::size_t>(resource->width) * resource->height, 0);
  for (int y = 0; y < resource->height; ++y) {
    const char* row = resource->rows[y];
    // A row shorter than the icon's width ends at its terminator; the rest of it, like a character
    // that the palette lacks, keeps the pixel value 0.
    for (int x = 0; x < resource->width && row[x] != '\0'; ++x) {
      for (const IconColor& entry : resource->palette) {
        if (entry.key == row[x]) {
          pixels[static_cast<std::size_t>(y) * resource->width + x] = PixelOf(entry.color);
        }
      }
    }
  }
  return &(images[icon] = Win16Image{pixels.data(), resource->width, resource->height});
}

// Windows the form has been told of, so that a window never shown does not
// make the form load.
std::map<HWND, bool>& KnownToForm() {
  // The presence of a handle is what counts, not the bool. ShowInForm adds it, and DestroyWindow
  // removes it to learn whether the form must be told.
  static std::map<HWND, bool> known;
  return known;
}

// Keeps the top left part that old and new sizes share: going from 100x50 to 80x60 keeps 80x50. It
// does not mark the added area for painting; PlaceWindow does that when asked.
void ResizeImage(Window& window, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == window.imageWidth && height == window.imageHeight) return;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFF000000u);
  const int keptWidth = std::min(width, window.imageWidth);
  const int keptHeight = std::min(height, window.imageHeight);
  for (int y = 0; y < keptHeight; ++y) {
    // The rows are copied one at a time because a row starts at y times the width, and the two
    // widths may differ.
    std::copy_n(window.pixels.begin() + static_cast<std::ptrdiff_t>(y) * window.imageWidth, keptWidth,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  window.pixels = std::move(pixels);
  window.imageWidth = width;
  window.imageHeight = height;
  window.imageChanged = true;
  // The pending update is cut to the new size, so painting is not asked for outside the image.
  window.update = Intersection(window.update, {0, 0, width, height});
}

}  // namespace

// The pointer is good only until the window is destroyed. Message handlers can do that, so look
// the handle up again after a SendMessage.
Window* WindowOf(HWND handle) {
  auto found = Windows().find(handle);
  return found == Windows().end() ? nullptr : found->second.get();
}

// Returns a copy of the handles, so a caller can loop over it while windows are made or destroyed.
std::vector<HWND> WindowHandles() {
  std::vector<HWND> handles;
  for (const auto& entry : Windows()) handles.push_back(entry.first);
  return handles;
}

bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

RECT Intersection(const RECT& a, const RECT& b) {
  const RECT both = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
  // Rectangles that do not meet give an inverted result, such as {20, 0, 10, 10} from {0, 0, 10,
  // 10} and {20, 0, 30, 10}; it becomes all zeros.
  return IsEmpty(both) ? RECT{} : both;
}

RECT Union(const RECT& a, const RECT& b) {
  // An empty rectangle is left out, as its coordinates would otherwise stretch the result, for
  // example to the origin.
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

Window& NewWindow(DWORD style, const std::string& title, HWND owner, const RECT& frame) {
  auto window = std::make_unique<Window>();
  window->handle = NewHandle();
  // The window starts hidden even if the style asks for WS_VISIBLE; CreateWindow shows it once
  // WM_CREATE has been answered.
  window->style = style & ~WS_VISIBLE;
  window->title = title;
  window->owner = owner;
  // The reference is taken before the pointer moves into the table; the object itself stays in
  // place. The caller still has to set the procedure and class.
  Window& made = *window;
  Windows()[made.handle] = std::move(window);
  PlaceWindow(made, frame, false);
  return made;
}

RECT ClientOnScreen(const Window& window) {
  const RECT insets = FrameInsets(window.style);
  const RECT client = {window.frame.left + insets.left, window.frame.top + insets.top,
                       window.frame.right - insets.right, window.frame.bottom - insets.bottom};
  // A frame smaller than its insets gives an empty client area, not a negative one. With a
  // caption, the frame {0, 0, 100, 50} gives {1, 20, 99, 49}.
  return {client.left, client.top, std::max(client.left, client.right), std::max(client.top, client.bottom)};
}

// The reverse of ClientOnScreen for the same style, as long as the client area there was not
// clamped.
RECT FrameAround(DWORD style, const RECT& client) {
  const RECT insets = FrameInsets(style);
  return {client.left - insets.left, client.top - insets.top, client.right + insets.right,
          client.bottom + insets.bottom};
}

void InvalidateWhole(Window& window) {
  window.update = {0, 0, window.imageWidth, window.imageHeight};
  window.eraseNeeded = true;
}

void PlaceWindow(Window& window, const RECT& frame, bool repaint) {
  window.frame = frame;
  const RECT client = ClientOnScreen(window);
  // Compared before ResizeImage, which overwrites the old image size. The frame is stored earlier
  // still, because ClientOnScreen reads it.
  const bool resized = client.right - client.left != window.imageWidth ||
                       client.bottom - client.top != window.imageHeight;
  ResizeImage(window, client.right - client.left, client.bottom - client.top);
  if (resized && repaint) InvalidateWhole(window);
  ShowInForm(window);
}

void ShowInForm(Window& window) {
  const bool known = KnownToForm().count(window.handle) != 0;
  // A dialog is the form's only while it runs; before that (WM_INITDIALOG)
  // its place is handed over when it starts.
  if (window.dialog ? !window.dialog->running : !window.visible && !known) return;
  // Once known, a window is passed on even when hidden, so that the form learns of the hiding too.
  KnownToForm()[window.handle] = true;
  const std::string title = AnsiToUtf8(window.title);
  Win16Image image{window.pixels.data(), window.imageWidth, window.imageHeight};
  const Win16WindowView view{
      window.handle,
      window.owner,
      title.c_str(),
      window.style,
      SeamRect(window.frame),
      SeamRect(ClientOnScreen(window)),
      window.visible,
      window.maximized,
      window.windowClass ? window.windowClass->cursor : HCURSOR{0},
      window.windowClass ? IconImage(window.windowClass->icon) : nullptr,
      window.imageChanged ? &image : nullptr,
  };
  // The view already holds the image pointer if there was a change. Clearing the flag before the
  // call keeps a change made during it marked for the next time.
  window.imageChanged = false;
  ActiveUiBackend()->updateWindow(&view);
}

void PresentPaintedWindows() {
  for (HWND handle : WindowHandles()) {
    // Looked up afresh for each handle, so a window that went away during the loop is skipped.
    Window* window = WindowOf(handle);
    if (window != nullptr && window->visible && window->imageChanged) ShowInForm(*window);
  }
}

bool AnyWindowShown() {
  for (const auto& entry : Windows())
    if (entry.second->visible || (entry.second->dialog && entry.second->dialog->running)) return true;
  return false;
}

void CloseRequested(HWND window) {
  // Posted, not sent, so the window's procedure does not run inside the form's callback. A handle
  // whose window is gone is ignored.
  if (WindowOf(window) != nullptr) PostMessage(window, WM_CLOSE, 0, 0);
}

}  // namespace detail

using namespace detail;

ATOM RegisterClass(const WNDCLASS* windowClass) {
  // Names are compared without regard to case, so a second class whose name differs only in case
  // is refused with 0.
  if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr || windowClass->lpszClassName == nullptr ||
      ClassNamed(windowClass->lpszClassName) != nullptr)
    return 0;
  Classes().push_back({windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->hInstance,
                       windowClass->hIcon, windowClass->hCursor, windowClass->hbrBackground});
  // Class atoms lie above the range of integer resource names.
  return static_cast<ATOM>(0xC000 + Classes().size() - 1);
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  const WindowClass* windowClass = ClassNamed(className);
  if (windowClass == nullptr) return 0;
  // CW_USEDEFAULT is Windows' choice for overlapped windows only; a popup
  // gets 0, and ShowWindow gives it its place.
  const auto given = [](int value) { return value == CW_USEDEFAULT ? 0 : value; };
  const RECT frame = {given(x), given(y), given(x) + std::max(given(width), 0),
                      given(y) + std::max(given(height), 0)};
  Window& window = NewWindow(style, windowName ? windowName : "", parent, frame);
  window.proc = windowClass->proc;
  window.windowClass = windowClass;
  // The handle is copied because `window` dangles if a handler destroys the window during
  // WM_CREATE.
  const HWND handle = window.handle;

  CREATESTRUCT creation{param, instance, menu, parent, frame.bottom - frame.top, frame.right - frame.left,
                        frame.top, frame.left, style, windowName, className};
  const LRESULT answer = SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation));
  // The creation handler may have destroyed the window itself.
  if (WindowOf(handle) == nullptr) return 0;
  // An answer of -1 refuses the creation; the window is taken down the usual way, WM_DESTROY
  // included.
  if (answer == -1) {
    DestroyWindow(handle);
    return 0;
  }
  if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
  return handle;
}

BOOL DestroyWindow(HWND handle) {
  Window* window = WindowOf(handle);
  // The flag stops a WM_DESTROY handler that calls DestroyWindow again from running the teardown
  // twice.
  if (window == nullptr || window->destroying) return FALSE;
  window->destroying = true;
  if (window->dialog && window->dialog->running) {
    window->dialog->ended = true;
    ActiveUiBackend()->endDialog(handle);
  }
  // Sent while the window is still in the table, so its handler can use the handle. Afterwards
  // only the handle is used here.
  SendMessage(handle, WM_DESTROY, 0, 0);
  if (KnownToForm().erase(handle) != 0) ActiveUiBackend()->destroyWindow(handle);
  Windows().erase(handle);
  return TRUE;
}

BOOL IsWindow(HWND handle) { return WindowOf(handle) != nullptr ? TRUE : FALSE; }

BOOL ShowWindow(HWND handle, int command) {
  Window* window = WindowOf(handle);
  if (window == nullptr) return FALSE;
  const bool wasVisible = window->visible;
  window->visible = command != SW_HIDE;
  if (command == SW_SHOWMAXIMIZED) {
    // Only the first maximizing saves the frame; a second would overwrite it with the screen's
    // rectangle and lose the place to restore.
    if (!window->maximized) window->restored = window->frame;
    window->maximized = true;
    PlaceWindow(*window, ScreenRect(), true);
  } else if (command == SW_SHOWNORMAL && window->maximized) {
    window->maximized = false;
    PlaceWindow(*window, window->restored, true);
  }
  // A window that was hidden is painted in full when it appears; one already visible keeps its
  // pending update.
  if (window->visible && !wasVisible) InvalidateWhole(*window);
  ShowInForm(*window);
  return wasVisible ? TRUE : FALSE;
}

void UpdateWindow(HWND handle) {
  const Window* window = WindowOf(handle);
  // With nothing to paint no message is sent. Otherwise WM_PAINT is sent at once, not posted.
  if (window != nullptr && window->visible && !window->dialog && !IsEmpty(window->update))
    SendMessage(handle, WM_PAINT, 0, 0);
}

void GetWindowRect(HWND handle, RECT* rect) {
  if (rect == nullptr) return;
  const Window* window = WindowOf(handle);
  *rect = window ? window->frame : RECT{};
}

void GetClientRect(HWND handle, RECT* rect) {
  if (rect == nullptr) return;
  // PlaceWindow keeps the image as large as the client area, so the image size serves as the
  // client size, with its origin at 0, 0.
  const Window* window = WindowOf(handle);
  *rect = window ? RECT{0, 0, window->imageWidth, window->imageHeight} : RECT{};
}

void MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint) {
  if (Window* window = WindowOf(handle))
    PlaceWindow(*window, {x, y, x + std::max(width, 0), y + std::max(height, 0)}, repaint != FALSE);
}

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int width, int height, UINT flags) {
  Window* window = WindowOf(handle);
  if (window == nullptr) return FALSE;
  RECT frame = window->frame;
  if ((flags & SWP_NOSIZE) == 0) {
    frame.right = frame.left + std::max(width, 0);
    frame.bottom = frame.top + std::max(height, 0);
  }
  // The size is settled first, and the move then carries it along: {10, 10, 110, 60} set to
  // 200x100 at 50, 40 becomes {10, 10, 210, 110} and then {50, 40, 250, 140}.
  if ((flags & SWP_NOMOVE) == 0) frame = {x, y, x + frame.right - frame.left, y + frame.bottom - frame.top};
  PlaceWindow(*window, frame, (flags & SWP_NOREDRAW) == 0);
  return TRUE;
}

int GetSystemMetrics(int index) {
  switch (index) {
    // The screen's rectangle starts at 0, so its right edge is the width and its bottom the
    // height.
    case SM_CXSCREEN: return ScreenRect().right;
    case SM_CYSCREEN: return ScreenRect().bottom;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorderWidth;
    default: return 0;
  }
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  // A standard cursor's handle is its id.
  if (instance != 0 || !IS_INTRESOURCE(name)) return 0;
  const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
  return id == IDC_ARROW_ID || id == IDC_WAIT_ID ? id : HCURSOR{0};
}

}  // namespace win16
