#include "win16/file_dialog.h"

#include <cstring>

#include "dos/host_names.h"
#include "win16/text.h"
#include "win16/ui.h"

namespace win16 {
namespace {

// The zero-separated filter list in the seam's '|' form, up to and with the
// empty text that ends it, so that the list ends in "||" as the seam expects.
std::string SeamFilter(LPCSTR filter) {
  std::string joined;
  if (filter == nullptr) return joined;
  for (LPCSTR text = filter; *text != '\0'; text += std::strlen(text) + 1) {
    joined += AnsiToUtf8(text);
    joined += '|';
  }
  return joined + '|';
}

std::string Text(LPCSTR text) { return text ? text : ""; }

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) return FALSE;
  const std::string title = AnsiToUtf8(Text(ofn->lpstrTitle));
  const std::string filter = SeamFilter(ofn->lpstrFilter);
  // A start directory from a profile may be written the DOS way, in another
  // letter case or with backslashes; the dialog opens the directory it names.
  const std::string initialDir =
      ofn->lpstrInitialDir && *ofn->lpstrInitialDir ? dos::HostPath(ofn->lpstrInitialDir) : "";
  // The buffer is both the initial name and the answer: the name is copied
  // out before the dialog may write there.
  const std::string initialFile(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  Win16OpenFileRequest request{title.empty() ? nullptr : title.c_str(),
                               initialDir.c_str(),
                               initialFile.c_str(),
                               ofn->lpstrDefExt,
                               filter.c_str(),
                               ofn->nFilterIndex,
                               ofn->Flags,
                               ofn->lpstrFile,
                               ofn->nMaxFile};
  return ActiveUiBackend()->getOpenFileName(&request) == 1 ? TRUE : FALSE;
}

CFileDialog::CFileDialog(LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         HWND parent)
    : defaultExt_(Text(defaultExt)), filter_(Text(filter)) {
  for (char& c : filter_) {
    if (c == '|') c = '\0';
  }
  if (fileName != nullptr) {
    std::strncpy(fileName_, fileName, sizeof fileName_ - 1);
  }
  m_ofn.hwndOwner = parent;
  m_ofn.lpstrFilter = filter ? filter_.c_str() : nullptr;
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrFile = fileName_;
  m_ofn.nMaxFile = sizeof fileName_;
  m_ofn.Flags = flags;
  m_ofn.lpstrDefExt = defaultExt ? defaultExt_.c_str() : nullptr;
}

int CFileDialog::DoModal() { return GetOpenFileName(&m_ofn) ? IDOK : IDCANCEL; }

}  // namespace win16
