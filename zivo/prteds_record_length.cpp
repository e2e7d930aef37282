// The record-length editor: where the first record of No returns input ends.
#include "massage_settings.h"
#include "prteds_editors.h"
#include "prteds_reader.h"
#include "prteds_window.h"
#include "borrow.h"
#include "screenkit/kit.h"

using namespace prteds;

std::int16_t temp_no_return_width = 0;

const field_funcs_struct ask_record_funcs = {ted_fenter, std_fexit, ask_record_fkey, nullptr, nullptr, 0};

namespace {

constexpr const char* kNoLengthInstructions =
    "  Indicate RECORD LENGTH by positioning the cursor\n"
    "  after the end of the first logical record and pressing Enter";
constexpr const char* kLengthSetInstructions =
    "  RECORD LENGTH has been applied to the first 1024 characters of the file.\n"
    "  F2=Reset   F3=Accept";

}  // namespace

int ask_no_returns() {
  read_first_record();
  return get_record_end();
}

int get_record_end() {
  temp_no_return_width = no_return_width;
  sed_type sed = open_editor(&ask_record_funcs, kHelpRecordLength);
  start_no_return_TB(sed);
  if (temp_no_return_width != 0) insert_returns(sed);
  show_editor(sed);
  const int result = win_Go(sed);
  if (result == kAccepted) no_return_width = temp_no_return_width;
  close_editor(sed);
  return result;
}

void start_no_return_TB(sed_type sed) {
  show_record(sed, kNoLengthInstructions);
}

void insert_returns(sed_type sed) {
  const int length = temp_no_return_width;
  // When the first line is shorter than the length, the cursor stays where
  // it is and the break goes there.
  ted_GotoPosition(sed, 0, length);
  if (ted_AddChar(sed, '\n')) {
    // A move that does not take place (a line shorter than the length, or
    // a length of 0) ends the breaking.
    for (int row = 1; ted_GotoPosition(sed, row, length) && ted_AddChar(sed, '\n'); ++row) {
    }
  }
  sed_RewindTB(sed);
  set_instructions(sed, kLengthSetInstructions);
}

void ask_record_fkey(sed_type sed) {
  unsigned key;
  if (read_key(sed, &key)) return;
  const bool lengthSet = temp_no_return_width != 0;
  switch (key) {
    case key::Esc:
      end_editor(sed, kCancelled);
      return;
    case key::F3:
      // A record length of 0 would give the conversion nothing to read.
      if (lengthSet) {
        end_editor(sed, kAccepted);
        return;
      }
      refuse_key();
      break;
    case key::Enter:
      if (lengthSet) break;
      if (cursor_of(sed).col == 0) {
        refuse_key();
        break;
      }
      temp_no_return_width = static_cast<std::int16_t>(cursor_of(sed).col);
      insert_returns(sed);
      sed_Draw(sed);
      break;
    case key::F2:
      if (!lengthSet) break;
      menu_ClearTB(sed_GetMenu(sed));
      start_no_return_TB(sed);
      sed_Draw(sed);
      temp_no_return_width = 0;
      break;
    default:
      move_cursor(sed, key);
      break;
  }
  corner_number(cursor_of(sed).col + 1);
}
