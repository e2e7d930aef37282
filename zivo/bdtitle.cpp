#include "bdtitle.h"

#include "bdstd.h"

namespace {

struct bd_title_data {
  std::int16_t up;
  std::int16_t down;
  std::int16_t title_rows;
};

}  // namespace

int bd_title(bord_struct* bd, int msg, void* indata, void* outdata) {
  if (msg == BDM_WHO) {
    if (auto* who = static_cast<bord_who*>(outdata)) *who = bord_who{14, 20, 510, sizeof(bd_title_data)};
    return 1;
  }
  auto* data = bord_GetData<bd_title_data>(bd);
  switch (msg) {
    case BDM_OPEN:
      if (!border_Class(bd, msg, indata, outdata)) return 0;
      data->title_rows = 0;
      win_SetCharSize(bd->win, true);
      bord_SetSides(bd->win, -1, -3, 1, 1);
      return 1;

    case BDM_SETTITLE: {
      // The outer box less its two frame columns.
      opbox box;
      bord_GetBox(bd->win, &box);
      const int wrap = box.rightcol - box.leftcol + 1 - 2;
      return bdstd::set_title(bd, static_cast<const char*>(indata), wrap, &data->title_rows, 1);
    }

    case BDM_DRAW:
    case BDM_DRAWWIN:
      bdstd::draw_frame(bd, static_cast<ptd_struct*>(indata), bdstd::draw_colour(bd, msg), data->up, data->down,
                        data->title_rows);
      return border_Class(bd, msg, indata, outdata);

    case BDM_READLIGHTS:
      bdstd::update_lights(bd, &data->up, &data->down, false);
      return 1;

    case BDM_SCROLL:
      bdstd::update_lights(bd, &data->up, &data->down, true);
      return 1;

    default:
      return border_Class(bd, msg, indata, outdata);
  }
}
