// Module bdtitle: the frame of bd_std without its prompt line.
#pragma once

#include "screenkit/window.h"

int bd_title(bord_struct* bd, int msg, void* indata, void* outdata);
