// The intro dialog: Continue or Exit, centred on the screen.  Esc does
// nothing: the dialog stays until one of the two buttons is chosen.
#include "uninstal.h"
#include "win16/dialogs.h"
#include "win16/window.h"

namespace zaptrial {

BOOL INTRO(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT rect;
      GetWindowRect(hDlg, &rect);
      const int width = rect.right - rect.left;
      const int height = rect.bottom - rect.top;
      MoveWindow(hDlg, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                 width, height, TRUE);
      return TRUE;
    }
    case WM_COMMAND:
      if (wParam == kContinueButton) {
        OK_FLAG = 1;
        EndDialog(hDlg, 1);
      } else if (wParam == kExitButton) {
        OK_FLAG = 0;
        EndDialog(hDlg, 1);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace zaptrial
