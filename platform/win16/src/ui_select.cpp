// Which user-interface backend serves the boxes, and the calls through it.
#include <string>

#include "win16/text.h"
#include "win16/ui.h"
#include "window_table.h"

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

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  // Windows' caption for a box that names none.
  constexpr const char* kDefaultCaption = "Error";
  const std::string utf8Text = AnsiToUtf8(text != nullptr ? text : "");
  const std::string utf8Caption = AnsiToUtf8(caption != nullptr ? caption : kDefaultCaption);
  const Win16MessageBoxRequest request = {utf8Caption.c_str(), utf8Text.c_str(), style,
                                          IsWindow(owner) ? owner : HWND{0}};
  // What was painted before the box shows while it waits.
  detail::PresentPaintedWindows();
  return ActiveUiBackend()->messageBox(&request);
}

void BeginWaitCursor() { ActiveUiBackend()->beginWaitCursor(); }
void EndWaitCursor() { ActiveUiBackend()->endWaitCursor(); }

}  // namespace win16
