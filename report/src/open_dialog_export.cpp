// Ordinal 23: the Open Report dialog.  The window handle is the owner; the
// twelve bytes after it and the last word are not read.
#include "open_dialog.h"
#include "qlxfile.h"

extern "C" int16_t QLXFILEOPENDIALOG(uint16_t parentWindow, uint32_t, uint32_t, uint32_t,
                                     char* path, uint16_t) {
  return qlxfile::RunOpenReportDialog(parentWindow, path);
}
