// The message queue, sending and dispatching, the default window procedure
// and procedure instances.
#include <deque>

#include "gdi_objects.h"
#include "win16/event_sources.h"
#include "win16/painting.h"
#include "win16/ui.h"
#include "window_table.h"

namespace win16 {
namespace detail {
namespace {

// Hands messages to the program and runs window procedures on them. GetMessage looks in turn at
// the queue that PostMessage fills, the quit flag that PostQuitMessage sets and the windows with
// an update area; when none has anything it waits and looks again. DispatchMessage goes through
// SendMessage, which calls the window's procedure directly and returns its answer. DefWindowProc
// must answer WM_PAINT with BeginPaint, since only a cleared update area stops GetMessage from
// offering the same paint message again.
struct MessageQueue {
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
};

MessageQueue& Queue() {
  static MessageQueue queue;
  return queue;
}

bool InRange(UINT message, UINT first, UINT last) {
  // Both bounds zero mean no filter; otherwise both ends are included.
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool TakePosted(MSG* message, HWND filter, UINT first, UINT last) {
  auto& posted = Queue().posted;
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if ((filter == 0 || it->hwnd == filter) && InRange(it->message, first, last)) {
      *message = *it;
      // The message is copied out first, since erasing invalidates the iterator; the search must
      // end here for the same reason.
      posted.erase(it);
      return true;
    }
  }
  return false;
}

HWND WindowNeedingPaint(HWND filter) {
  for (HWND handle : WindowHandles()) {
    const Window* window = WindowOf(handle);
    if ((filter == 0 || handle == filter) && window->visible && !window->dialog && !IsEmpty(window->update))
      return handle;
  }
  return 0;
}

// Waits until a message may have come; false when none ever can: no event
// source is watched and no window is on a screen that somebody can use.
bool WaitForMessages() {
  PresentPaintedWindows();
  // With no window shown, or when the backend's wait gives false, only the event sources are left
  // to wait for.
  if (AnyWindowShown() && ActiveUiBackend()->waitForEvents(-1)) return true;
  if (EventSourceDescriptors().empty()) return false;
  PumpEventSources(-1);
  return true;
}

}  // namespace

void PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Queue().posted.push_back({window, message, wParam, lParam, 0, {}});
}

}  // namespace detail

using namespace detail;

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* window = WindowOf(handle);
  if (window == nullptr || window->proc == nullptr) return 0;
  // The procedure may destroy its own window, so the pointer is taken out first and the window is
  // not touched after the call.
  const WNDPROC proc = window->proc;
  return proc(handle, message, wParam, lParam);
}

BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last) {
  if (message == nullptr) return FALSE;
  for (;;) {
    if (TakePosted(message, window, first, last)) return message->message == WM_QUIT ? FALSE : TRUE;
    // Quitting comes after the posted messages that match the filter, but is not filtered itself.
    // Clearing the flag makes each request end one message loop only.
    if (Queue().quitPosted) {
      Queue().quitPosted = false;
      *message = {0, WM_QUIT, static_cast<WPARAM>(Queue().quitCode), 0, 0, {}};
      return FALSE;
    }
    // Paint messages are made up on demand and come last. A filter of 0x0100 to 0x0108 keeps them
    // out, as WM_PAINT is 0x000F.
    if (InRange(WM_PAINT, first, last)) {
      if (const HWND needing = WindowNeedingPaint(window)) {
        *message = {needing, WM_PAINT, 0, 0, 0, {}};
        return TRUE;
      }
    }
    if (!WaitForMessages()) {
      *message = {0, WM_QUIT, 0, 0, 0, {}};
      return FALSE;
    }
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }  // no keyboard messages reach windows here

LONG DispatchMessage(const MSG* message) {
  if (message == nullptr) return 0;
  return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode) {
  Queue().quitPosted = true;
  Queue().quitCode = exitCode;
}

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_ERASEBKGND: {
      const Window* window = WindowOf(handle);
      if (window == nullptr || window->windowClass == nullptr || window->windowClass->background == 0) return 0;
      const RECT area = PaintAreaOf(static_cast<HDC>(wParam));
      FillRect(static_cast<HDC>(wParam), &area, window->windowClass->background);
      // Nonzero tells BeginPaint that the background is done; the 0 above makes it set fErase.
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(handle, &paint);
      EndPaint(handle, &paint);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    default:
      return 0;
  }
}

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE) { return procedure; }
void FreeProcInstance(FARPROC) {}

}  // namespace win16
