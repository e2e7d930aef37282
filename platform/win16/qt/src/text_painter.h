// Text on a backing image of the layer, as TextOut and DrawText place it.
#pragma once

#include "win16/ui_backend.h"

namespace win16ui {

// Draws the request's text on its image; gives the height of the text, or
// -1 when Qt cannot be started to draw it.
int DrawTextOnImage(const Win16TextRequest* request);

}  // namespace win16ui
