// The common open-file dialog (COMMDLG's GetOpenFileName) and the class
// library's file dialog over it.
#pragma once

#include <cstddef>
#include <string>

#include "win16/windows.h"

namespace win16 {

// The longest path with its terminating zero that a file dialog returns.
constexpr std::size_t MAX_PATH_BUFFER = 260;

struct OPENFILENAME {
  HWND hwndOwner = 0;
  LPCSTR lpstrFilter = nullptr;  // description and pattern texts, each zero-ended; an empty one ends the list
  DWORD nFilterIndex = 0;        // the preselected pair, 1-based
  LPSTR lpstrFile = nullptr;     // in: the initial file name; out: the chosen full path
  DWORD nMaxFile = 0;            // size of lpstrFile's buffer
  LPCSTR lpstrInitialDir = nullptr;
  LPCSTR lpstrTitle = nullptr;
  DWORD Flags = 0;               // OFN_*
  LPCSTR lpstrDefExt = nullptr;  // without the dot
};

// Runs the dialog modally.  TRUE with the path in lpstrFile when a file was
// chosen; FALSE when the user cancelled or the dialog failed (a path longer
// than the buffer among them), lpstrFile then unchanged.
BOOL GetOpenFileName(OPENFILENAME* ofn);

// The class library's file dialog, in open mode (the library only opens).
// The filter is given with '|' between its texts, as the class library takes
// it; the file name buffer holds MAX_PATH_BUFFER bytes and keeps the last
// choice, so a dialog run again shows it.
class CFileDialog {
 public:
  CFileDialog(LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter, HWND parent = 0);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  int DoModal();  // IDOK or IDCANCEL
  std::string GetPathName() const { return fileName_; }

  OPENFILENAME m_ofn;  // callers set the title, start directory and filter index here

 private:
  std::string defaultExt_;
  std::string filter_;  // '|' turned into the zeros that separate the texts
  char fileName_[MAX_PATH_BUFFER] = {};
};

}  // namespace win16
