#pragma once

namespace win16ui {

// The hourglass over the program's windows, nested as BeginWaitCursor and
// EndWaitCursor nest.  Without a Qt application there is no window to show
// it over, and none is made for it.
void BeginWaitCursor();
void EndWaitCursor();

}  // namespace win16ui
