// Module bdnull: no frame; prompts go to a one-row message window on the
// top row of the display.
#pragma once

#include "screenkit/window.h"

int bd_null(bord_struct* bd, int msg, void* indata, void* outdata);
