#include "open_dialog.h"

#include <cstdarg>
#include <cstring>

#include "win16/file_dialog.h"
#include "win16/strings.h"
#include "win16/text.h"
#include "report_app.h"
#include "win16/win_app.h"

namespace qlxfile {
namespace {

constexpr int kProfileValueSize = 260;  // a profile value holds at most 259 characters
constexpr int kStringSize = 255;        // a string of the table holds at most 254
constexpr int kMessageSize = 160;
constexpr const char* kModelExtension = ".MOD";

std::string ProfileText(LPCSTR section, LPCSTR key, LPCSTR defaultValue) {
  char value[kProfileValueSize] = {};
  TheApp()->GetProfileString(section, key, defaultValue, value, sizeof value);
  return value;
}

std::string TableString(UINT id) {
  char text[kStringSize] = {};
  return LoadString(0, id, text, sizeof text) > 0 ? text : "";
}

// The pattern of a filter text: its part after the first "(", with the last
// character (the closing ")") turned into the "|" that ends the pair.
std::string PatternOf(const std::string& text) {
  const auto open = text.find('(');
  std::string pattern = text.substr(open == std::string::npos ? 0 : open + 1);
  if (!pattern.empty()) pattern.back() = '|';
  return pattern;
}

}  // namespace

OpenFilter BuildOpenFilter() {
  OpenFilter result;
  // 1. The extension, in lower case.
  std::string ext = ProfileText("Settings", "InputExtension", "*");
  AnsiLower(ext.data());
  // 2. What a filter text that names the extension holds.
  const std::string pattern = ext + ")";
  // 3. The filters of the string table, as long as ids have a text; the
  //    last one that names the extension is preselected.
  DWORD count = 0;
  for (UINT id = IDS_FIRST_FILTER;; ++id) {
    const std::string text = TableString(id);
    if (text.empty()) break;
    if (text.find(pattern) != std::string::npos) result.position = count + 1;
    result.filter += text + "|*." + PatternOf(text);
    ++count;
  }
  // 4. An extension that no filter names gets a filter of its own.
  if (result.position == 0) {
    result.filter += "Custom (" + ext + ")|*." + ext + "|";
    result.position = count + 1;
  }
  // 5. The list ends in two separators.
  result.filter += "|";
  // 6. and 7.
  result.initialFile = "*." + ext;
  if (ext.find('*') == std::string::npos) result.defaultExt = ext;
  return result;
}

int MessageBoxFormat(UINT type, unsigned stringId, ...) {
  const std::string format = TableString(stringId);
  char message[kMessageSize];
  va_list values;
  va_start(values, stringId);
  wvsprintf(message, sizeof message, format.c_str(), values);
  va_end(values);
  return AfxMessageBox(message, type | MB_TASKMODAL);
}

BOOL RunOpenReportDialog(HWND parent, LPSTR path) {
  // Nowhere to put a choice: no dialog to show either.
  if (path == nullptr) return FALSE;
  // 1. and 2.
  const std::string startDir = ProfileText("Settings", "InputPath", "");
  const OpenFilter filter = BuildOpenFilter();
  // 3.
  CFileDialog dialog(filter.defaultExt.c_str(), filter.initialFile.c_str(),
                     OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter.filter.c_str(), parent);
  const std::string title = TableString(IDS_OPEN_REPORT_TITLE);
  dialog.m_ofn.lpstrTitle = title.c_str();
  dialog.m_ofn.lpstrInitialDir = startDir.empty() ? nullptr : startDir.c_str();
  dialog.m_ofn.nFilterIndex = filter.position;
  // 4. and 5.  The dialog keeps the refused path as its file name when it
  //    runs again.
  for (;;) {
    if (dialog.DoModal() != IDOK) return FALSE;
    const std::string chosen = dialog.GetPathName();
    if (chosen.find(kModelExtension) == std::string::npos) {
      // 6.
      std::memcpy(path, chosen.c_str(), chosen.size() + 1);
      return TRUE;
    }
    MessageBoxFormat(MB_ICONSTOP, IDS_EXTENSION_NOT_ALLOWED, "mod");
  }
}

}  // namespace qlxfile
