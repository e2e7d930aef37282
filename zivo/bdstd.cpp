/*
 * Draws a framed border with a column for scroll lights, an optional title above the window and a
 * prompt row below it, all in window coordinates, where row 0, column 0 is the window's first
 * cell. bd_std takes the messages, keeps prompt and frame state in the border's data, and passes
 * what it does not handle to bdstd::frame_class, which ends in border_Class. The sides set at
 * opening or by set_title must agree with the rows and columns the drawing code uses.
 */
#include "bdstd.h"

#include "screenkit/strtools.h"

namespace {

// Single lines at the top and on the left, double at the right and bottom.
constexpr unsigned char kFrame[8] = {0xDA, 0xC4, 0xB7, 0xBA, 0xBC, 0xCD, 0xD4, 0xB3};
constexpr unsigned char kUpLight = 0x1E;
constexpr unsigned char kDownLight = 0x1F;

struct bd_std_data {
  char prompt[BORD_PROMPT_LENGTH + 1];
  bdstd::frame_state frame;
};

// The colour of a draw message: the border's for 32 (0 without a border),
// the window's for 33.
std::uint8_t draw_colour(bord_struct* bd, int msg) {
  return msg == BDM_DRAW ? bord_GetAttr(bd->win) : win_GetAttr(bd->win);
}

// The separator across row `row`, from the left to the right frame column.
void draw_separator(ptd_struct* ptd, int row, int width, std::uint8_t attr) {
  ptd_DrawCharLine(ptd, 0xC3, row, -3, 1, true, attr);
  // For a width of 10 this fills the 12 columns -2 to 9, between the frame cells at -3 and 10.
  ptd_DrawCharLine(ptd, 0xC4, row, -2, width + 2, true, attr);
  ptd_DrawCharLine(ptd, 0xB6, row, width, 1, true, attr);
}

// Frame, light column, lights and (with title rows) the title and its
// separator, in one colour.
void draw_frame(bord_struct* bd, ptd_struct* ptd, std::uint8_t attr, const bdstd::frame_state& frame) {
  const int h = win_GetHeight(bd->win), w = win_GetWidth(bd->win);
  opbox box;
  bord_GetBox(bd->win, &box);
  ptd_DrawCharBox(ptd, kFrame, &box, attr);
  for (int row = 0; row < h; ++row) {
    // Blanks columns -2 and -1 on each window row. The lights are drawn into column -2, so they
    // must come after this.
    ptd_DrawString(ptd, row, -2, "  ", attr, 2);
  }
  if (frame.up) ptd_DrawCharLine(ptd, kUpLight, 0, -2, 1, true, attr);
  if (frame.down) ptd_DrawCharLine(ptd, kDownLight, h - 1, -2, 1, true, attr);
  if (frame.title_rows > 0) {
    draw_separator(ptd, -1, w, attr);
    bord_DrawTitle(ptd, -frame.title_rows, -2, bd->title, attr, w + 2);
  }
}

// Reads the lights; with `repaint`, repaints the light cells when they
// changed.
void update_lights(bord_struct* bd, std::int16_t* up, std::int16_t* down, bool repaint) {
  int now_up = 0, now_down = 0;
  bord_GetLights(bd->win, &now_up, &now_down);
  // Compared before the stored values are overwritten, and stored before any painting, because
  // draw_frame reads the stored ones.
  const bool changed = now_up != *up || now_down != *down;
  *up = static_cast<std::int16_t>(now_up);
  *down = static_cast<std::int16_t>(now_down);
  if (repaint && changed) {
    const int h = win_GetHeight(bd->win);
    opbox top{0, -2, 0, -2}, bottom{h - 1, -2, h - 1, -2};
    win_PaintBox(bd->win, &top);
    win_PaintBox(bd->win, &bottom);
  }
}

}  // namespace

namespace bdstd {

// Works on the caller's frame state, so another border class can share it. Draw messages still go
// on to border_Class; the two light messages end here.
int frame_class(bord_struct* bd, int msg, void* indata, void* outdata, frame_state* frame) {
  switch (msg) {
    case BDM_DRAW:
    case BDM_DRAWWIN:
      draw_frame(bd, static_cast<ptd_struct*>(indata), draw_colour(bd, msg), *frame);
      return border_Class(bd, msg, indata, outdata);
    case BDM_READLIGHTS:
      update_lights(bd, &frame->up, &frame->down, false);
      return 1;
    case BDM_SCROLL:
      update_lights(bd, &frame->up, &frame->down, true);
      return 1;
    default:
      return border_Class(bd, msg, indata, outdata);
  }
}

// bd->title owns its text: the old one is freed here and the wrapped copy takes its place. Null
// and empty text both mean no title.
int set_title(bord_struct* bd, const char* text, int wrap, std::int16_t* title_rows, int bottom_side) {
  ofree(bd->title);
  bd->title = nullptr;
  if (!text || !*text) {
    // No text takes the title away.
    *title_rows = 0;
    bord_SetSides(bd->win, -1, -3, bottom_side, 1);
    return 1;
  }
  int lines = 0;
  char* wrapped = strwrap(text, &lines, wrap);
  if (!wrapped) return 0;
  bd->title = wrapped;
  *title_rows = static_cast<std::int16_t>(lines + 1);
  // Two lines of text give title_rows 3 and a top side of -4: frame at row -4, text at -3 and -2,
  // separator at -1.
  bord_SetSides(bd->win, -(lines + 2), -3, bottom_side, 1);
  return 1;
}

}  // namespace bdstd

int bd_std(bord_struct* bd, int msg, void* indata, void* outdata) {
  if (msg == BDM_WHO) return bord_AnswerWho(outdata, {14, 102, 509, sizeof(bd_std_data)});
  auto* data = bord_GetData<bd_std_data>(bd);
  switch (msg) {
    case BDM_OPEN:
      if (!border_Class(bd, msg, indata, outdata)) return 0;
      data->prompt[0] = '\0';
      data->frame.title_rows = 0;
      win_SetCharSize(bd->win, true);
      // A bottom side of 3 leaves row h for the separator, h + 1 for the prompt and h + 2 for the
      // frame.
      bord_SetSides(bd->win, -1, -3, 3, 1);
      // Only stores the first readings; with repaint false the comparison with the old values has
      // no effect.
      update_lights(bd, &data->frame.up, &data->frame.down, false);
      return 1;

    case BDM_SETTITLE:
      return bdstd::set_title(bd, static_cast<const char*>(indata), win_GetWidth(bd->win) + 1,
                              &data->frame.title_rows, 3);

    case BDM_PROMPT: {
      if (!bord_KeepPrompt(data->prompt, indata)) return 1;
      const int h = win_GetHeight(bd->win), w = win_GetWidth(bd->win);
      opbox row{h + 1, -2, h + 1, w};
      win_PaintBox(bd->win, &row);
      return 1;
    }

    case BDM_DRAW:
    case BDM_DRAWWIN: {
      auto* ptd = static_cast<ptd_struct*>(indata);
      const std::uint8_t attr = draw_colour(bd, msg);
      const int h = win_GetHeight(bd->win), w = win_GetWidth(bd->win);
      // The frame comes first, since the separator below replaces its side cells in row h with
      // joining pieces.
      draw_frame(bd, ptd, attr, data->frame);
      ptd_DrawString(ptd, h + 1, -2, data->prompt, attr, w + 2);
      draw_separator(ptd, h, w, attr);
      return border_Class(bd, msg, indata, outdata);
    }

    default:
      return bdstd::frame_class(bd, msg, indata, outdata, &data->frame);
  }
}
