// The removal: the trial's group and icon in Program Manager, its start-up
// entry in WIN.INI, its files and its directory, in that order, and a box
// that tells how it went.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "uninstal.h"
#include "uninstal_trial.h"
#include "win16/fonts.h"
#include "win16/painting.h"
#include "win16/profile.h"
#include "win16/ui.h"
#include "win16/window.h"

namespace zaptrial {
namespace {

constexpr char kDefaultDir[] = "C:\\QLXDEMO\\";

// The trial's files, deleted in this order; the removal program's own file
// comes last.
constexpr const char* FileList[49] = {
    "ABRUN.DLL",   "ABDB.DLL",    "ABGRAPH.DLL", "ABMEDIA.DLL", "ABTEXT.DLL",  "ABUTIL.DLL",  "ABFILE.DLL",
    "ABDIB.DLL",   "QLXDEMO.EXE", "ABRUN.EXE",   "ABVIEW.EXE",  "QLXDEMO.ICO", "ABRUN.INI",   "DEMO1.MID",
    "DEMO2.MID",   "DEMO3.MID",   "DEMO4.MID",   "DEMO5.MID",   "QLXSB.SBK",   "QLXDEMO.TBK", "TOUR1.TXT",
    "TOUR2.TXT",   "TOUR3.TXT",   "TOUR4.TXT",   "TOUR5.TXT",   "TOUR6.TXT",   "SND01.WAV",   "SND02.WAV",
    "SND03.WAV",   "SND04.WAV",   "SND05.WAV",   "SND06.WAV",   "SND07.WAV",   "SND08.WAV",   "SND09.WAV",
    "SND10.WAV",   "SND11.WAV",   "SND12.WAV",   "SETUP.EXE",   "SND13.WAV",   "SND14.WAV",   "SND15.WAV",
    "SND16.WAV",   "README.TXT",  "QLXDEMO.INI", "SETUP.MS",    "SETUP.CPS",   "ABCTRL.DLL",  "ZAPTRIAL.EXE",
};

// Program Manager's commands, each handed over with its terminating zero.
char DelGroupMsg[] = "[DeleteGroup(Tabulon for Windows Demo)]";
char ShowGroupMsg1[] = "[ShowGroup(Tabulon, 3)]";
char DelItemMsg1[] = "[DeleteItem(Tabulon Demo)]";
char ShowGroupMsg2[] = "[ShowGroup(Tabulon, 4)]";
static_assert(sizeof DelGroupMsg == 40 && sizeof ShowGroupMsg1 == 24 && sizeof DelItemMsg1 == 27 &&
              sizeof ShowGroupMsg2 == 24);

constexpr char rmdirMsg[] =
    "Cannot delete all of the files in the Tabulon demo directory.  You may not have the proper access rights "
    "to the directory.";
static_assert(sizeof rmdirMsg == 123);

// A command that fails or times out is passed over: the next one follows.
void SendCommand(char* command, DWORD size) {
  hData = DdeCreateDataHandle(idInst, reinterpret_cast<LPBYTE>(command), size, 0, hszItem, CF_TEXT, 0);
  if (hData != 0)
    hData = DdeClientTransaction(reinterpret_cast<LPBYTE>(hData), static_cast<DWORD>(-1), hConv, hszItem, CF_TEXT,
                                 XTYP_EXECUTE, 1000, &result);
}

// The value of the authoring system's start-up books, whole however long it
// is; the default directory when the key is missing or empty.
std::string StartupSysBooks() {
  std::string Buffer(64, '\0');
  int Result;
  for (;;) {
    Result = GetProfileString("ToolBook", "startupSysBooks", kDefaultDir, Buffer.data(),
                              static_cast<int>(Buffer.size()));
    if (Result < static_cast<int>(Buffer.size()) - 1) break;
    Buffer.resize(Buffer.size() * 2);
  }
  Buffer.resize(Result);
  if (Result < 1) Buffer = kDefaultDir;
  return Buffer;
}

// Where no trial is found nothing is deleted.
void NoDemoFound(HWND hWnd, const std::string& place) {
  const std::string text = "No Tabulon demo was found in " + place + ".  No files were deleted.  Press OK to exit.";
  MessageBox(hWnd, text.c_str(), ProgName, MB_ICONEXCLAMATION);
}

}  // namespace

void RemoveAll(HWND hWnd) {
  RECT rect;
  const HDC PaintDC = GetDC(hWnd);
  GetClientRect(hWnd, &rect);
  SetBkMode(PaintDC, TRANSPARENT);
  SetTextColor(PaintDC, RGB(255, 255, 0));

  hszService = DdeCreateStringHandle(idInst, "PROGMAN", CP_WINANSI);
  hszTopic = DdeCreateStringHandle(idInst, "PROGMAN", CP_WINANSI);
  hszItem = DdeCreateStringHandle(idInst, nullptr, CP_WINANSI);

  hConv = DdeConnect(idInst, hszService, hszTopic, nullptr);
  if (hConv == 0) {
    MessageBox(hWnd, "Unable to establish connection with Windows shell.", nullptr, MB_ICONHAND);
    ReleaseDC(hWnd, PaintDC);
    return;
  }
  SendCommand(DelGroupMsg, sizeof DelGroupMsg);
  SendCommand(ShowGroupMsg1, sizeof ShowGroupMsg1);
  SendCommand(DelItemMsg1, sizeof DelItemMsg1);
  SendCommand(ShowGroupMsg2, sizeof ShowGroupMsg2);
  DdeDisconnect(hConv);

  // The trial's directory: the default, or the directory of the system book
  // that WIN.INI names, whose entry is then emptied.  Any other value names
  // no trial, and no characters are cut from it to make one.
  std::string Buffer = StartupSysBooks();
  std::string DirName;
  if (Buffer == kDefaultDir) {
    DirName = Buffer;
  } else if (NamesSystemBook(Buffer)) {
    DirName = Buffer.substr(0, Buffer.size() - kSystemBook.size());
    WriteProfileString("ToolBook", "startupSysBooks", "");
  } else {
    NoDemoFound(hWnd, Buffer);
    UpdateWindow(hWnd);
    ReleaseDC(hWnd, PaintDC);
    return;
  }

  const std::string TempDir = DirName.substr(0, DirName.size() - 1);
  if (access(HostPath(TempDir).c_str(), 0) != 0) {
    MessageBox(hWnd, "The Tabulon demo has already been removed.  Press OK to exit.", ProgName, MB_ICONEXCLAMATION);
    UpdateWindow(hWnd);
    ReleaseDC(hWnd, PaintDC);
    return;
  }
  // Only a directory that holds the trial's book is the trial's.
  if (!HoldsTrialBook(DirName)) {
    NoDemoFound(hWnd, DirName);
    UpdateWindow(hWnd);
    ReleaseDC(hWnd, PaintDC);
    return;
  }

  DrawText(PaintDC, "Deleting demo files and icon.  Please wait...", -1, &rect,
           DT_CENTER | DT_VCENTER | DT_SINGLELINE);

  // unlink() takes a link itself and refuses a directory: neither is
  // followed.  A file missing or in use is passed over.
  for (int FileCount = 0; FileCount < 49; ++FileCount) {
    Buffer = DirName + FileList[FileCount];
    unlink(HostPath(Buffer).c_str());
  }

  DirName.pop_back();
  const std::string directory = HostPath(DirName);
  const int Result = rmdir(directory.c_str());
  const int error = errno;
  if (Result == -1) {
    const std::string text = std::string(std::strerror(error)) + "\n" + rmdirMsg;
    MessageBox(hWnd, text.c_str(), DirName.c_str(), MB_ICONHAND);
  } else {
    MessageBox(hWnd, "Un-install was successful!", ProgName, MB_ICONEXCLAMATION);
  }

  UpdateWindow(hWnd);
  ReleaseDC(hWnd, PaintDC);
}

}  // namespace zaptrial
