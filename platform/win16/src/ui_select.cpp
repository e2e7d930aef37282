// Which user-interface backend serves the boxes, and the calls through it.
#include <string>

#include "win16/text.h"
#include "win16/ui.h"

namespace win16 {

const Win16UiBackend* ActiveUiBackend() {
  static const Win16UiBackend* const active = [] {
    const Win16UiBackend* windowed = WindowedUiBackendIfDisplay();
    return windowed != nullptr ? windowed : ConsoleUiBackend();
  }();
  return active;
}

const char* WhyNoDialogCanBeShown() {
  if (ActiveUiBackend() == ConsoleUiBackend()) return "there is no display (DISPLAY is not set)";
  return WhyTheWindowedFormShowsNothing();
}

int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  const std::string utf8Text = AnsiToUtf8(text != nullptr ? text : "");
  const std::string utf8Caption = AnsiToUtf8(caption != nullptr ? caption : "");
  const Win16MessageBoxRequest request = {utf8Caption.c_str(), utf8Text.c_str(), style};
  return ActiveUiBackend()->messageBox(&request);
}

void BeginWaitCursor() { ActiveUiBackend()->beginWaitCursor(); }
void EndWaitCursor() { ActiveUiBackend()->endWaitCursor(); }

}  // namespace win16
