// The module's globals, one copy per running program.
#include "uninstal.h"

namespace zaptrial {

char ProgName[36] = "Tabulon for Windows Demo Un-install";
int OK_FLAG = 0;
HCONV hConv = 0;
DWORD idInst = 0;
HFONT hnewsfont = 0;
LOGFONT cursfont;  // filled by WINMAIN
HDDEDATA hData = 0;
HSZ hszItem = 0, hszTopic = 0, hszService = 0;
HINSTANCE ghInstance = 0;
DWORD result = 0;
FARPROC fnDdeCallBack = nullptr;

}  // namespace zaptrial
