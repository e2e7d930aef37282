// Module bdstd: a frame with a title area, scroll lights and a prompt line.
#pragma once

#include "screenkit/window.h"

int bd_std(bord_struct* bd, int msg, void* indata, void* outdata);
