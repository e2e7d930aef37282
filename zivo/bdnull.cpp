/*
 * Answers the messages of a border that shows its prompts in a separate window, opened and closed
 * along with the border, and leaves the rest to border_Class.
 */
#include "bdnull.h"

#include "screenkit/display.h"

namespace {

struct bd_null_data {
  win_type msgwin;
  char prompt[BORD_PROMPT_LENGTH + 1];
};

// The message window belongs with its owner in the window list, directly
// under the window that stands in front of the owner.
void put_under(bord_struct* bd, bd_null_data* data) {
  win_SendMsg(data->msgwin, WINM_PUTUNDER, win_GetNext(bd->win), nullptr);
}

}  // namespace

int bd_null(bord_struct* bd, int msg, void* indata, void* outdata) {
  if (msg == BDM_WHO) return bord_AnswerWho(outdata, {14, 100, 507, sizeof(bd_null_data)});
  auto* data = bord_GetData<bd_null_data>(bd);
  switch (msg) {
    case BDM_OPEN: {
      if (!border_Class(bd, msg, indata, outdata)) return 0;
      // Both corners are inclusive: on a display 80 columns wide the row runs from column 0 to 79.
      opbox row{0, 0, 0, disp_GetWidth() - 1};
      data->msgwin = win_Open(msgwin_Class, &row);
      if (!data->msgwin) return 0;
      data->prompt[0] = '\0';
      win_SetAttr(data->msgwin, bord_GetAttr(bd->win));
      put_under(bd, data);
      return 1;
    }

    case BDM_CLOSE:
      // The message window goes first, while the border's data that holds its handle is still in
      // use.
      obj_Close(data->msgwin);
      data->msgwin = nullptr;
      return border_Class(bd, msg, indata, outdata);

    case BDM_PROMPT: {
      // Even when bord_KeepPrompt returns 0 and text and colour stay, the window is restacked
      // below.
      if (bord_KeepPrompt(data->prompt, indata)) {
        win_SetAttr(data->msgwin, bord_GetAttr(bd->win));
        msgwin_SetMsg(data->msgwin, data->prompt);
        win_Expose(data->msgwin);
      }
      put_under(bd, data);
      return 1;
    }

    default:
      return border_Class(bd, msg, indata, outdata);
  }
}
