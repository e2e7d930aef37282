// The console form of the user interface: without a display a box is written
// to standard error and answered with its default button at once, so that
// nothing waits for a click that cannot come.
#include <cstdio>

#include "win16/message_box_buttons.h"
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

}  // namespace win16
