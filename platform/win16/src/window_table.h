// The windows that exist, as the window, painting and dialog code of the
// layer share them.  A Window is found by its handle at each use: a window
// procedure may destroy any window, so nothing keeps a reference to one
// across a call into a procedure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win16/dialogs.h"
#include "win16/ui_backend.h"
#include "win16/window.h"
#include "win16/windows.h"

namespace win16::detail {

struct WindowClass {
  std::string name;
  WNDPROC proc = nullptr;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;
};

struct DialogControl {
  WORD id = 0;
  bool isButton = false;
  DWORD style = 0;
  RECT rect;          // in the dialog's client area, in pixels
  std::string text;   // code page 1252
};

struct DialogState {
  DLGPROC proc = nullptr;
  std::vector<DialogControl> controls;
  bool running = false;  // shown by the form, which must be told when it ends
  bool ended = false;
  int result = 0;
};

struct Window {
  HWND handle = 0;
  WNDPROC proc = nullptr;
  const WindowClass* windowClass = nullptr;  // null for a dialog
  std::string title;  // code page 1252
  DWORD style = 0;
  HWND owner = 0;
  RECT frame;         // on the screen
  RECT restored;      // the frame before the window was maximised
  bool visible = false;
  bool maximized = false;
  bool destroying = false;

  // The backing image of the client area, 0xFFRRGGBB.
  std::vector<std::uint32_t> pixels;
  int imageWidth = 0;
  int imageHeight = 0;
  bool imageChanged = true;   // since the form last had it
  RECT update;                // what needs painting, client coordinates; empty when none
  bool eraseNeeded = false;

  std::unique_ptr<DialogState> dialog;
};

// The window of a handle; null once it is destroyed.
Window* WindowOf(HWND handle);

// Every window, in the order they were made.
std::vector<HWND> WindowHandles();

// Makes a window record without sending it anything: CreateWindow's and
// DialogBox's common part.
Window& NewWindow(DWORD style, const std::string& title, HWND owner, const RECT& frame);

// The client area on the screen: the frame less its caption and border.
RECT ClientOnScreen(const Window& window);
// The frame that a window of this style has around this client area.
RECT FrameAround(DWORD style, const RECT& client);

// Sets the frame; a new size resizes the backing image and, when `repaint`,
// marks it all as needing paint.  The form is told.
void PlaceWindow(Window& window, const RECT& frame, bool repaint);

// Marks the whole client area as needing paint, with its background erased.
void InvalidateWhole(Window& window);

// Tells the form how the window stands, with its image when it changed.
void ShowInForm(Window& window);

// Hands what was painted since to the form: before every wait, and when a
// painting ends.
void PresentPaintedWindows();

// Whether a window that somebody could use is on the screen.
bool AnyWindowShown();

// Posts a message to the queue GetMessage reads.
void PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool IsEmpty(const RECT& rect);
RECT Intersection(const RECT& a, const RECT& b);
RECT Union(const RECT& a, const RECT& b);

// A rectangle as the seam to the form carries it.
inline Win16Rect SeamRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// Win16UiHost's entries of the window and dialog code.
void CloseRequested(HWND window);
void DialogCommand(HWND dialog, WORD id);

}  // namespace win16::detail
