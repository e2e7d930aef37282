// Names for work files: FILE0001.PGX, FILE0002.PGX and so on, in the
// WorkPath directory when it is usable, else in the current directory.
#include <cstdio>

#include "dos/file_services.h"
#include "page_index.h"
#include "report_app.h"

namespace qlxfile {

std::string WorkFileDirectory() {
  char workPath[260];
  TheApp()->GetProfileString("Settings", "WorkPath", "", workPath, sizeof workPath);
  std::string dir = workPath;
  if (dir.empty()) return dir;
  std::uint16_t attributes = 0;
  const bool usable = dos::GetFileAttributes(dir.c_str(), attributes) &&
                      (attributes & dos::kAttributeDirectory) != 0 &&
                      (attributes & dos::kAttributeReadOnly) == 0;
  if (!usable) return {};
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir;
}

BOOL MakeWorkFileName(LPCSTR extension, std::string& path, std::string* baseName) {
  const std::string dir = WorkFileDirectory();
  PgxStoreGlobals& globals = PgxGlobals();
  // A long-running host goes through the 9,999 numbers and on: the counter
  // wraps as handles do, and the name of a work file since deleted is free.
  for (int tried = 0; tried < kWorkFileNumbers; ++tried) {
    if (globals.WorkFileCounter > kWorkFileNumbers || globals.WorkFileCounter < 1) globals.WorkFileCounter = 1;
    char name[16];
    std::snprintf(name, sizeof name, "FILE%04d", static_cast<int>(globals.WorkFileCounter));
    const std::string full = dir + name + "." + extension;
    std::uint16_t attributes = 0;
    const bool taken = dos::GetFileAttributes(full.c_str(), attributes);
    ++globals.WorkFileCounter;
    if (!taken) {
      path = full;
      if (baseName != nullptr) *baseName = name;
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace qlxfile
