// The program's entry: one copy only, the maximised window, the intro
// dialog, the removal when the user chose Continue, and the end of the run.
#include <cstring>

#include "uninstal.h"
#include "win16/dialogs.h"
#include "win16/painting.h"
#include "win16/ui.h"
#include "win16/window.h"

namespace zaptrial {
namespace {

// The title font: Times New Roman, black weight, 52 pixels high.
void FillTitleFont(LOGFONT& font) {
  font = LOGFONT{};
  font.lfHeight = 52;
  font.lfWidth = 27;
  font.lfEscapement = 0;
  font.lfOrientation = 0;
  font.lfWeight = FW_BLACK;
  font.lfItalic = 0;
  font.lfUnderline = 0;
  font.lfStrikeOut = 0;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = 0;
  font.lfClipPrecision = 0;
  font.lfQuality = 0;
  font.lfPitchAndFamily = FF_ROMAN | DEFAULT_PITCH;
  std::strcpy(font.lfFaceName, "Times New Roman");
}

}  // namespace

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int) {
  if (hPrevInstance != 0) {
    MessageBox(0, "Sorry, you cannot run more than one copy of this program.", ProgName, MB_ICONHAND);
    return 0;
  }

  WNDCLASS wndclass;
  wndclass.style = 0;
  wndclass.lpfnWndProc = MAINWNDPROC;
  wndclass.cbClsExtra = 0;
  wndclass.cbWndExtra = 0;
  wndclass.hInstance = hInstance;
  wndclass.hIcon = LoadIcon(hInstance, "uninstal");
  wndclass.hCursor = LoadCursor(0, IDC_WAIT);
  wndclass.hbrBackground = GetStockObject(BLACK_BRUSH);
  wndclass.lpszMenuName = nullptr;
  wndclass.lpszClassName = ProgName;
  RegisterClass(&wndclass);

  ghInstance = hInstance;

  const HWND hWnd = CreateWindow(ProgName, ProgName, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 0, 0, hInstance, nullptr);
  // The creation handler destroys the window when DDE cannot start.
  if (hWnd == 0) return 0;

  FillTitleFont(cursfont);
  hnewsfont = CreateFontIndirect(&cursfont);

  ShowWindow(hWnd, SW_SHOWMAXIMIZED);
  UpdateWindow(hWnd);

  const FARPROC lpProcIntro = MakeProcInstance(ProcedureCast<FARPROC>(INTRO), hInstance);
  DialogBox(hInstance, MAKEINTRESOURCE(kIntroTemplate), hWnd, ProcedureCast<DLGPROC>(lpProcIntro));
  FreeProcInstance(lpProcIntro);

  UpdateWindow(hWnd);
  if (OK_FLAG == 1) RemoveAll(hWnd);

  // The window stays; its destroy handling releases the font and DDE and
  // posts the quit message that ends the loop below.
  SendMessage(hWnd, WM_DESTROY, 0, 0);

  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return msg.wParam;
}

}  // namespace zaptrial
