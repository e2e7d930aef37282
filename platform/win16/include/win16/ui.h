// Message boxes and the wait cursor of the Windows layer, and the choice of
// the form that shows them, the windows and the dialogs.
//
// Every box and cursor goes through the active user-interface backend of
// ui_backend.h.  Texts here are code page 1252, as the Windows side forms
// them; they become UTF-8 at the seam.
#pragma once

#include "win16/ui_backend.h"
#include "win16/windows.h"

namespace win16 {

// The backend in force: the windowed one when a display can show it, else the
// console one.  Chosen once, at the first box, cursor or window shown.
const Win16UiBackend* ActiveUiBackend();

// The console backend: a box writes its caption and text to standard error
// and takes its default answer at once; the wait cursor is not shown.
const Win16UiBackend* ConsoleUiBackend();

// The windowed backend when a display exists and its plugin loads; null
// otherwise.  Lives in its own file so that the windowed form can grow there.
const Win16UiBackend* WindowedUiBackendIfDisplay();

// Null when boxes and dialogs can be shown to a user (or answered by a
// script); otherwise why not, in a few words: a host can say so rather than
// take a dialog that could not open for one the user cancelled.
const char* WhyNoDialogCanBeShown();

// The windowed backend's part of that answer.
const char* WhyTheWindowedFormShowsNothing();

// Shows a modal box, modal to `owner` when that is a window shown, else to
// the whole program; returns the answer (IDOK and the like).  A null
// caption shows Windows' default caption, "Error".  What was painted on the
// windows shows before the box waits.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// The hourglass.  Calls nest; the cursor returns with the last End.
void BeginWaitCursor();
void EndWaitCursor();

}  // namespace win16
