// The exports: the handle frame and the exports that open, close, read,
// test a path and set the paging rules, and those of the paging.
//
// A failure that the class library raises as its file exception (a read,
// seek, write or close failing) or an allocation failing must not take the
// host down: the export then returns its failure value.
#include <cstring>
#include <new>

#include "qlxfile.h"
#include "report_app.h"
#include "report_file.h"

namespace qlxfile {
namespace {

ReportFile* LookUp(WORD handle) {
  CMapWordToOb* map = Globals().FileHandleMap;
  CObject* found = nullptr;
  if (map == nullptr || !map->Lookup(handle, found)) return nullptr;
  return static_cast<ReportFile*>(static_cast<CStdioFile*>(found));
}

// The handle frame: the report of the handle, or the result type's 0.
template <typename Result, typename Operation>
Result WithReport(WORD handle, Operation operation) {
  ReportFile* report = LookUp(handle);
  if (report == nullptr) return Result{};
  try {
    return operation(*report);
  } catch (const CFileException&) {
    return Result{};
  } catch (const std::bad_alloc&) {
    return Result{};
  }
}

// The next handle after the last one given out.  After the 65,535th the
// counter wraps; it skips 0 and the handles still open, so that a handle
// always names exactly one open report.  0 when all are in use.
WORD NextHandle() {
  LibraryGlobals& globals = Globals();
  for (unsigned tries = 0; tries < 0xFFFFu; ++tries) {
    WORD candidate = static_cast<WORD>(globals.HandleCounter + 1);
    if (candidate == 0) candidate = 1;
    globals.HandleCounter = candidate;
    if (LookUp(candidate) == nullptr) return candidate;
  }
  return 0;
}

bool SameLetters(const char* extension, const char* wanted) {
  for (; *wanted != 0; ++extension, ++wanted) {
    char c = *extension;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    char w = *wanted;
    if (w >= 'A' && w <= 'Z') w = static_cast<char>(w + ('a' - 'A'));
    if (c != w) return false;
  }
  return *extension == 0;
}

}  // namespace
}  // namespace qlxfile

using namespace qlxfile;

