// A dialog of the layer's, made from its template: static texts and push
// buttons placed in pixels, with Windows' keyboard.
#pragma once

#include <cstdint>

#include "win16/ui_backend.h"

namespace win16ui {

// The dialog base units of the font Qt shows dialogs in, as Windows
// derives them from the system font: the average width of the letters and
// the height of a line.
int DialogBaseUnits(std::int32_t* x, std::int32_t* y);

// Runs the dialog until the layer ends it.  Follows the script when one is
// set, and when nobody can answer; logs the dialog, its control texts and
// every command it sent.  0 when Qt cannot show it.
int RunTemplateDialog(const Win16DialogRequest* request);

// The dialog procedure called EndDialog.
void EndTemplateDialog(std::uint16_t dialog);

}  // namespace win16ui
