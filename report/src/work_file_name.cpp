// Names for work files: FILE0001.PGX, FILE0002.PGX and so on, in the
// WorkPath directory when it is usable, else in the current directory.
#include <cstdio>

#include "dos/file_services.h"
#include "page_index.h"
#include "report_app.h"

namespace qlxfile {

BOOL MakeWorkFileName(LPCSTR extension, std::string& path, std::string* baseName) {
  char workPath[260];
  TheApp()->GetProfileString("Settings", "WorkPath", "", workPath, sizeof workPath);
  std::string dir = workPath;
  if (!dir.empty()) {
    std::uint16_t attributes = 0;
    const bool usable = dos::GetFileAttributes(dir.c_str(), attributes) &&
                        (attributes & dos::kAttributeDirectory) != 0 &&
                        (attributes & dos::kAttributeReadOnly) == 0;
    if (!usable) {
      dir.clear();
    } else if (dir.back() != '/' && dir.back() != '\\') {
      dir += '/';
    }
  }
  PgxStoreGlobals& globals = PgxGlobals();
  std::string full;
  for (;;) {
    if (globals.WorkFileCounter > 9999 || globals.WorkFileCounter < 0) return FALSE;
    char name[16];
    std::snprintf(name, sizeof name, "FILE%04d", static_cast<int>(globals.WorkFileCounter));
    const std::string fileName = std::string(name) + "." + extension;
    if (baseName != nullptr) *baseName = name;
    full = dir + fileName;
    std::uint16_t attributes = 0;
    const bool taken = dos::GetFileAttributes(full.c_str(), attributes);
    ++globals.WorkFileCounter;
    if (!taken) break;
  }
  path = full;
  return TRUE;
}

}  // namespace qlxfile