extern "C" {

int16_t QLXFILEOPEN(uint16_t* handle, const char* path, uint16_t pathBufferSize) {
  TheApp();
  auto* report = new (std::nothrow) ReportFile;
  if (report == nullptr) return FALSE;
  try {
    if (!report->OpenReport(path, pathBufferSize)) {
      delete report;
      return FALSE;
    }
  } catch (...) {
    report->ReportFile::Close();
    delete report;
    return FALSE;
  }
  // The handle is taken only for a report that opened, so a failed open
  // uses none up.
  const WORD previousCounter = Globals().HandleCounter;
  const WORD newHandle = NextHandle();
  if (newHandle == 0 || handle == nullptr) {
    Globals().HandleCounter = previousCounter;
    report->Close();
    delete report;
    return FALSE;
  }
  *handle = newHandle;
  Globals().FileHandleMap->SetAt(newHandle, report);
  return TRUE;
}

int16_t QLXFILECLOSE(uint16_t handle) {
  ReportFile* report = LookUp(handle);
  if (report == nullptr) return FALSE;
  Globals().FileHandleMap->RemoveKey(handle);
  bool closed = true;
  try {
    report->Close();
  } catch (...) {
    // The stream is closed even so; the index goes with the report.
    closed = false;
    try {
      report->Close();
    } catch (...) {
    }
  }
  delete report;
  return closed ? TRUE : FALSE;
}

int16_t QLXFILEISPROJECT(const char* path, uint16_t pathBufferSize) {
  if (path == nullptr) return FALSE;
  const std::size_t length = std::strlen(path);
  if (length > static_cast<WORD>(pathBufferSize - 1)) return FALSE;
  const char* name = length >= 2 && path[1] == ':' ? path + 2 : path;
  const char* lastSeparator = std::strrchr(name, '\\');
  if (const char* slash = std::strrchr(name, '/'); slash != nullptr && slash > lastSeparator) lastSeparator = slash;
  const char* fileName = lastSeparator != nullptr ? lastSeparator + 1 : name;
  const char* dot = std::strrchr(fileName, '.');
  if (dot == nullptr) return FALSE;
  if (SameLetters(dot, ".prj")) return TRUE;
  if (TheApp() != nullptr && Globals().UnzipPresent == 1 && SameLetters(dot, ".prz")) return TRUE;
  return FALSE;
}

uint16_t QLXFILEGETLINE(uint16_t handle, char* line, uint16_t lineBufferSize, uint16_t lineNumber) {
  if (line == nullptr) return 0;
  return WithReport<uint16_t>(handle, [&](ReportFile& report) -> uint16_t {
    // A buffer stated smaller than the longest line the reader may write
    // gets the line cut to its size instead of an overrun; a size of 0
    // states nothing.
    const WORD needed = report.m_nPageHeaderLength >= kDisplayColumns + 1
                            ? static_cast<WORD>(report.HeaderPadLength() + 1)
                            : static_cast<WORD>(kDisplayColumns + 1);
    if (lineBufferSize == 0 || lineBufferSize >= needed) return report.GetLine(line, lineBufferSize, lineNumber);
    char whole[kLineBufferSize];
    const WORD result = report.GetLine(whole, kLineBufferSize, lineNumber);
    const std::size_t length = std::strlen(whole);
    const std::size_t kept = length < static_cast<std::size_t>(lineBufferSize - 1) ? length : lineBufferSize - 1u;
    std::memcpy(line, whole, kept);
    line[kept] = 0;
    return result;
  });
}

int16_t QLXFILEGOTOPAGE(uint16_t handle, uint32_t page) {
  return WithReport<int16_t>(handle, [&](ReportFile& report) { return report.GoToPage(static_cast<LONG>(page)); });
}

uint32_t QLXFILEGETTOTALPAGES(uint16_t handle) {
  return WithReport<uint32_t>(handle, [](ReportFile& report) { return static_cast<uint32_t>(report.m_lTotalPages); });
}

uint16_t QLXFILEGETNOLINESINPAGE(uint16_t handle, uint32_t page) {
  return WithReport<uint16_t>(handle,
                              [&](ReportFile& report) { return report.GetLinesInPage(static_cast<LONG>(page)); });
}

int16_t QLXFILEFINDPAGEWITHSTRING(uint16_t handle, const char* text, uint16_t textBufferSize, uint32_t startPage,
                                  uint16_t unused, uint16_t matchCase, uint32_t pageRange, uint16_t forward,
                                  uint32_t* foundPage) {
  return WithReport<int16_t>(handle, [&](ReportFile& report) {
    return report.FindPageWithString(text, textBufferSize, static_cast<LONG>(startPage), unused, matchCase,
                                     static_cast<LONG>(pageRange), forward, foundPage);
  });
}

uint16_t QLXFILEISINDEXALLBUILT(uint16_t handle) {
  return WithReport<uint16_t>(handle, [](ReportFile& report) { return static_cast<uint16_t>(report.m_bIndexAllBuilt); });
}

uint32_t QLXFILEGETINDEXBUILTSOFAR(uint16_t handle) {
  return WithReport<uint32_t>(handle,
                              [](ReportFile& report) { return static_cast<uint32_t>(report.m_lIndexBuiltSoFar); });
}

uint16_t QLXFILEREBUILDINDEX(uint16_t handle) {
  return WithReport<uint16_t>(handle, [](ReportFile& report) { return report.ResetIndex(); });
}

uint16_t QLXFILESETMAXPAGESIZE(uint16_t handle, uint16_t lines) {
  return WithReport<uint16_t>(handle, [&](ReportFile& report) { return report.m_nMaxPageSize = lines; });
}

uint16_t QLXFILESETTRAPLINE(uint16_t handle, uint16_t trapLine) {
  return WithReport<uint16_t>(handle, [&](ReportFile& report) { return report.m_nTrapLine = trapLine; });
}

uint16_t QLXFILESETHOLEPAGELINES(uint16_t handle, uint16_t lineNumber) {
  return WithReport<uint16_t>(handle, [&](ReportFile& report) { return report.m_nHolePageLines = lineNumber; });
}

QLXFILEPAGEHEADERTEST QLXFILESETTESTPAGEHEADERFUNCTION(uint16_t handle, QLXFILEPAGEHEADERTEST test) {
  return WithReport<QLXFILEPAGEHEADERTEST>(handle,
                                           [&](ReportFile& report) { return report.m_lpfnTestPageHeader = test; });
}

uint16_t QLXFILESETPAGEHEADERLENGTH(uint16_t handle, uint16_t length) {
  return WithReport<uint16_t>(handle, [&](ReportFile& report) { return report.m_nPageHeaderLength = length; });
}

uint16_t QLXFILESETLEADCTRLCHARS(uint16_t handle, uint16_t count) {
  return WithReport<uint16_t>(handle, [&](ReportFile& report) {
    report.m_nLeadCtrlChars = static_cast<int16_t>(count);
    return count;
  });
}

uint16_t QLXFILESETBATCHMODE(uint16_t handle, uint16_t batchMode) {
  return WithReport<uint16_t>(handle, [&](ReportFile& report) {
    report.m_bBatchMode = static_cast<int16_t>(batchMode);
    return batchMode;
  });
}

void QLXFILESETTRACEFILE(uint16_t, uint32_t) {}

}  // extern "C"
