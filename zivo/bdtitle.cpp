#include "bdtitle.h"

#include "bdstd.h"

namespace {

struct bd_title_data {
  bdstd::frame_state frame;
};

}  // namespace

int bd_title(bord_struct* bd, int msg, void* indata, void* outdata) {
  if (msg == BDM_WHO) return bord_AnswerWho(outdata, {14, 20, 510, sizeof(bd_title_data)});
  auto* data = bord_GetData<bd_title_data>(bd);
  switch (msg) {
    case BDM_OPEN:
      if (!border_Class(bd, msg, indata, outdata)) return 0;
      data->frame.title_rows = 0;
      win_SetCharSize(bd->win, true);
      bord_SetSides(bd->win, -1, -3, 1, 1);
      return 1;

    case BDM_SETTITLE: {
      // The outer box less its two frame columns.
      opbox box;
      bord_GetBox(bd->win, &box);
      const int wrap = box.rightcol - box.leftcol + 1 - 2;
      return bdstd::set_title(bd, static_cast<const char*>(indata), wrap, &data->frame.title_rows, 1);
    }

    default:
      // The prompt too: this frame has no prompt row, the base class takes it.
      return bdstd::frame_class(bd, msg, indata, outdata, &data->frame);
  }
}
