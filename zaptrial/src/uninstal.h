// ZAPTRIAL, "Tabulon for Windows Demo Uninstall": the globals and procedures
// of its one module, UNINSTAL, shared by the window, the intro dialog, the
// DDE callback and the removal.
#pragma once

#include "win16/ddeml.h"
#include "win16/fonts.h"
#include "win16/resources.h"
#include "win16/windows.h"

namespace zaptrial {

using namespace win16;

// The window class name, the window title and the caption of the program's
// own message boxes.
extern char ProgName[36];
// 1 when the user chose Continue in the intro dialog, 0 for Exit.
extern int OK_FLAG;
extern HCONV hConv;
extern DWORD idInst;
extern HFONT hnewsfont;
extern LOGFONT cursfont;
extern HDDEDATA hData;
extern HSZ hszItem, hszTopic, hszService;
extern HINSTANCE ghInstance;
// DdeInitialize's result, then the answer word of each transaction.
extern DWORD result;
extern FARPROC fnDdeCallBack;

// The intro dialog (template 1, "INTRO") and the icon "UNINSTAL".
extern const ModuleResources kResources;
constexpr WORD kIntroTemplate = 1;
constexpr WORD kContinueButton = 101;
constexpr WORD kExitButton = 102;

// A procedure as the FARPROC that MakeProcInstance takes and gives, and back
// to its own type.  The step through void (*)() tells the compiler that
// the change of signature is meant.
template <typename To, typename From>
To ProcedureCast(From procedure) {
  return reinterpret_cast<To>(reinterpret_cast<void (*)()>(procedure));
}

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdParam, int nCmdShow);
LRESULT MAINWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
HDDEDATA DDECALLBACKPROC(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                         DWORD data1, DWORD data2);
BOOL INTRO(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
void PaintGradiantBackground(HWND hWnd, HDC hDC, int Steps);
void RemoveAll(HWND hWnd);

}  // namespace zaptrial
