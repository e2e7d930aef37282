// The "Open Report" dialog: its filter from the string table and the
// profile's InputExtension, its start directory from InputPath, and the
// refusal of model files.
#pragma once

#include <string>

#include "win16/windows.h"

namespace qlxfile {

using namespace win16;

// What the dialog is set up with, built afresh for every dialog.
struct OpenFilter {
  std::string filter;       // '|'-separated pairs, ended by "||"
  DWORD position = 0;       // the filter to preselect, 1-based
  std::string initialFile;  // "*." and the extension
  std::string defaultExt;   // empty when the extension holds a '*'
};

// From `InputExtension` of section Settings (default "*").
OpenFilter BuildOpenFilter();

// Loads string `stringId`, formats it with the values that follow into a
// 160-byte buffer (a longer text is cut), and shows it task-modal with the
// given type under the application title; returns the box's answer.
// (stringId is a plain unsigned: the last named parameter before the
// values must keep its type through the promotions of a call.)
int MessageBoxFormat(UINT type, unsigned stringId, ...);

// The body of QLXFILEOPENDIALOG: TRUE with the chosen path and its zero in
// `path` (which must hold 260 bytes), FALSE when the user cancelled and
// `path` is left alone.
BOOL RunOpenReportDialog(HWND parent, LPSTR path);

}  // namespace qlxfile
