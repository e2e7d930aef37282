// The library's application object and its globals: the handle counter, the
// handle map and whether DUNZIP.DLL was there at load.
#pragma once

#include "win16/object.h"
#include "win16/win_app.h"

namespace qlxfile {

using namespace win16;

class ReportApp : public CWinApp {
 public:
  ReportApp() : CWinApp(nullptr) {}
  ~ReportApp() override = default;
  BOOL InitInstance() override;
  int ExitInstance() override;
};

struct LibraryGlobals {
  WORD HandleCounter = 0;
  CMapWordToOb* FileHandleMap = nullptr;
  std::int16_t UnzipPresent = 0;
  ReportApp* App = nullptr;
};
LibraryGlobals& Globals();

// The application object; made on first use when the library's load has
// not made it yet (as in a program that links the library's code itself).
ReportApp* TheApp();

// What the load and the unload of the library do, in their order.
void LoadLibraryState();
void UnloadLibraryState();

}  // namespace qlxfile
