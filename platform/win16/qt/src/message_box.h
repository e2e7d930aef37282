#pragma once

#include "win16/ui_backend.h"

namespace win16ui {

// MessageBox on Qt Widgets: caption, text, the icon and buttons of the style,
// modal for the whole program.  Returns the IDxx of the button that ended it,
// or 0 when no box could be shown.
int ShowMessageBox(const Win16MessageBoxRequest* request);

}  // namespace win16ui
