// Modal dialogs from the templates among a program's resources.
//
// The dialog is laid out in dialog units of the system font (the font the
// Qt form shows dialogs in) and keeps Windows' keyboard: Tab moves between
// the controls that are tab stops, Enter presses the default push button
// (or the one that has the focus), Alt with a button's underlined letter
// presses it, and Esc, like the window manager's close button, sends
// IDCANCEL to the dialog procedure, which may ignore it.  WM_INITDIALOG
// comes before the dialog shows, so a procedure that moves the dialog there
// moves it before anybody sees it.
//
// Without a display nobody can answer: the dialog gets Esc and then its
// default button, so that nothing waits.
#pragma once

#include "win16/windows.h"

namespace win16 {

using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog of template `templateName` (a name or MAKEINTRESOURCE of
// its id) of `instance`'s resources, owned by `owner`, until the procedure
// calls EndDialog.  Gives EndDialog's result, or -1 when the template is not
// found.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc);

// Ends the dialog with `result` once its procedure returns.
void EndDialog(HWND dialog, int result);

}  // namespace win16
