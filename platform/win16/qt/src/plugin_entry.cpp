// The plugin's one export.  The seam names both the backend's type and the
// entry point "Win16UiBackend", so the function carries the name as its
// symbol only.

#include "application.h"
#include "layer_host.h"
#include "message_box.h"
#include "open_file_dialog.h"
#include "template_dialog.h"
#include "text_painter.h"
#include "wait_cursor.h"
#include "window_view.h"
#include "win16/ui_backend.h"

extern "C" __attribute__((visibility("default"))) const Win16UiBackend* QtUiBackendEntry(void)
    __asm__(WIN16_UI_BACKEND_ENTRY);

extern "C" const Win16UiBackend* QtUiBackendEntry(void) {
  static const Win16UiBackend backend = {
      "qt",
      win16ui::ShowMessageBox,
      win16ui::ShowOpenFileDialog,
      win16ui::BeginWaitCursor,
      win16ui::EndWaitCursor,
      win16ui::AttachHost,
      win16ui::ScreenSize,
      win16ui::UpdateWindowView,
      win16ui::DestroyWindowView,
      win16ui::DrawTextOnImage,
      win16ui::DialogBaseUnits,
      win16ui::RunTemplateDialog,
      win16ui::EndTemplateDialog,
      win16ui::WaitForEvents,
  };
  return &backend;
}

extern "C" __attribute__((visibility("default"))) const char* QtUiWhyNothingCanBeShown(void)
    __asm__(WIN16_UI_WHY_NOTHING_SHOWN_ENTRY);

extern "C" const char* QtUiWhyNothingCanBeShown(void) { return win16ui::WhyNothingCanBeShown(); }
