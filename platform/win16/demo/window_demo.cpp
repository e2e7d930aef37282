// A look at the Windows layer's windows: a maximised popup painted with a
// gradient and a shadowed title, the hourglass over it, and a dialog from a
// template in the middle of the screen, run by the procedure that the
// layer's dialog tests use.  Run it on a display (or under xvfb-run) and
// press the dialog's buttons.
#include <cstring>

#include "gradient_bands.h"
#include "intro_dialog.h"
#include "win16/dialogs.h"
#include "win16/fonts.h"
#include "win16/instance.h"
#include "win16/painting.h"
#include "win16/resources.h"
#include "win16/ui.h"
#include "win16/window.h"

namespace {

using namespace win16;

// Besides being the caption and the painted text, this is the window class name, so RegisterClass
// and CreateWindow must both use it.
constexpr char kTitle[] = "Windows layer demo";

constexpr DialogItemTemplate kItems[] = {
    {-1, "STATIC", SS_LEFT | SS_NOPREFIX | WS_GROUP | WS_CHILD | WS_VISIBLE, 4, 5, 163, 34,
     "This dialog comes from a template among the program's resources, laid out in dialog units "
     "of the system font and centred on the screen by its procedure."},
    {-1, "STATIC", SS_LEFT | WS_GROUP | WS_CHILD | WS_VISIBLE, 5, 42, 161, 18,
     "Press Continue or Exit; Esc is ignored."},
    {testing::kExit, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE, 110, 67, 39, 14, "E&xit"},
    {testing::kContinue, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE, 23, 67, 39, 14,
     "&Continue"},
};
// DemoMain asks for this template by its id, 1. The items must fit its 171 by 88 dialog units: the
// Exit button, for one, ends at 110 + 39 = 149 across and 67 + 14 = 81 down.
constexpr DialogResource kDialogs[] = {
    {1, "DEMO", {WS_POPUP | WS_CAPTION | DS_ABSALIGN, 16, 22, 171, 88, kTitle, kItems}},
};
// Each character in the icon rows is looked up here as a colour, so a new character there needs an
// entry; the rows must also stay 16 by 16, as kIcons declares.
constexpr IconColor kPalette[] = {{'#', RGB(0, 0, 160)}, {'o', RGB(0, 255, 0)}};
const char* const kIconRows[] = {
    "################", "#oooooooooooooo#", "#o############o#", "#o#oooooooooo#o#",
    "#o#o########o#o#", "#o#o#oooooo#o#o#", "#o#o#o####o#o#o#", "#o#o#o#oo#o#o#o#",
    "#o#o#o#oo#o#o#o#", "#o#o#o####o#o#o#", "#o#o#oooooo#o#o#", "#o#o########o#o#",
    "#o#oooooooooo#o#", "#o############o#", "#oooooooooooooo#", "################",
};
constexpr IconResource kIcons[] = {{1, "DEMO", 16, 16, kPalette, kIconRows}};
constexpr ModuleResources kResources = {kDialogs, kIcons};

// Shared by DemoMain, which creates it before the window is shown, and DemoWindowProc, which
// selects it at each WM_PAINT and deletes it at WM_DESTROY.
HFONT titleFont = 0;

LRESULT DemoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      testing::PaintGradientBands(window, paint.hdc, 64);
      SetBkMode(paint.hdc, TRANSPARENT);
      SelectObject(paint.hdc, titleFont);
      // The dark shadow goes first, two pixels right of and below the title, so that the bright
      // text drawn at 5,5 covers it where they overlap.
      SetTextColor(paint.hdc, RGB(0, 100, 0));
      TextOut(paint.hdc, 7, 7, kTitle, std::strlen(kTitle));
      SetTextColor(paint.hdc, RGB(0, 255, 0));
      TextOut(paint.hdc, 5, 5, kTitle, std::strlen(kTitle));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      DeleteObject(titleFont);
      // Posts the quit message with code 0, which ends the GetMessage loop in DemoMain and becomes
      // its return value.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

int DemoMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = DemoWindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIcon(instance, "demo");
  windowClass.hCursor = LoadCursor(0, IDC_WAIT);
  windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
  windowClass.lpszClassName = kTitle;
  RegisterClass(&windowClass);
  const HWND window = CreateWindow(kTitle, kTitle, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, 0, 0, instance, nullptr);
  LOGFONT font;
  font.lfHeight = 52;
  font.lfWidth = 27;
  font.lfWeight = FW_BLACK;
  font.lfPitchAndFamily = FF_ROMAN;
  std::strcpy(font.lfFaceName, "Times New Roman");
  titleFont = CreateFontIndirect(&font);
  ShowWindow(window, SW_SHOWMAXIMIZED);
  // Paints at once instead of waiting for a message loop, so the gradient and title are there
  // before the dialog opens.
  UpdateWindow(window);
  // The procedure centres the dialog and ends it with the button's id; Esc
  // it ignores.
  if (DialogBox(instance, MAKEINTRESOURCE(1), window, testing::IntroProc) == testing::kContinue) {
    // Exit, or a result of -1 for a template not found, skips this branch. The text is drawn
    // outside WM_PAINT, whose handler does not know it, so a repaint of the window leaves it out.
    const HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 0));
    DrawText(dc, "Continued.  Please wait...", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    MessageBox(window, "You chose Continue.", kTitle, MB_ICONEXCLAMATION);
    ReleaseDC(window, dc);
  }
  // Calls the window procedure directly, so the font is deleted and the quit message already
  // posted when the loop below starts; without it GetMessage would have no quit message to end on.
  SendMessage(window, WM_DESTROY, 0, 0);
  MSG message;
  while (GetMessage(&message, 0, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return message.wParam;
}

}  // namespace

int main(int argc, char** argv) { return RunWinMain(argc, argv, "WINDEMO", &kResources, DemoMain); }
