// The kit's own border classes.
#include <string>

#include "screenkit/help.h"
#include "screenkit/window.h"

namespace {

constexpr unsigned char kSingle[8] = {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3};
constexpr unsigned char kDouble[8] = {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA};

// The own data of the classes that show a prompt row.
struct PromptData {
  char prompt[BORD_PROMPT_LENGTH + 1];
};

std::uint8_t DrawColour(bord_struct* bd, int msg) {
  if (msg == BDM_DRAW) return bord_GetAttr(bd->win);
  return bd->win ? bd->win->attr : 0x07;
}

// A title centred in the top line of a box, between blanks.
void DrawTopTitle(ptd_struct* ptd, const char* title, int width, std::uint8_t attr) {
  if (!title || !*title) return;
  std::string text = std::string(" ") + title + " ";
  if (auto nl = text.find('\n'); nl != std::string::npos) text = text.substr(0, nl) + " ";
  if (static_cast<int>(text.size()) > width) text.resize(width > 0 ? width : 0);
  int col = (width - static_cast<int>(text.size())) / 2;
  ptd_DrawString(ptd, -1, col, text.c_str(), attr);
}

void DrawLights(ptd_struct* ptd, win_type win, std::uint8_t attr) {
  int up = 0, down = 0;
  bord_GetLights(win, &up, &down);
  if (up) ptd_DrawCharLine(ptd, 0x1E, 0, win->width, 1, true, attr);
  if (down) ptd_DrawCharLine(ptd, 0x1F, win->height - 1, win->width, 1, true, attr);
}

struct BoxStyle {
  const unsigned char* chars;
  bool title;
  bool lights;
  unsigned class_number;
  const char* prompt_row = nullptr;  // a fixed text on a row below the inside
};

int BoxClass(const BoxStyle& style, bord_struct* bd, int msg, void* indata, void* outdata) {
  switch (msg) {
    case BDM_WHO:
      return bord_AnswerWho(outdata, {14, 14, style.class_number, 0});
    case BDM_OPEN:
      if (!border_Class(bd, msg, indata, outdata)) return 0;
      bord_SetSides(bd->win, -1, -1, style.prompt_row ? 2 : 1, 1);
      return 1;
    case BDM_DRAW:
    case BDM_DRAWWIN: {
      auto* ptd = static_cast<ptd_struct*>(indata);
      std::uint8_t attr = DrawColour(bd, msg);
      opbox box;
      bord_GetBox(bd->win, &box);
      ptd_DrawCharBox(ptd, style.chars, &box, attr);
      if (style.title) DrawTopTitle(ptd, bd->title, bd->win->width, attr);
      if (style.lights) DrawLights(ptd, bd->win, attr);
      if (style.prompt_row) ptd_DrawString(ptd, bd->win->height, 0, style.prompt_row, attr, bd->win->width);
      return border_Class(bd, msg, indata, outdata);
    }
    case BDM_SCROLL:
      win_PaintBox(bd->win, nullptr);
      return 1;
    default:
      return border_Class(bd, msg, indata, outdata);
  }
}

}  // namespace

int bd_1(bord_struct* bd, int msg, void* indata, void* outdata) {
  return BoxClass({kSingle, true, false, 501}, bd, msg, indata, outdata);
}

int bd_2(bord_struct* bd, int msg, void* indata, void* outdata) {
  return BoxClass({kDouble, true, false, 502}, bd, msg, indata, outdata);
}

int bd_plain(bord_struct* bd, int msg, void* indata, void* outdata) {
  return BoxClass({kSingle, false, false, 503}, bd, msg, indata, outdata);
}

int bd_mouse(bord_struct* bd, int msg, void* indata, void* outdata) {
  return BoxClass({kSingle, true, true, 505}, bd, msg, indata, outdata);
}

// No frame; the row below the inside shows the prompt of the field under
// the cursor.
int bd_123(bord_struct* bd, int msg, void* indata, void* outdata) {
  switch (msg) {
    case BDM_WHO:
      return bord_AnswerWho(outdata, {14, 14 + sizeof(PromptData), 504, sizeof(PromptData)});
    case BDM_OPEN:
      if (!border_Class(bd, msg, indata, outdata)) return 0;
      bord_SetSides(bd->win, 0, 0, 1, 0);
      return 1;
    case BDM_PROMPT:
      if (bord_KeepPrompt(bord_GetData<PromptData>(bd)->prompt, indata)) win_PaintBox(bd->win, nullptr);
      return 1;
    case BDM_DRAW:
    case BDM_DRAWWIN: {
      auto* ptd = static_cast<ptd_struct*>(indata);
      ptd_DrawString(ptd, bd->win->height, 0, bord_GetData<PromptData>(bd)->prompt, DrawColour(bd, msg),
                     bd->win->width);
      return border_Class(bd, msg, indata, outdata);
    }
    default:
      return border_Class(bd, msg, indata, outdata);
  }
}

// Help windows: a double box with the topic's title in its top line, the
// kit's help prompt on the row below the inside, and scroll lights.
int bd_xref(bord_struct* bd, int msg, void* indata, void* outdata) {
  return BoxClass({kDouble, true, true, 506, HELP_PROMPT}, bd, msg, indata, outdata);
}
