// The console form of the user interface: without a display a box is written
// to standard error and answered with its default button at once, so that
// nothing waits for a click that cannot come.
#include <cstdio>

#include "win16/ui.h"

namespace win16 {
namespace {

int ConsoleMessageBox(const Win16MessageBoxRequest* request) {
  std::fprintf(stderr, "%s: %s\n", request->caption ? request->caption : "", request->text ? request->text : "");
  std::fflush(stderr);
  return DefaultAnswer(request->style);
}

int ConsoleGetOpenFileName(Win16OpenFileRequest*) { return 0; }
void ConsoleCursor() {}

constexpr Win16UiBackend kConsoleBackend = {
    "console", ConsoleMessageBox, ConsoleGetOpenFileName, ConsoleCursor, ConsoleCursor,
};

}  // namespace

const Win16UiBackend* ConsoleUiBackend() { return &kConsoleBackend; }

int DefaultAnswer(UINT style) {
  static constexpr int kButtons[][3] = {
      {IDOK, IDOK, IDOK},                 // MB_OK
      {IDOK, IDCANCEL, IDCANCEL},         // MB_OKCANCEL
      {IDABORT, IDRETRY, IDIGNORE},       // MB_ABORTRETRYIGNORE
      {IDYES, IDNO, IDCANCEL},            // MB_YESNOCANCEL
      {IDYES, IDNO, IDNO},                // MB_YESNO
      {IDRETRY, IDCANCEL, IDCANCEL},      // MB_RETRYCANCEL
  };
  const unsigned type = style & MB_TYPEMASK;
  const unsigned button = (style & MB_DEFMASK) >> 8;
  if (type >= sizeof kButtons / sizeof kButtons[0] || button > 2) return IDOK;
  return kButtons[type][button];
}

}  // namespace win16
