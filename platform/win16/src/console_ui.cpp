// The console form of the user interface: without a display a box is written
// to standard error and answered with its default button at once, so that
// nothing waits for a click that cannot come.  Windows exist without a
// screen: nothing shows them, text is not drawn (no rasteriser), dialogs are
// answered by the layer itself, and nothing is waited for.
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
void ConsoleAttachHost(const Win16UiHost*) {}
int ConsoleScreenSize(std::int32_t*, std::int32_t*) { return 0; }
int ConsoleUpdateWindow(const Win16WindowView*) { return 0; }
void ConsoleDestroyWindow(std::uint16_t) {}
int ConsoleDrawText(const Win16TextRequest*) { return -1; }
int ConsoleDialogBaseUnits(std::int32_t*, std::int32_t*) { return 0; }
int ConsoleRunDialog(const Win16DialogRequest*) { return 0; }
void ConsoleEndDialog(std::uint16_t) {}
int ConsoleWaitForEvents(int) { return 0; }

constexpr Win16UiBackend kConsoleBackend = {
    "console",         ConsoleMessageBox,    ConsoleGetOpenFileName, ConsoleCursor,
    ConsoleCursor,     ConsoleAttachHost,    ConsoleScreenSize,      ConsoleUpdateWindow,
    ConsoleDestroyWindow, ConsoleDrawText,   ConsoleDialogBaseUnits, ConsoleRunDialog,
    ConsoleEndDialog,  ConsoleWaitForEvents,
};

}  // namespace

const Win16UiBackend* ConsoleUiBackend() { return &kConsoleBackend; }

}  // namespace win16
