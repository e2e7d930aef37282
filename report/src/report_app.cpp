// The library's load and unload: its globals, its application object and the
// test for DUNZIP.DLL.
#include "report_app.h"

#include "report_file.h"
#include "win16/module.h"

namespace qlxfile {
namespace {

void InitFileHandleMap() { Globals().FileHandleMap = new CMapWordToOb(10); }

void DestroyGlobals() {
  LibraryGlobals& globals = Globals();
  delete globals.App;
  globals.App = nullptr;
  // Reports still open at unload keep their PGX files on disk, as they are;
  // their memory and descriptors are given back to the host, which goes on
  // running after the library has gone.
  for (const WORD handle : globals.FileHandleMap->Keys()) {
    CObject* report = nullptr;
    globals.FileHandleMap->Lookup(handle, report);
    static_cast<ReportFile*>(static_cast<CStdioFile*>(report))->Abandon();
    delete report;
  }
  delete globals.FileHandleMap;
  globals.FileHandleMap = nullptr;
}

void InitGlobals() {
  InitFileHandleMap();
  Globals().App = new ReportApp;
}

// The class library's start-up for a library: critical errors fail the
// call, and a file that is not found raises no box.
void ClassLibraryStartup() { SetErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS); }

}  // namespace

LibraryGlobals& Globals() {
  static LibraryGlobals globals;
  return globals;
}

ReportApp* TheApp() {
  if (Globals().App == nullptr) LoadLibraryState();
  return Globals().App;
}

BOOL ReportApp::InitInstance() {
  SetProfileName("TABULON.INI");
  LibraryGlobals& globals = Globals();
  globals.UnzipPresent = 0;
  const HINSTANCE unzip = LoadLibrary("DUNZIP.DLL");
  if (unzip > HINSTANCE_ERROR) {
    globals.UnzipPresent = 1;
    FreeLibrary(unzip);
  }
  return TRUE;
}

int ReportApp::ExitInstance() { return CWinApp::ExitInstance(); }

void LoadLibraryState() {
  if (Globals().App != nullptr) return;
  InitGlobals();
  ClassLibraryStartup();
  Globals().App->InitInstance();
}

void UnloadLibraryState() {
  if (Globals().App == nullptr) return;
  Globals().App->ExitInstance();
  DestroyGlobals();
}

// The shared object's load and unload stand for the library's entry and its
// exit procedure.
__attribute__((constructor)) static void OnLibraryLoad() { LoadLibraryState(); }
__attribute__((destructor)) static void OnLibraryUnload() { UnloadLibraryState(); }

}  // namespace qlxfile
