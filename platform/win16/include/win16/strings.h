// The string table of the report library and LoadString.
#pragma once

#include "win16/windows.h"

namespace win16 {

// Ids of the library's strings.
constexpr UINT IDS_LONG_LINES = 1;
constexpr UINT IDS_OPEN_REPORT_TITLE = 2;
constexpr UINT IDS_FIRST_FILTER = 3;  // filters run on while ids have a text
constexpr UINT IDS_EXTENSION_NOT_ALLOWED = 861;
constexpr UINT IDS_WORK_FILE_WRITE = 862;
constexpr UINT IDS_WORK_FILE_NAMES = 863;
constexpr UINT AFX_IDS_APP_TITLE = 57344;
constexpr UINT IDS_DISK_ROOM = 57345;

// Copies string `id` into `buffer` (at most size - 1 characters and a zero)
// and returns the number of characters copied; 0 when the id has no text.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);

}  // namespace win16
