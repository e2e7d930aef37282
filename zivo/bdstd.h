// Module bdstd: a frame with a title area, scroll lights and a prompt line.
#pragma once

#include <cstdint>

#include "screenkit/window.h"

int bd_std(bord_struct* bd, int msg, void* indata, void* outdata);

// The parts that bd_title shares.
namespace bdstd {

// The frame's state in a border's own data: the lights and the title rows
// (the number of title lines plus one, 0 without a title).
struct frame_state {
  std::int16_t up;
  std::int16_t down;
  std::int16_t title_rows;
};

// The messages both classes handle alike: drawing the frame (then the base
// class), reading and updating the lights; the rest goes to the base class.
int frame_class(bord_struct* bd, int msg, void* indata, void* outdata, frame_state* frame);

// A new title wrapped to `wrap` columns: 1 with title_rows and the top side
// set, 0 when the copy cannot be made.
int set_title(bord_struct* bd, const char* text, int wrap, std::int16_t* title_rows, int bottom_side);

}  // namespace bdstd
