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

// Frame, light column, lights and (with title rows) the title and its
// separator, in one colour.
void draw_frame(bord_struct* bd, ptd_struct* ptd, std::uint8_t attr, const frame_state& frame);
// The separator across row `row`, from the left to the right frame column.
void draw_separator(ptd_struct* ptd, int row, int width, std::uint8_t attr);
// A new title wrapped to `wrap` columns: 1 with title_rows and the top side
// set, 0 when the copy cannot be made.
int set_title(bord_struct* bd, const char* text, int wrap, std::int16_t* title_rows, int bottom_side);
// Reads the lights; with `repaint`, repaints the light cells when they
// changed.
void update_lights(bord_struct* bd, std::int16_t* up, std::int16_t* down, bool repaint);
// The colour of a draw message: the border's for 32, the window's for 33.
std::uint8_t draw_colour(bord_struct* bd, int msg);

}  // namespace bdstd
