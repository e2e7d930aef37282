#pragma once

#include "win16/ui_backend.h"

namespace win16ui {

// GetOpenFileName on Qt Widgets.  Returns 1 with the chosen full path in the
// request's buffer, 0 when the user cancelled, no dialog could be shown, or
// the path does not fit the buffer (the buffer is then left alone).
int ShowOpenFileDialog(Win16OpenFileRequest* request);

}  // namespace win16ui
