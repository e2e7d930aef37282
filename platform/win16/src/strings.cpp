// The report library's string table.
#include "win16/strings.h"

#include "copy_cut.h"

namespace win16 {
namespace {

struct StringEntry {
  UINT id;
  const char* text;
};

// LoadString takes no values for the %s marks, so a caller that wants such a text must fill them
// in after loading it.
constexpr StringEntry kStringTable[] = {
    {IDS_LONG_LINES, "Input file has lines longer than the 256 character maximum. They will be truncated."},
    {IDS_OPEN_REPORT_TITLE, "Open Report"},
    {3, "Project files (prj)"},
    {4, "Print files (pr*)"},
    {5, "Report files (rpt)"},
    {6, "Text files (txt)"},
    {7, "All files (*)"},
    {IDS_EXTENSION_NOT_ALLOWED, "Files with extension %s not allowed here"},
    {IDS_WORK_FILE_WRITE, "The page index work file %s cannot be written: %s."},
    {IDS_WORK_FILE_NAMES, "No name is free for a page index work file: FILE0001.PGX to FILE9999.PGX all exist in %s."},
    {AFX_IDS_APP_TITLE, "Tabulon"},
    {IDS_DISK_ROOM, "Insufficient room on disk for file."},
};

}  // namespace

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  // The search is linear and stops at the first match, so a second entry with the same id would
  // never be reached.
  for (const StringEntry& entry : kStringTable) {
    if (entry.id == id) return CopyCut(buffer, static_cast<std::size_t>(size), entry.text);
  }
  // An unknown id is copied as empty text, so the caller's buffer takes the same path as for a
  // known one.
  return CopyCut(buffer, static_cast<std::size_t>(size), "");
}

}  // namespace win16
