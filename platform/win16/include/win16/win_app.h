// The class library's application object, as far as a library uses it: its
// title (the caption of every message box), its profile file, its wait
// cursor, and InitInstance/ExitInstance.
#pragma once

#include <string>

#include "win16/windows.h"

namespace win16 {

class CWinApp {
 public:
  // Without a name, the title is string AFX_IDS_APP_TITLE of the string
  // table.  The new object becomes the current application.
  explicit CWinApp(LPCSTR appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }

  // The profile name without a directory lies in the Windows directory.
  void SetProfileName(LPCSTR profileName) { m_strProfileName = profileName; }

  // Profile reads of the application's profile file; GetProfileString
  // copies at most size - 1 characters and returns the count.
  int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) const;
  UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) const;

  void BeginWaitCursor();
  void EndWaitCursor();

  std::string m_strAppName;       // the title
  std::string m_strProfileName;   // derived from the module name until set

 private:
  int waitCursorCount_ = 0;
};

// The current application object; null before one is constructed.
CWinApp* AfxGetApp();

// A message box with the application's title as its caption.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
int AfxMessageBox(UINT stringId, UINT type = MB_OK);

}  // namespace win16
