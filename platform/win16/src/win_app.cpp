// The application object.
#include "win16/win_app.h"

#include "win16/profile.h"
#include "win16/strings.h"
#include "win16/ui.h"

namespace win16 {
namespace {
CWinApp* currentApp = nullptr;
}  // namespace

CWinApp::CWinApp(LPCSTR appName) {
  if (appName != nullptr) {
    m_strAppName = appName;
  } else {
    char title[256];
    LoadString(0, AFX_IDS_APP_TITLE, title, sizeof title);
    m_strAppName = title;
  }
  // The class library names the profile after the module; the module of
  // this layer's one user is the report library.
  m_strProfileName = "QLXFILE.INI";
  // The application object made last is the one AfxGetApp returns.
  currentApp = this;
}

CWinApp::~CWinApp() {
  // If A is made and then B, destroying A leaves B current; only the current object clears the
  // pointer.
  if (currentApp == this) currentApp = nullptr;
}

int CWinApp::GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) const {
  return GetPrivateProfileString(section, key, defaultValue, buffer, size, m_strProfileName.c_str());
}

UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue) const {
  return GetPrivateProfileInt(section, key, defaultValue, m_strProfileName.c_str());
}

void CWinApp::BeginWaitCursor() {
  ++waitCursorCount_;
  win16::BeginWaitCursor();
}

void CWinApp::EndWaitCursor() {
  // An end without a matching begin stops here, so this object never passes on more ends than
  // begins.
  if (waitCursorCount_ == 0) return;
  --waitCursorCount_;
  win16::EndWaitCursor();
}

CWinApp* AfxGetApp() { return currentApp; }

int AfxMessageBox(LPCSTR text, UINT type) {
  const CWinApp* app = AfxGetApp();
  // Without an application object the caption is empty rather than null, because MessageBox would
  // turn null into "Error".
  return MessageBox(0, text, app != nullptr ? app->m_strAppName.c_str() : "", type);
}

int AfxMessageBox(UINT stringId, UINT type) {
  char text[256];
  // The text has to fit 256 bytes, its terminator included.
  LoadString(0, stringId, text, sizeof text);
  return AfxMessageBox(text, type);
}

}  // namespace win16
