// The cut-point editor: where the data that Cut off header keeps begins.
// Its keys are the sub-record editor's, in cut mode (ask_subrecs_fkey).
#include "massage_settings.h"
#include "prteds_editors.h"
#include "prteds_reader.h"
#include "prteds_window.h"
#include "screenkit/kit.h"

using namespace prteds;

namespace {

constexpr const char* kCutInstructions =
    "  Indicate cut point of data to be kept Enter=Set Cut Point  Del=Delete Cut Point   "
    "F2=Reset   F3=Accept   F6=Next Record";

}  // namespace

int ask_cut() {
  read_first_record();
  return get_cutplace();
}

int get_cutplace() {
  sed_type sed = open_editor(&ask_subrecs_funcs, kHelpCutPoint);
  show_record(sed, kCutInstructions);
  show_editor(sed);
  // F3 has set cutplace itself when a cut was set.
  const int result = win_Go(sed);
  close_editor(sed);
  return result;
}
