// The main window: a maximised popup with a blue gradient and a shadowed
// title, which holds the program's DDE instance from its creation to its
// destroy notification.
#include <cstring>

#include "uninstal.h"
#include "win16/painting.h"
#include "win16/ui.h"
#include "win16/window.h"

namespace zaptrial {
namespace {

constexpr char kTitleLine1[] = "Tabulon for Windows";
constexpr char kTitleLine2[] = "Demo Un-install";

void TitleLines(HDC hdc, int x, int y) {
  TextOut(hdc, x, y, kTitleLine1, static_cast<int>(std::strlen(kTitleLine1)));
  TextOut(hdc, x, y + 50, kTitleLine2, static_cast<int>(std::strlen(kTitleLine2)));
}

LRESULT OnCreate(HWND hWnd) {
  fnDdeCallBack = MakeProcInstance(ProcedureCast<FARPROC>(DDECALLBACKPROC), ghInstance);
  result = DdeInitialize(&idInst, ProcedureCast<PFNCALLBACK>(fnDdeCallBack), APPCMD_CLIENTONLY, 0L);
  if (result != 0) {
    MessageBox(hWnd, "Unable to initiate conversation with Windows shell.", ProgName, MB_ICONHAND);
    DestroyWindow(hWnd);
  }
  return 0;
}

LRESULT OnPaint(HWND hWnd) {
  PAINTSTRUCT ps;
  const HDC hdc = BeginPaint(hWnd, &ps);
  PaintGradiantBackground(hWnd, hdc, 64);
  SetBkMode(hdc, TRANSPARENT);
  // Once the destroy notification has deleted the font, a late paint draws
  // the title in the context's own font rather than select a dead handle.
  if (hnewsfont != 0) SelectObject(hdc, hnewsfont);
  SetTextColor(hdc, RGB(0, 100, 0));
  TitleLines(hdc, 7, 7);
  SetTextColor(hdc, RGB(0, 255, 0));
  TitleLines(hdc, 5, 5);
  EndPaint(hWnd, &ps);
  return 0;
}

// The window is not destroyed when WINMAIN sends this, so it may come again
// (from DestroyWindow or the window manager's close): what is released is
// forgotten, and a second time releases nothing.
LRESULT OnDestroy() {
  if (hnewsfont != 0) DeleteObject(hnewsfont);
  hnewsfont = 0;
  if (fnDdeCallBack != nullptr) FreeProcInstance(fnDdeCallBack);
  fnDdeCallBack = nullptr;
  if (idInst != 0) DdeUninitialize(idInst);
  idInst = 0;
  PostQuitMessage(0);
  return 0;
}

}  // namespace

LRESULT MAINWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(hWnd);
    case WM_PAINT: return OnPaint(hWnd);
    case WM_DESTROY: return OnDestroy();
    default: return DefWindowProc(hWnd, message, wParam, lParam);
  }
}

void PaintGradiantBackground(HWND hWnd, HDC hDC, int Steps) {
  RECT rect;
  GetClientRect(hWnd, &rect);
  RECT rect2;
  rect2.left = 0;
  rect2.right = rect.right;
  const int Stepsize = rect.bottom / Steps + 1;
  const int colorinc = 255 / Steps;
  for (int i = 0; i <= Steps; ++i) {
    const HBRUSH hBrush = CreateSolidBrush(RGB(0, 0, static_cast<BYTE>((i * colorinc) & 0xFF)));
    rect2.top = rect.top + i * Stepsize;
    rect2.bottom = rect.top + (i + 1) * Stepsize;
    FillRect(hDC, &rect2, hBrush);
    DeleteObject(hBrush);
  }
}

}  // namespace zaptrial
