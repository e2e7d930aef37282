// Windows, their classes and their messages, as USER gives them.
//
// A window here is a top-level window (a popup or a dialog); each has a
// backing image of its client area that painting.h draws on and the Qt form
// shows.  Without a display the windows exist all the same: they are painted
// and answer messages, only nobody sees them.
#pragma once

#include "win16/windows.h"

namespace win16 {

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = 0;
  HICON hIcon = 0;          // shown as the window's icon
  HCURSOR hCursor = 0;      // the pointer over the window; 0 leaves the arrow
  HBRUSH hbrBackground = 0; // what WM_ERASEBKGND paints; 0 paints nothing
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
};

// What WM_CREATE's lParam points to.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = 0;
  HMENU hMenu = 0;
  HWND hwndParent = 0;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  LPCSTR lpszName = nullptr;
  LPCSTR lpszClass = nullptr;
};

struct MSG {
  HWND hwnd = 0;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

// Registers a class under its name (any letter case); 0 when the name is
// taken already or no window procedure is given.
ATOM RegisterClass(const WNDCLASS* windowClass);

// Makes a window of a registered class and sends it WM_CREATE.  Gives 0 when
// the class is unknown, when WM_CREATE answers -1, or when the creation
// handler destroys the window itself.  CW_USEDEFAULT places and sizes a
// popup at 0; the window stays hidden until ShowWindow unless the style
// holds WS_VISIBLE.  Only top-level windows exist here: a parent is taken as
// the owner.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);

// Sends WM_DESTROY, then the handle is gone.  FALSE for no window.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

// SW_HIDE, SW_SHOWNORMAL (or SW_SHOW) and SW_SHOWMAXIMIZED, which makes the
// window cover the screen.  A window shown or resized needs painting whole.
// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);

// Sends WM_PAINT at once when the visible window needs painting.
void UpdateWindow(HWND window);

// The window's rectangle on the screen, frame included; its client area in
// its own coordinates (left and top 0).
void GetWindowRect(HWND window, RECT* rect);
void GetClientRect(HWND window, RECT* rect);

// Moves and sizes the window (frame included); a new size needs painting.
void MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// SWP_NOMOVE, SWP_NOSIZE and SWP_NOREDRAW count; the stacking order and
// activation are left to the window manager.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);

// SM_CXSCREEN and SM_CYSCREEN from the screen the Qt form shows on (640 x
// 480 without a display); the caption and border of a window's frame.
int GetSystemMetrics(int index);

// Calls the window's procedure at once; 0 for no window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Takes the next message: posted ones first, then WM_QUIT once it is posted
// (before any paint), then WM_PAINT for a visible window that needs it;
// otherwise waits for the user (a window on a display) or an event source.
// FALSE for WM_QUIT.  When no message can ever come (no event source, no
// window that anybody can use) it gives WM_QUIT with 0 rather than wait for
// ever.  A window filter takes that window's messages only, a range of
// message numbers only those (0 and 0: all).
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
BOOL TranslateMessage(const MSG* message);
LONG DispatchMessage(const MSG* message);
void PostQuitMessage(int exitCode);

// Windows' default handling: WM_ERASEBKGND paints the class background,
// WM_PAINT marks the window painted, WM_CLOSE destroys the window; every
// other message gives 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// On this host a procedure needs no instance thunk: the procedure is its own
// instance and there is nothing to free.
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance);
void FreeProcInstance(FARPROC procedure);

// The standard cursors IDC_ARROW and IDC_WAIT (instance 0); 0 otherwise.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);

}  // namespace win16
