// A dialog template with a procedure that ignores Esc, as the trial removal
// tool's intro dialog is, for the dialog tests of both forms: two static
// texts, then the default button Exit (102) and Continue (101), each a tab
// stop, the procedure centring the dialog on the screen in WM_INITDIALOG.
#pragma once

#include <string>
#include <vector>

#include "win16/dialogs.h"
#include "win16/resources.h"
#include "win16/window.h"

namespace win16::testing {

constexpr WORD kExit = 102;
constexpr WORD kContinue = 101;
constexpr char kIntroCaption[] = "Tabulon for Windows Demo Un-install";
constexpr char kIntroFirstText[] =
    "The Tabulon demo occupies approximately 7MB space on your hard disk.  This program removes the demo "
    "files from your disk and also removes the demo icon from your Tabulon program group.";
constexpr char kIntroSecondText[] = "To remove the Tabulon demo select Continue, otherwise select Exit.";

inline constexpr DialogItemTemplate kIntroItems[] = {
    {-1, "static", SS_LEFT | SS_NOPREFIX | WS_GROUP | WS_CHILD | WS_VISIBLE, 4, 5, 163, 34, kIntroFirstText},
    {-1, "static", SS_LEFT | WS_GROUP | WS_CHILD | WS_VISIBLE, 5, 42, 161, 18, kIntroSecondText},
    {kExit, "button", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE, 110, 67, 39, 14, "E&xit"},
    {kContinue, "button", BS_PUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE, 23, 67, 39, 14, "&Continue"},
};

inline constexpr DialogResource kIntroDialogs[] = {
    {1, "INTRO", {WS_POPUP | WS_CAPTION | DS_ABSALIGN, 16, 22, 171, 88, kIntroCaption, kIntroItems}},
};

inline constexpr ModuleResources kIntroResources = {kIntroDialogs, {}};

// What the intro procedure was sent, and what it saw as it centred the dialog.
struct IntroRecord {
  std::vector<WORD> commands;     // WM_COMMAND ids in order
  RECT templateRect;              // GetWindowRect in WM_INITDIALOG, before the move
  RECT centredRect;               // after it
  int screenWidth = 0;
  int screenHeight = 0;
};

inline IntroRecord& Intro() {
  static IntroRecord record;
  return record;
}

inline BOOL IntroProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  IntroRecord& record = Intro();
  if (message == WM_INITDIALOG) {
    GetWindowRect(dialog, &record.templateRect);
    const int width = record.templateRect.right - record.templateRect.left;
    const int height = record.templateRect.bottom - record.templateRect.top;
    record.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    record.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    MoveWindow(dialog, (record.screenWidth - width) / 2, (record.screenHeight - height) / 2, width, height, TRUE);
    GetWindowRect(dialog, &record.centredRect);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    record.commands.push_back(wParam);
    if (wParam == kContinue || wParam == kExit) EndDialog(dialog, wParam);
    return TRUE;
  }
  return FALSE;
}

}  // namespace win16::testing
